/*
 * Writes and reads comma-separated text. TextLine builds one line of fields, with strings quoted,
 * numbers bare, and a comma before every field but the first. ItemReader walks a byte buffer by
 * position and treats line breaks only as separators between items. ReadLines splits a whole file
 * into lines.
 */
#include "common/textfile.h"

#include "common/fsutil.h"

namespace m8 {

void TextLine::Sep() {
  // first_ is cleared after the first field, so each later field is preceded by a comma.
  if (!first_) body_ += ',';
  first_ = false;
}

TextLine& TextLine::Str(std::string_view bytes) {
  Sep();
  body_ += '"';
  body_.append(bytes);
  body_ += '"';
  return *this;
}

TextLine& TextLine::Num(std::string_view text) {
  Sep();
  body_.append(text);
  return *this;
}

TextLine& TextLine::Int(long long v) { return Num(std::to_string(v)); }

ItemReader ItemReader::FromFile(const std::filesystem::path& path, FileStatus* status) {
  std::string bytes;
  auto s = ReadFileChecked(path, bytes);
  if (status) *status = s;
  return ItemReader(std::move(bytes));
}

void ItemReader::SkipLeadingBreaks() {
  // Blanks and line breaks before an item are not part of it.
  while (pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n' || data_[pos_] == ' ' ||
                                 data_[pos_] == '\t')) {
    ++pos_;
  }
}

// Moves pos_ past blanks and breaks as a side effect. A pending empty item is not the end, and a
// 0x1A byte stops reading as though the data ended there.
bool ItemReader::AtEnd() {
  if (pendingEmpty_) return false;
  SkipLeadingBreaks();
  return pos_ >= data_.size() || data_[pos_] == '\x1A';
}

bool ItemReader::Next(std::string& item) {
  item.clear();
  // The empty item left by a comma before a line end is served before anything else is read.
  if (pendingEmpty_) {
    pendingEmpty_ = false;
    return true;
  }
  if (AtEnd()) return false;
  // A quoted item runs to the next quote and has no escape. Any bytes between the closing quote
  // and the separator are dropped.
  if (data_[pos_] == '"') {
    ++pos_;
    std::size_t close = data_.find('"', pos_);
    if (close == std::string::npos) close = data_.size();
    item = data_.substr(pos_, close - pos_);
    pos_ = close < data_.size() ? close + 1 : close;
    // Skip anything up to the separator.
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
  } else {
    std::size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    std::size_t end = pos_;
    while (end > start && (data_[end - 1] == ' ' || data_[end - 1] == '\t')) --end;
    item = data_.substr(start, end - start);
  }
  if (pos_ < data_.size() && data_[pos_] == ',') {
    ++pos_;
    // A comma followed directly by a line end leaves an empty item before it.
    if (pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n')) pendingEmpty_ = true;
  }
  return true;
}

std::string ItemReader::NextOr(std::string_view fallback) {
  std::string s;
  if (!Next(s)) return std::string(fallback);
  return s;
}

std::vector<std::string> ItemReader::All() {
  std::vector<std::string> v;
  std::string s;
  while (Next(s)) v.push_back(s);
  return v;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path, FileStatus* status) {
  std::vector<std::string> lines;
  std::string all;
  auto s = ReadFileChecked(path, all);
  if (status) *status = s;
  if (!s) return lines;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t nl = all.find('\n', start);
    std::size_t end = nl == std::string::npos ? all.size() : nl;
    std::size_t e = end;
    // A final line with no '\n' is kept. A trailing '\n' adds no empty last line.
    if (e > start && all[e - 1] == '\r') --e;
    lines.emplace_back(all.substr(start, e - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace m8
