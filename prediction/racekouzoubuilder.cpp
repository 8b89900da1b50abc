/*
 * Builds the per-race runner structure files. IndexSeeds groups this week's SE records by listed
 * RaceKey and horse number, and SeededFile lays one seeded record per horse number into a buffer.
 * FillRaceFile then rewrites each record from the horse's newest extended records and sets the
 * race's weather and going cell. SeedRaceKouzou only seeds and writes; FillRaceKouzou fills files
 * already on disk; BuildRaceKouzou does both in memory and writes each race once.
 * st.RaceKouzouBuffer is shared working space and is left holding the last record processed.
 */
#include "prediction/racekouzoubuilder.h"

#include <map>
#include <unordered_map>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "extended/kakudai.h"
#include "jvlink/records.h"
#include "prediction/codetable.h"
#include "prediction/racekouzou.h"
#include "prediction/racelist.h"
#include "prediction/state.h"

namespace m8 {

namespace {

// A field starting at or past the end of a short record reads as empty, and substr clips a field
// that runs over the end instead of throwing.
std::string_view Ex(std::string_view rec, ex::Fld f) {
  if (f.off >= rec.size()) return {};
  return rec.substr(f.off, f.len);
}

// Per-slot fields and the extended-record field each is copied from.
struct SlotSource {
  rk::SlotFld to;
  ex::Fld from;
};
// The RaceId slot takes 16 bytes starting at the extended Year field, so one copy fills the whole
// id.
const SlotSource kSlotSources[] = {
    {rk::SlotRaceId, {ex::kk::Year.off, 16}},
    {rk::Wakuban, ex::kk::Wakuban},
    {rk::Umaban, ex::kk::Umaban},
    {rk::KettoNum, ex::kk::KettoNum},
    {rk::KisyuRyakusyo, ex::kk::KisyuRyakusyo},
    {rk::Kyori, ex::kk::Kyori},
    {rk::TrackCD, ex::kk::TrackCD},
    {rk::TorokuTosu, ex::kk::TorokuTosu},
    {rk::NyusenJyuni, ex::kk::NyusenJyuni},
    {rk::KakuteiJyuni, ex::kk::KakuteiJyuni},
    {rk::SohaTime, ex::kk::SohaTime},
    {rk::Ninki, ex::kk::Ninki},
    {rk::Odds, ex::kk::Odds},
    {rk::HaronTimeL3, ex::kk::HaronTimeL3},
    {rk::ChokyosiRyakusyo, ex::kk::ChokyosiRyakusyo},
    {rk::TenkoCD, ex::kk::TenkoCD},
    {rk::SibaBabaCD, ex::kk::SibaBabaCD},
    {rk::DirtBabaCD, ex::kk::DirtBabaCD},
};

struct SingleSource {
  rk::Fld to;
  ex::Fld from;
};
const SingleSource kSingleSources[] = {
    {rk::BreederName, {ex::kk::BreederName.off, 70}},  // the first 70 of 72 bytes
    {rk::SireBamei, ex::kk::SireName},
    {rk::SexCD, ex::kk::SexCD},
    {rk::HassoTime, ex::kk::HassoTime},
    {rk::Futan, ex::kk::Futan},
    {rk::BaTaijyu, ex::kk::BaTaijyu},
    {rk::ZogenFugo, ex::kk::ZogenFugo},
    {rk::ZogenSa, ex::kk::ZogenSa},
    {rk::IJyoCD, ex::kk::IJyoCD},
    // Sample counts of factors 6, 19, 20, 21, 18 in this order.
    {rk::SampleCount(0), ex::kk::SampleCount(1)},
    {rk::SampleCount(1), ex::kk::SampleCount(3)},
    {rk::SampleCount(2), ex::kk::SampleCount(4)},
    {rk::SampleCount(3), ex::kk::SampleCount(5)},
    {rk::SampleCount(4), ex::kk::SampleCount(2)},
};

// Slots 0..64 give the 65 slots of rk::kSlots.
constexpr std::size_t kMaxSlot = 64;
// Compared with Year followed by the first two MonthDay digits; for example, "2010" + "12" gives
// 201012, which is below this value and ends the fill.
constexpr long long kFirstMonth = 201101;  // runs before January 2011 are not used

float ExFloat(std::string_view rec, int k) { return GetFloatLE(rec, ex::kk::FloatOffset(k)); }

}  // namespace

// Starts from EmptyRecord, so every byte not written here is zero and the record still ends in CR
// LF; each Put pads or cuts its value to the field width.
std::string SeedRecord(std::string_view se) {
  std::string rec = rk::EmptyRecord();
  rk::PutSlot(rec, rk::Wakuban, 0, jv::Get(se, jv::se::Wakuban));
  rk::PutSlot(rec, rk::Umaban, 0, jv::Get(se, jv::se::Umaban));
  rk::PutSlot(rec, rk::KettoNum, 0, jv::Get(se, jv::se::KettoNum));
  rk::Put(rec, rk::Bamei, jv::Get(se, jv::se::Bamei));
  return rec;
}

namespace {
// The SE records of each listed race by horse number (a later record of the
// same horse number replaces an earlier one).
using SeedIndex = std::unordered_map<std::string, std::map<int, const std::string*>>;
// Each listed key is inserted first, so only listed races are kept, and a race without SE records
// still appears with an empty map. The map stores pointers into st.Week.se, which must stay
// unchanged while the index is used. report is true only for BuildRaceKouzou.
SeedIndex IndexSeeds(PredictionState& st, bool report) {
  SeedIndex races;
  for (int j = 1; j <= st.RaceCount; ++j) races.try_emplace(st.RaceKeyList[static_cast<std::size_t>(j)]);
  for (const std::string& se : st.Week.se) {
    EventLoop::Pace();
    auto it = races.find(jv::RaceKey(se));
    if (it == races.end()) continue;
    const std::string_view umaban = jv::Get(se, jv::se::Umaban);
    // A race has at most 18 runners: any other horse number is never a
    // record number.
    if (!IsDigits(umaban, 2) || umaban == "00" || NumericInt(umaban) > 18) {
      if (report)
        st.Failures.Add("SETHISWEEKNNEW.dat: 馬番 \"" + std::string(umaban) + "\" は1〜18ではないため、レコード " +
                        jv::RaceKey(se) + " " + std::string(jv::Get(se, jv::se::KettoNum)) + " を飛ばしました");
      continue;
    }
    // A later SE record with the same horse number overwrites the earlier pointer.
    it->second[static_cast<int>(NumericInt(umaban))] = &se;
  }
  return races;
}

// The seeded file of one race into file: records 1..highest horse number,
// gaps zero bytes; "" for a race without runners.
void SeededFile(const std::map<int, const std::string*>& recs, std::string& file) {
  file.clear();
  if (recs.empty()) return;
  // The file size is the highest horse number times the record length. With horses 1, 2 and 5, it
  // holds five records, and records 3 and 4 stay zero bytes.
  file.resize(static_cast<std::size_t>(recs.rbegin()->first) * rk::kRaceKouzouLength, '\0');
  for (const auto& [u, se] : recs) {
    // Record number equals horse number counted from 1, hence the offset (u - 1) x length.
    file.replace(static_cast<std::size_t>(u - 1) * rk::kRaceKouzouLength, rk::kRaceKouzouLength, SeedRecord(*se));
  }
}
}  // namespace

void SeedRaceKouzou(PredictionState& st) {
  std::string file;
  // The map is unordered, so the order in which race files are written is unspecified.
  for (const auto& [key, recs] : IndexSeeds(st, false)) {
    EventLoop::Pace();
    SeededFile(recs, file);
    // A race without runners is skipped here, leaving any existing file as it is; only keys
    // passing IsValidRaceKey reach a path.
    if (file.empty() || !IsValidRaceKey(key)) continue;
    WriteFileAtomic(RaceKouzouPath(key), file);
  }
}

std::filesystem::path ExtendedRecordPath(const std::string& kettoNum) {
  return DataFile("UMAGOTOEXTHISWEEKN") / (kettoNum + "EX.dat");
}

// Only whole records count, so a trailing partial record is ignored. When a file holds 100
// records, first is 35 and the last 65 are read. A failed read gives an empty result.
std::vector<std::string> ReadExtendedTail(const std::filesystem::path& path) {
  std::vector<std::string> out;
  std::uint64_t size = 0;
  if (!RegularFileSize(path, size)) return out;
  const std::size_t n = static_cast<std::size_t>(size) / ex::kKakudaiLength;
  if (n == 0) return out;
  const std::size_t first = n > kMaxSlot + 1 ? n - (kMaxSlot + 1) : 0;
  std::string tail;
  if (!ReadAtChecked(path, static_cast<std::uint64_t>(first) * ex::kKakudaiLength,
                     (n - first) * ex::kKakudaiLength, tail))
    return out;
  const std::size_t got = tail.size() / ex::kKakudaiLength;
  out.reserve(got);
  for (std::size_t k = 0; k < got; ++k) out.emplace_back(tail, k * ex::kKakudaiLength, ex::kKakudaiLength);
  return out;
}

std::size_t FillRaceKouzouRecord(std::string& rec, const std::vector<std::string>& exRecs) {
  // Grows a short record with zero bytes so every offset written below exists; a longer record
  // keeps its length.
  if (rec.size() < rk::kRaceKouzouLength) rec.resize(rk::kRaceKouzouLength, '\0');
  const std::size_t n = exRecs.size();
  std::size_t filled = 0;
  for (std::size_t s = 0; s < n; ++s) {
    if (s > kMaxSlot) break;
    // Slot 0 takes the last (newest) extended record, slot 1 the one before it, and so on.
    const std::string& e = exRecs[n - 1 - s];
    const std::string ym = std::string(Ex(e, ex::kk::Year)) + std::string(Ex(e, ex::kk::MonthDay).substr(0, 2));
    // Slots from the first run before January 2011 onward are not written, so they keep whatever
    // the record held.
    if (NumericInt(ym) < kFirstMonth) break;
    for (const auto& src : kSlotSources) rk::PutSlot(rec, src.to, s, Ex(e, src.from));
    if (s == 0) {
      for (const auto& src : kSingleSources) rk::Put(rec, src.to, Ex(e, src.from));
      // Age in the race year: the last two characters of year - birth year + 100.
      const long long age = NumericInt(Ex(e, ex::kk::Year)) - NumericInt(Ex(e, ex::kk::BirthYear)) + 100;
      const std::string t = std::to_string(age);
      rk::Put(rec, rk::Barei, t.size() > 2 ? t.substr(t.size() - 2) : t);
    }
    for (std::size_t v = 0; v < rk::kWeightValues; ++v) {
      // Extended floats 0..23 feed the closing-speed weights, 31..54 the pace weights, and below,
      // 93..112 the speed block.
      PutFloatLE(rec, rk::AgariWeightOffset(s, v), ExFloat(e, static_cast<int>(v)));
      PutFloatLE(rec, rk::PaceWeightOffset(s, v), ExFloat(e, 31 + static_cast<int>(v)));
    }
    for (std::size_t v = 0; v < rk::kSokudoValues; ++v) {
      PutFloatLE(rec, rk::SokudoOffset(s, v), ExFloat(e, 93 + static_cast<int>(v)));
    }
    ++filled;
  }
  PutFloatLE(rec, rk::kZansaHeikin, 0.0f);
  return filled;
}

// Track codes 23..49 take the dirt going code; any other code, blank included, takes the turf one.
// The lookup uses table 2011 for weather and table 2010 for going.
std::string TenkoBabaOf(const CodeTable& codes, std::string_view rec) {
  const std::string track = rk::GetSlot(rec, rk::TrackCD, 0);
  rk::SlotFld going = rk::SibaBabaCD;
  if (track >= "23" && track <= "49") going = rk::DirtBabaCD;
  return codes.Lookup("2011", rk::GetSlot(rec, rk::TenkoCD, 0), 2) +
         codes.Lookup("2010", rk::GetSlot(rec, going, 0), 2);
}

namespace {
// Fills every record of one race file (held in memory) and sets column 11
// of the race's details row.
void FillRaceFile(PredictionState& st, int r, std::string& file) {
  // The resize drops a trailing partial record.
  const std::size_t n = file.size() / rk::kRaceKouzouLength;
  file.resize(n * rk::kRaceKouzouLength);
  for (std::size_t j = 1; j <= n; ++j) {
    EventLoop::Pace();
    // Each record is copied into the shared buffer, filled there and copied back, which is why the
    // buffer ends holding the race's last record.
    std::string& buf = st.RaceKouzouBuffer;
    buf = file.substr((j - 1) * rk::kRaceKouzouLength, rk::kRaceKouzouLength);
    const std::string ketto = rk::GetSlot(buf, rk::KettoNum, 0);
    // A gap in the horse numbers (zero bytes) or a broken id names no file.
    if (IsValidKettoNum(ketto)) FillRaceKouzouRecord(buf, ReadExtendedTail(ExtendedRecordPath(ketto)));
    // This cell is overwritten for every record, so the race's row ends with the value from its
    // last record.
    st.RaceSyosai[static_cast<std::size_t>(r)][syosai::TenkoBaba] = TenkoBabaOf(st.Codes, buf);
    // ZansaHeikin is set to 0.0 here too, so records that were not filled (gaps, bad ids) also
    // carry it.
    PutFloatLE(buf, rk::kZansaHeikin, 0.0f);
    file.replace((j - 1) * rk::kRaceKouzouLength, rk::kRaceKouzouLength, buf);
  }
}

// Makes rows 1..RaceCount indexable before FillRaceFile writes into them; existing rows are kept.
void EnsureRows(PredictionState& st) {
  if (st.RaceSyosai.size() < static_cast<std::size_t>(st.RaceCount) + 1) {
    st.RaceSyosai.resize(static_cast<std::size_t>(st.RaceCount) + 1);
  }
}
}  // namespace

void FillRaceKouzou(PredictionState& st) {
  EnsureRows(st);
  for (int r = 1; r <= st.RaceCount; ++r) {
    EventLoop::Pace();
    const std::string& key = st.RaceKeyList[static_cast<std::size_t>(r)];
    if (!IsValidRaceKey(key)) continue;
    const auto path = RaceKouzouPath(key);
    std::string file;
    // A missing file, or one shorter than one record, is left untouched.
    if (!ReadFileBytes(path, file) || file.size() < rk::kRaceKouzouLength) continue;
    FillRaceFile(st, r, file);
    // Failures.Add returns false when the write reported a failure; the result is not used here.
    st.Failures.Add(ReplaceFileChecked(path, file));
  }
}

void BuildRaceKouzou(PredictionState& st) {
  EnsureRows(st);
  // Bad horse numbers are reported once here, because the seeds are indexed only once.
  SeedIndex seeds = IndexSeeds(st, true);
  std::string file;  // one buffer for every race
  for (int r = 1; r <= st.RaceCount; ++r) {
    EventLoop::Pace();
    const std::string& key = st.RaceKeyList[static_cast<std::size_t>(r)];
    if (!IsValidRaceKey(key)) continue;
    auto it = seeds.find(key);
    file.clear();
    // A race with no SE records, or only rejected ones, keeps an empty buffer, and that empty file
    // is written.
    if (it != seeds.end() && !it->second.empty()) {
      SeededFile(it->second, file);
      FillRaceFile(st, r, file);
    }
    // Built whole, then put in place: a race without runners gets an empty
    // file, and a file that cannot be written stays as it was.
    if (!st.Failures.Add(ReplaceFileChecked(RaceKouzouPath(key), file))) st.UnbuiltRaces.push_back(key);
  }
}

}  // namespace m8
