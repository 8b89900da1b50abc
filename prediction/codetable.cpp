/*
 * Keeps the code table as rows of eight items and answers lookups by table number and code.
 * Loading fills rows_ item by item, then Index maps each table number and code to its last row;
 * Find reads only through that map, so Index must follow every change to rows_.
 */
#include "prediction/codetable.h"

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/textfile.h"

namespace m8 {

namespace {
std::string IndexKey(std::string_view table, std::string_view code) {
  std::string k;
  k.reserve(table.size() + code.size() + 1);
  k.append(table);
  // The separator keeps ("12","3") and ("1","23") apart, as long as no item holds that byte.
  k += '\x1f';
  k.append(code);
  return k;
}
}  // namespace

void CodeTable::Clear() {
  rows_.clear();
  last_.clear();
}

void CodeTable::Load() { LoadChecked(); }

FileStatus CodeTable::LoadChecked() {
  std::string bytes;
  auto s = ReadFileChecked(DataFile("JRACODE") / "CodeTable.csv", bytes);
  if (!s) {
    // A failed read empties the table rather than leaving an earlier load in place.
    Clear();
    return s;
  }
  LoadBytes(std::move(bytes));
  return s;
}

void CodeTable::LoadFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    Clear();
    return;
  }
  LoadBytes(std::move(bytes));
}

void CodeTable::LoadBytes(std::string bytes) {
  Clear();
  ItemReader reader(std::move(bytes));
  std::string item;
  std::size_t column = 0;
  while (reader.Next(item)) {
    if (column == 0) {
      // Another row would exceed kRows, so loading stops and the remaining bytes are ignored.
      if (rows_.size() == kRows) break;  // the table is full
      rows_.emplace_back();
    }
    rows_.back()[column] = item;
    // After the eighth item the column wraps to 0, so the next item opens a new row.
    column = (column + 1) % kColumns;
  }
  Index();
}

void CodeTable::Index() {
  last_.clear();
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    last_[IndexKey(rows_[r][0], rows_[r][1])] = r;  // a later row replaces an earlier one
  }
}

std::optional<std::string> CodeTable::Find(std::string_view table, std::string_view code,
                                           int column) const {
  if (column < 0 || column >= static_cast<int>(kColumns)) return std::nullopt;
  // Rows past the loaded ones are empty and match only an empty table
  // number and code.
  if (table.empty() && code.empty() && rows_.size() < kRows) return std::string();
  auto it = last_.find(IndexKey(table, code));
  if (it == last_.end()) return std::nullopt;
  return rows_[it->second][static_cast<std::size_t>(column)];
}

std::string CodeTable::Lookup(std::string_view table, std::string_view code, int column) const {
  auto v = Find(table, code, column);
  return v ? *v : std::string();
}

}  // namespace m8
