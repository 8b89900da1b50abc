/*
 * Loads fixed-length records from an OPTION1N file into memory and indexes them by a key field,
 * keeping for each key the positions of its first and last record. Load cuts the file bytes into
 * records and hands them to FromRecords, which stores them with the key position and builds the
 * index. Find and FindIndex answer from the first position, FindLast from the last. The named
 * loaders pair each file name with its record length and key field.
 */
#include "extended/stats.h"

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/numtext.h"

namespace m8::ex {

double StatsValue(std::string_view rec, Fld f) { return NumericValue(Get(rec, f)); }

std::filesystem::path Option1nFolder() { return DataFile("OPTION1N"); }
std::filesystem::path Option1nFile(std::string_view name) { return Option1nFolder() / std::string(name); }

StatsTable StatsTable::Load(const std::filesystem::path& file, std::size_t recordLength,
                            std::size_t keyOffset, std::size_t keyLength) {
  std::vector<std::string> records;
  std::string bytes;
  // A record length of 0 is refused before the division below. A file that ReadFilePaced cannot
  // read leaves records empty, so the result is an empty table.
  if (recordLength > 0 && ReadFilePaced(file, bytes)) {
    std::size_t whole = bytes.size() / recordLength;
    std::size_t rest = bytes.size() % recordLength;
    // Rounds the count half up. With recordLength 402, a 1005-byte file gives whole 2 and rest
    // 201, and 201 * 2 >= 402 keeps a third record. A 1004-byte file (rest 200) gives two.
    std::size_t count = whole + (rest * 2 >= recordLength && rest > 0 ? 1 : 0);
    records.reserve(count);
    for (std::size_t r = 0; r < count; ++r) {
      EventLoop::Pace();
      // For the kept partial record, substr stops at the end of the bytes. The resize below pads
      // it with zero bytes so every record has exactly recordLength bytes.
      std::string rec = bytes.substr(r * recordLength, recordLength);
      rec.resize(recordLength, '\0');
      records.push_back(std::move(rec));
    }
  }
  return FromRecords(std::move(records), keyOffset, keyLength);
}

StatsTable StatsTable::FromRecords(std::vector<std::string> records, std::size_t keyOffset,
                                   std::size_t keyLength) {
  StatsTable t;
  t.records_ = std::move(records);
  t.keyOffset_ = keyOffset;
  t.keyLength_ = keyLength;
  t.BuildIndex();
  return t;
}

void StatsTable::BuildIndex() {
  index_.clear();
  index_.reserve(records_.size());
  for (std::size_t r = 0; r < records_.size(); ++r) {
    EventLoop::Pace();
    const std::string& rec = records_[r];
    if (rec.size() < keyOffset_ + keyLength_) continue;  // no whole key field: never matches
    std::string key = rec.substr(keyOffset_, keyLength_);
    // try_emplace keeps the first position of a key, and each later duplicate only moves last. So
    // Find sees the first record in file order and FindLast the last.
    auto [it, inserted] = index_.try_emplace(std::move(key), Hit{r, r});
    if (!inserted) it->second.last = r;
  }
}

std::optional<std::size_t> StatsTable::FindIndex(std::string_view key) const {
  // A key of any other length can never equal an indexed key, so it is rejected before the map
  // lookup.
  if (key.size() != keyLength_) return std::nullopt;
  auto it = index_.find(std::string(key));
  if (it == index_.end()) return std::nullopt;
  return it->second.first;
}

const std::string* StatsTable::Find(std::string_view key) const {
  auto i = FindIndex(key);
  return i ? &records_[*i] : nullptr;
}

const std::string* StatsTable::FindLast(std::string_view key) const {
  if (key.size() != keyLength_) return nullptr;
  auto it = index_.find(std::string(key));
  if (it == index_.end()) return nullptr;
  return &records_[it->second.last];
}

namespace {
// Loads the named file in the OPTION1N folder, taking the key at the given field's offset and
// width.
StatsTable LoadOption(const char* name, std::size_t len, Fld key) {
  return StatsTable::Load(Option1nFile(name), len, key.off, key.len);
}
}  // namespace

StatsTable LoadStallionStats() { return LoadOption(kStallionFile, kHansyokuStatsLength, hs::Key); }
StatsTable LoadMareStats() { return LoadOption(kMareFile, kHansyokuStatsLength, hs::Key); }
StatsTable LoadHahaumaStats() { return LoadOption(kHahaumaFile, kHansyokuStatsLength, hs::Key); }
StatsTable LoadHahaumaThisWeekStats() { return LoadOption(kHahaumaThisWeekFile, kHansyokuStatsLength, hs::Key); }
StatsTable LoadKyosobaStats() { return LoadOption(kKyosobaFile, kKyosobaStatsLength, kb::Key); }
StatsTable LoadKyosobaThisWeekStats() { return LoadOption(kKyosobaThisWeekFile, kKyosobaStatsLength, kb::Key); }
StatsTable LoadKishuStats() { return LoadOption(kKishuStatsFile, kJinbutsuStatsLength, jb::Key); }
StatsTable LoadChokyoStats() { return LoadOption(kChokyoStatsFile, kJinbutsuStatsLength, jb::Key); }
StatsTable LoadHnskLinks() { return LoadOption(kHnskLinkFile, kHnskLinkLength, hl::Dam); }
StatsTable LoadKsBase() { return LoadOption(kKsBaseFile, kKsBaseLength, kKsBaseKey); }

}  // namespace m8::ex
