// One line of a day report: comma-separated items, texts in double quotes,
// CR LF at the end. The whole line is built in memory first and handed to
// the day file in one write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/textfile.h"

namespace m8 {

class ReportLine {
 public:
  ReportLine() = default;
  // A line that starts with its tag item.
  explicit ReportLine(std::string_view tag) { Str(tag); }

  // A quoted text item ("" for an empty text).
  ReportLine& Str(std::string_view bytes) {
    line_.Str(bytes);
    ++items_;
    return *this;
  }
  // An item with nothing between its commas: an empty value such as a
  // missing code-table row.
  ReportLine& Empty() {
    line_.Num({});
    ++items_;
    return *this;
  }
  // A value that may be missing: quoted when present, nothing otherwise.
  ReportLine& Value(const std::optional<std::string>& v) { return v ? Str(*v) : Empty(); }
  // Several quoted items.
  template <typename Range>
  ReportLine& Strs(const Range& texts) {
    for (const auto& t : texts) Str(t);
    return *this;
  }

  std::size_t Items() const { return items_; }
  // The line with CR LF.
  std::string Text() const { return line_.Line(); }

 private:
  TextLine line_;
  std::size_t items_ = 0;
};

}  // namespace m8
