// The JV-Data code table JRACODE/CodeTable.csv: rows of 8 items (table
// number, code, six names), loaded item by item regardless of line breaks.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>

#include "common/fsutil.h"
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace m8 {

class CodeTable {
 public:
  static constexpr std::size_t kRows = 501;
  static constexpr std::size_t kColumns = 8;
  using Row = std::array<std::string, kColumns>;

  // LoadCodeTable: JRACODE/CodeTable.csv of the data folder. A missing file
  // leaves the table empty.
  void Load();
  // The same, with the reason when the file cannot be read (the table is
  // empty then).
  FileStatus LoadChecked();
  void LoadFile(const std::filesystem::path& path);
  // Loads from the file's bytes (every 8 items form one row; items after the
  // 501st row are ignored; a final incomplete group leaves the rest of its
  // row empty).
  void LoadBytes(std::string bytes);
  void Clear();

  // Number of rows that received at least one item.
  std::size_t RowCount() const { return rows_.size(); }
  const std::vector<Row>& Rows() const { return rows_; }

  // Column `column` of the last row whose table number and code equal the
  // arguments exactly; nothing when no row matches (or the column is not
  // 0..7). A row that matches but holds an empty name gives "".
  std::optional<std::string> Find(std::string_view table, std::string_view code, int column) const;

  // CodeTableLookup: as Find, the empty text when no row matches.
  std::string Lookup(std::string_view table, std::string_view code, int column) const;

 private:
  void Index();
  std::vector<Row> rows_;  // rows 0.. that were loaded; rows past them are empty
  std::unordered_map<std::string, std::size_t> last_;  // table \x1f code -> last row
};

// The form-level lookup CodeTableLookup(table, code, column), on a loaded table.
inline std::string CodeTableLookup(const CodeTable& t, std::string_view table, std::string_view code,
                                   int column) {
  return t.Lookup(table, code, column);
}

}  // namespace m8
