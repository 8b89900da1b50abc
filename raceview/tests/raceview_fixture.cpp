/*
 * Builds the data folder a RaceView reads in tests: fixed-width RA and HR records, the runner
 * records of a race file, the sort, bet and odds text files under KAIME, and the list items and
 * race table a view is made from. Records start blank and are filled field by field through
 * jv::Put, rk's Put and PutSlot, and PutFloatLE. Every writer replaces its file whole. The
 * 12-character key is split as year (4), month and day (4), course code (2) and race number (2),
 * and PutKey, WriteRace and ListItems all rely on that layout.
 */
#include "raceview/tests/raceview_fixture.h"

#include <filesystem>

#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"

namespace m8::rv::test {

namespace {
// Where one bet type's entries sit in an HR record. off is entry 0 and stride is the bytes per
// entry. Inside an entry the combination takes kumiLen bytes from 0, the 9-digit pay starts at
// payOff, and the popularity takes ninkiLen bytes at ninkiOff.
struct BlockSpec {
  std::size_t off, stride, kumiLen, payOff, ninkiOff, ninkiLen;
};
// Indexed by the Block value passed to SetPay. Each entry is combination, pay and popularity back
// to back, for example 4 + 9 + 3 = 16 for stride 16.
constexpr BlockSpec kBlocks[8] = {{102, 13, 2, 2, 11, 2}, {141, 13, 2, 2, 11, 2}, {206, 13, 2, 2, 11, 2},
                                  {245, 16, 4, 4, 13, 3}, {293, 16, 4, 4, 13, 3}, {453, 16, 4, 4, 13, 3},
                                  {549, 18, 6, 6, 15, 3}, {603, 19, 6, 6, 15, 4}};

// Zero-fills on the left up to width, while a longer number is returned whole: Padded(5, 2) is
// "05" and Padded(123, 2) is "123".
std::string Padded(long long v, std::size_t width) {
  std::string s = std::to_string(v);
  return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
}

void PutKey(std::string& rec, const std::string& key) {
  jv::Put(rec, jv::raceid::Year, key.substr(0, 4));
  jv::Put(rec, jv::raceid::MonthDay, key.substr(4, 4));
  jv::Put(rec, jv::raceid::JyoCD, key.substr(8, 2));
  // The key has no meeting or day number, so every record gets the fixed 05 and 06, the same pair
  // WriteRace puts into its race ids.
  jv::Put(rec, jv::raceid::Kaiji, "05");
  jv::Put(rec, jv::raceid::Nichiji, "06");
  jv::Put(rec, jv::raceid::RaceNum, key.substr(10, 2));
}
}  // namespace

std::string Ra(const std::string& key, char kubun, int torokuTosu) {
  std::string rec = jv::BlankRecord(jv::kRALength, "RA");
  jv::Put(rec, jv::head::DataKubun, std::string(1, kubun));
  PutKey(rec, key);
  jv::Put(rec, jv::ra::TorokuTosu, Padded(torokuTosu, 2));
  return rec;
}

std::string Hr(const std::string& key, int torokuTosu) {
  std::string rec = jv::BlankRecord(jv::kHRLength, "HR");
  // The data kind is always "2" here, whatever the race.
  jv::Put(rec, jv::head::DataKubun, "2");
  PutKey(rec, key);
  jv::Put(rec, jv::hr::TorokuTosu, Padded(torokuTosu, 2));
  return rec;
}

void SetPay(std::string& hr, Block block, int entry, const std::string& kumi, long long pay, long long ninki) {
  const BlockSpec& b = kBlocks[block];
  // For the spec {245, 16, 4, 4, 13, 3} and entry 1, at is 261. The combination goes to 261..264,
  // the pay to 265..273 and the popularity to 274..276.
  const std::size_t at = b.off + b.stride * static_cast<std::size_t>(entry);
  jv::Put(hr, Fld{at, b.kumiLen}, kumi);
  jv::Put(hr, Fld{at + b.payOff, 9}, Padded(pay, 9));
  jv::Put(hr, Fld{at + b.ninkiOff, b.ninkiLen}, Padded(ninki, b.ninkiLen));
}

// Records are joined with no separator, tail comes after the last one, and the whole is written at
// DataFile(rel).
void WriteRecords(const std::string& rel, const std::vector<std::string>& records, const std::string& tail) {
  std::string all;
  for (const auto& r : records) all += r;
  all += tail;
  WriteFileBytes(DataFile(rel), all);
}

void WriteRace(const std::string& key, const std::vector<Runner>& runners) {
  namespace f = rk;
  std::string all;
  for (std::size_t i = 0; i < runners.size(); ++i) {
    const Runner& r = runners[i];
    std::string rec = f::EmptyRecord();
    // The 16-character race id is the key with 0506 put before the race number. The runner's own
    // jyoCD then replaces the key's course code.
    const std::string id16 = key.substr(0, 8) + key.substr(8, 2) + "0506" + key.substr(10, 2);
    f::PutSlot(rec, f::SlotRaceId, 0, id16.substr(0, 8) + r.jyoCD + id16.substr(10));
    // Two runners share a frame: indices 0 and 1 get frame 1, and index 4 gets frame 3.
    f::PutSlot(rec, f::Wakuban, 0, std::to_string((i / 2) + 1));
    f::PutSlot(rec, f::Umaban, 0, Padded(static_cast<long long>(i + 1), 2));
    f::PutSlot(rec, f::KettoNum, 0, r.kettoNum);
    f::Put(rec, f::Bamei, Sj(r.bamei));
    f::PutSlot(rec, f::KisyuRyakusyo, 0, Sj("騎手"));
    f::PutSlot(rec, f::ChokyosiRyakusyo, 0, Sj("調教"));
    f::Put(rec, f::SireBamei, Sj("チチウマ"));
    f::PutSlot(rec, f::Kyori, 0, r.kyori);
    f::PutSlot(rec, f::TrackCD, 0, r.trackCD);
    f::PutSlot(rec, f::NyusenJyuni, 0, r.nyusen);
    f::PutSlot(rec, f::SohaTime, 0, r.sohaTime);
    f::PutSlot(rec, f::Ninki, 0, r.ninki);
    f::PutSlot(rec, f::Odds, 0, r.odds);
    f::PutSlot(rec, f::HaronTimeL3, 0, r.haron3);
    // Every sample-count field gets the same 0000100.
    for (std::size_t c = 0; c < f::kSampleCounts; ++c) f::Put(rec, f::SampleCount(c), "0000100");
    PutFloatLE(rec, f::SokudoOffset(0, f::sokudo::GoseiSokudo), r.gosei);
    PutFloatLE(rec, f::SokudoOffset(0, f::sokudo::AgariSuitei), r.agariSuitei);
    PutFloatLE(rec, f::SokudoOffset(0, f::sokudo::PaceSuitei), r.paceSuitei);
    PutFloatLE(rec, f::SokudoOffset(0, f::sokudo::SohaZansa), r.residual0);
    PutFloatLE(rec, f::AgariWeightOffset(0, 6), r.jockeyAgari);
    PutFloatLE(rec, f::kZansaHeikin, r.zansaHeikin);
    // past maps a slot j to a (course, track, residual) triple. Each triple fills slot j's race
    // id, track code and residual, and all past-race ids share one date part.
    for (const auto& [j, v] : r.past) {
      const auto& [jyo, track, residual] = v;
      f::PutSlot(rec, f::SlotRaceId, static_cast<std::size_t>(j), "20250101" + jyo + "010101");
      f::PutSlot(rec, f::TrackCD, static_cast<std::size_t>(j), track);
      PutFloatLE(rec, f::SokudoOffset(static_cast<std::size_t>(j), f::sokudo::SohaZansa), residual);
    }
    all += rec;
  }
  std::filesystem::create_directories(DataFile("RACE"));
  WriteFileBytes(DataFile("RACE") / (key + ".dat"), all);
}

void WriteRunnerSort(const std::string& key, const std::vector<std::string>& ranks) {
  std::string all;
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    TextLine l;
    // Each line holds the key, the 1-based position, a fixed 60.5, the rank text and then eleven
    // zero fields, fifteen fields in all.
    l.Str(key).Int(static_cast<long long>(i + 1)).Num("60.5").Str(ranks[i]);
    for (int k = 4; k < 15; ++k) l.Num("0");
    all += l.Line();
  }
  std::filesystem::create_directories(DataFile("KAIME"));
  WriteFileBytes(DataFile("KAIME") / (key + "SORT.dat"), all);
}

void WriteBets(const std::string& key, const std::string& tail, const std::vector<std::string>& bets) {
  std::string all;
  // The second field is Umaren whatever the tail, and each bet gets the same 120.5.
  for (const auto& b : bets) all += TextLine().Str(key).Str("Umaren").Str(b).Num("120.5").Line();
  std::filesystem::create_directories(DataFile("KAIME"));
  WriteFileBytes(DataFile("KAIME") / (key + tail), all);
}

void WriteOdds(const std::string& key, const std::string& tail, std::size_t lines,
               const std::map<std::size_t, std::string>& cells) {
  std::string all;
  // Exactly lines lines are written, each ended by CR LF. A line is "0" unless cells holds its
  // index, and indices at or past lines are never written.
  for (std::size_t i = 0; i < lines; ++i) {
    auto it = cells.find(i);
    all += (it == cells.end() ? std::string("0") : it->second) + "\r\n";
  }
  std::filesystem::create_directories(DataFile("KAIME"));
  WriteFileBytes(DataFile("KAIME") / (key + tail), all);
}

// Ascending pairs without repeats, n(n-1)/2 of them: AllPairs(5) gives 0102, 0103 … 0405 (10
// pairs), and AllPairs(18) gives 153.
std::vector<std::string> AllPairs(int n) {
  std::vector<std::string> out;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) out.push_back(Padded(a, 2) + Padded(b, 2));
  return out;
}

// Ascending trios of two-digit numbers: AllTrios(5) gives 10 and AllTrios(18) gives 816.
std::vector<std::string> AllTrios(int n) {
  std::vector<std::string> out;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int c = b + 1; c <= n; ++c) out.push_back(Padded(a, 2) + Padded(b, 2) + Padded(c, 2));
  return out;
}

std::vector<std::string> ListItems(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (const auto& k : keys)
    out.push_back(Sj("2026/12/19 中山 " + std::to_string(std::stoi(k.substr(10))) + "R") + std::string(9, ' ') + k);
  return out;
}

std::unique_ptr<RaceView> MakeView(const std::vector<std::string>& keys, const std::string& payoutBuffer) {
  // Row 0 stays blank because RaceView reads row i as the description of item i - 1.
  std::vector<RaceSyosaiRow> rows{RaceSyosaiRow{}};
  for (const auto& k : keys) {
    RaceSyosaiRow r;
    r[syosai::RaceKey] = k;
    r[syosai::RaceName] = Sj("テスト特別");
    r[syosai::RaceType] = Sj("３歳");
    r[syosai::Condition] = Sj("未勝利");
    r[syosai::Grade] = "";
    r[syosai::TrackLetter] = Sj("芝");
    r[syosai::Kyori] = "1600";
    r[syosai::SokudoSD] = " 5";
    r[syosai::TenkoBaba] = Sj("晴良");
    rows.push_back(r);
  }
  return std::make_unique<RaceView>(ListItems(keys), rows, payoutBuffer);
}

}  // namespace m8::rv::test
