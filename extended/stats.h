// The installed statistics tables under OPTION1N: fixed-length records of
// single-byte text, a key (field 0) followed by numeric text fields, CR LF at
// the end. The system never writes the installed tables; the weekly subsets
// HAHAUMATHISWEEK.dat and KYOSOBATHISWEEK.dat are written by the ⑤
// calculation.
//
// Lookup rule (FindStatsRecord): the first record in file order whose key
// field equals the key byte for byte over the full key width, blanks
// included; no trimming, no prefix match. A key of any other length matches
// nothing. Later records with the same key are never seen.
//
// StatsTable reads a file once into memory and answers every lookup from an
// index of the first record of each key, which gives the same answer as
// scanning the file from record 1 for each lookup. A missing file is an
// empty table and is never created (its absence is what tells the main menu
// that no model is installed).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extended/kakudai.h"

namespace m8::ex {

// ---- Record layouts ------------------------------------------------------

// HansyokuStatsRecord (a breeding horse): STALLION.dat, MARE.dat,
// HAHAUMA.dat, HAHAUMATHISWEEK.dat.
inline constexpr std::size_t kHansyokuStatsLength = 402;
namespace hs {
inline constexpr Fld Key{0, 10};
// StatsField n = 0..63: 0 key; 1..6 width 6 from 10; 7..10 width 9 from 46;
// 11..63 width 6 from 82. {0, 0} outside.
constexpr Fld Field(int n) {
  if (n == 0) return Key;
  if (n >= 1 && n <= 6) return {10 + 6 * std::size_t(n - 1), 6};
  if (n >= 7 && n <= 10) return {46 + 9 * std::size_t(n - 7), 9};
  if (n >= 11 && n <= 63) return {82 + 6 * std::size_t(n - 11), 6};
  return {0, 0};
}
inline constexpr Fld CrLf{400, 2};
}  // namespace hs

// KyosobaStatsRecord (a racehorse): KYOSOBA.dat, KYOSOBATHISWEEK.dat.
inline constexpr std::size_t kKyosobaStatsLength = 228;
namespace kb {
inline constexpr Fld Key{0, 10};
// StatsField n = 0..34: 1..4 width 6 from 10; 5..8 width 9 from 34; 9..34
// width 6 from 70.
constexpr Fld Field(int n) {
  if (n == 0) return Key;
  if (n >= 1 && n <= 4) return {10 + 6 * std::size_t(n - 1), 6};
  if (n >= 5 && n <= 8) return {34 + 9 * std::size_t(n - 5), 9};
  if (n >= 9 && n <= 34) return {70 + 6 * std::size_t(n - 9), 6};
  return {0, 0};
}
inline constexpr Fld CrLf{226, 2};
}  // namespace kb

// JinbutsuStatsRecord (a jockey in KISHUSEISEI.dat, a trainer in
// CHOKYOSEISEI.dat).
inline constexpr std::size_t kJinbutsuStatsLength = 121;
namespace jb {
inline constexpr Fld Key{0, 5};
// StatsField n = 0..18: 1..14 width 6 from 5; 15, 16 width 9 at 89, 98;
// 17, 18 width 6 at 107, 113.
constexpr Fld Field(int n) {
  if (n == 0) return Key;
  if (n >= 1 && n <= 14) return {5 + 6 * std::size_t(n - 1), 6};
  if (n == 15 || n == 16) return {89 + 9 * std::size_t(n - 15), 9};
  if (n == 17 || n == 18) return {107 + 6 * std::size_t(n - 17), 6};
  return {0, 0};
}
inline constexpr Fld CrLf{119, 2};
}  // namespace jb

// HnskLinkRecord (one foal of one dam): HNSKOPTION1N.dat. The links of one
// dam stand in consecutive records.
inline constexpr std::size_t kHnskLinkLength = 22;
namespace hl {
inline constexpr Fld Dam{0, 10};
inline constexpr Fld Foal{10, 10};
inline constexpr Fld CrLf{20, 2};
}  // namespace hl

// The installed jockey base file KS20190101NEW.dat: JV-Data KS records in
// their stored form, KisyuCode at offset 11.
inline constexpr std::size_t kKsBaseLength = 4161;
inline constexpr Fld kKsBaseKey{11, 5};

// A numeric field read leniently (blanks ignored, no number reads as 0).
double StatsValue(std::string_view rec, Fld f);

// ---- File names ----------------------------------------------------------
inline constexpr const char* kStallionFile = "STALLION.dat";
inline constexpr const char* kMareFile = "MARE.dat";
inline constexpr const char* kHahaumaFile = "HAHAUMA.dat";
inline constexpr const char* kHahaumaThisWeekFile = "HAHAUMATHISWEEK.dat";
inline constexpr const char* kKyosobaFile = "KYOSOBA.dat";
inline constexpr const char* kKyosobaThisWeekFile = "KYOSOBATHISWEEK.dat";
inline constexpr const char* kKishuStatsFile = "KISHUSEISEI.dat";
inline constexpr const char* kChokyoStatsFile = "CHOKYOSEISEI.dat";
inline constexpr const char* kHnskLinkFile = "HNSKOPTION1N.dat";
inline constexpr const char* kKsBaseFile = "KS20190101NEW.dat";

// DataPath()/OPTION1N and a file in it.
std::filesystem::path Option1nFolder();
std::filesystem::path Option1nFile(std::string_view name);

// ---- Lookup --------------------------------------------------------------
class StatsTable {
 public:
  StatsTable() = default;

  // Reads the file once (missing file: empty table; the file is never
  // created). The record count is the file length divided by the record
  // length rounded to the nearest whole number, halves up: a final partial
  // record of at least half a record is kept, padded with zero bytes.
  static StatsTable Load(const std::filesystem::path& file, std::size_t recordLength,
                         std::size_t keyOffset, std::size_t keyLength);
  // The same from records already in memory (tests, the subset step).
  static StatsTable FromRecords(std::vector<std::string> records, std::size_t keyOffset,
                                std::size_t keyLength);

  // FindStatsRecord: the first record in file order whose key matches;
  // nullptr when none.
  const std::string* Find(std::string_view key) const;
  // The last record in file order whose key matches (the builder's jockey
  // join, where the last row wins); nullptr when none.
  const std::string* FindLast(std::string_view key) const;
  // 0-based position of the first match in Records().
  std::optional<std::size_t> FindIndex(std::string_view key) const;

  std::size_t Size() const { return records_.size(); }
  const std::vector<std::string>& Records() const { return records_; }
  std::size_t KeyOffset() const { return keyOffset_; }
  std::size_t KeyLength() const { return keyLength_; }

 private:
  void BuildIndex();

  std::vector<std::string> records_;
  std::size_t keyOffset_ = 0;
  std::size_t keyLength_ = 0;
  struct Hit {
    std::size_t first;
    std::size_t last;
  };
  std::unordered_map<std::string, Hit> index_;
};

// Named loaders of the tables under DataPath()/OPTION1N.
StatsTable LoadStallionStats();         // STALLION.dat, sire breeding number
StatsTable LoadMareStats();             // MARE.dat, dam breeding number
StatsTable LoadHahaumaStats();          // HAHAUMA.dat, dam breeding number
StatsTable LoadHahaumaThisWeekStats();  // HAHAUMATHISWEEK.dat
StatsTable LoadKyosobaStats();          // KYOSOBA.dat, KettoNum
StatsTable LoadKyosobaThisWeekStats();  // KYOSOBATHISWEEK.dat, KettoNum
StatsTable LoadKishuStats();            // KISHUSEISEI.dat, KisyuCode
StatsTable LoadChokyoStats();           // CHOKYOSEISEI.dat, ChokyosiCode
StatsTable LoadHnskLinks();             // HNSKOPTION1N.dat, keyed by the dam
StatsTable LoadKsBase();                // KS20190101NEW.dat, KisyuCode at 11

}  // namespace m8::ex
