/*
 * Builds one extended record per run of each listed horse by joining the run's SE record with its
 * horse's UM record, its race's RA record and its jockey's KS record. Load reads the week's UM, KS
 * and RA files into member byte buffers and indexes them in maps of string_views into those
 * buffers, so Load must run first and the builder must outlive every lookup. BuildHorse builds one
 * horse's records and BuildRecord builds each single record. KakudaiKouzoutaiSakusei loads once,
 * then reads, builds and writes each horse's file and collects the horses it could not finish.
 */
#include "extended/builder.h"

#include <exception>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "extended/kakudai.h"
#include "jvlink/records.h"

namespace m8::ex {

namespace {

// A field of the extended record filled from a field of a JV-Data record of
// the same width.
struct Copy {
  // to is the target field of the extended record and from is the span read from the source
  // record; entries written as {off, width} read that many bytes from the source field's offset in
  // place of the field's own width.
  Fld to;
  jv::Fld from;
};

// From the run's SE record.
constexpr Copy kFromSe[] = {
    {kk::RecordSpec, jv::se::RecordSpec},
    {kk::DataKubun, jv::se::DataKubun},
    {kk::MakeDate, jv::se::MakeDate},
    {kk::Year, jv::se::Year},
    {kk::MonthDay, jv::se::MonthDay},
    {kk::JyoCD, jv::se::JyoCD},
    {kk::Kaiji, jv::se::Kaiji},
    {kk::Nichiji, jv::se::Nichiji},
    {kk::RaceNum, jv::se::RaceNum},
    {kk::Wakuban, jv::se::Wakuban},
    {kk::Umaban, jv::se::Umaban},
    {kk::KettoNum, jv::se::KettoNum},
    {kk::Bamei, jv::se::Bamei},
    {kk::UmaKigoCD, jv::se::UmaKigoCD},
    {kk::SexCD, jv::se::SexCD},
    {kk::HinsyuCD, jv::se::HinsyuCD},
    {kk::KeiroCD, jv::se::KeiroCD},
    {kk::TozaiCD, jv::se::TozaiCD},
    {kk::ChokyosiCode, jv::se::ChokyosiCode},
    {kk::ChokyosiRyakusyo, jv::se::ChokyosiRyakusyo},
    {kk::BanusiCode, jv::se::BanusiCode},
    {kk::Fukusyoku, jv::se::Fukusyoku},
    {kk::Futan, jv::se::Futan},
    {kk::FutanBefore, jv::se::FutanBefore},
    {kk::Blinker, jv::se::Blinker},
    {kk::Reserved982, jv::se::Reserved2},
    {kk::KisyuCode, jv::se::KisyuCode},
    {kk::KisyuCodeBefore, jv::se::KisyuCodeBefore},
    {kk::KisyuRyakusyo, jv::se::KisyuRyakusyo},
    {kk::KisyuRyakusyoBefore, jv::se::KisyuRyakusyoBefore},
    {kk::MinaraiCD, jv::se::MinaraiCD},
    {kk::MinaraiCDBefore, jv::se::MinaraiCDBefore},
    {kk::BaTaijyu, jv::se::BaTaijyu},
    {kk::ZogenFugo, jv::se::ZogenFugo},
    {kk::ZogenSa, jv::se::ZogenSa},
    {kk::IJyoCD, jv::se::IJyoCD},
    {kk::NyusenJyuni, jv::se::NyusenJyuni},
    {kk::KakuteiJyuni, jv::se::KakuteiJyuni},
    {kk::DochakuKubun, jv::se::DochakuKubun},
    {kk::DochakuTosu, jv::se::DochakuTosu},
    {kk::SohaTime, jv::se::SohaTime},
    {kk::ChakusaCD, {jv::se::ChakusaCD.off, 9}},
    {kk::Jyuni1c, {jv::se::Jyuni1c.off, 8}},
    {kk::Odds, jv::se::Odds},
    {kk::Ninki, jv::se::Ninki},
    {kk::Honsyokin, jv::se::Honsyokin},
    {kk::Fukasyokin, jv::se::Fukasyokin},
    {kk::Reserved1098, {jv::se::Reserved3.off, 6}},
    {kk::HaronTimeL4, jv::se::HaronTimeL4},
    {kk::HaronTimeL3, jv::se::HaronTimeL3},
    {kk::TimeDiff, jv::se::TimeDiff},
    {kk::CrLf, jv::se::RecordDelimiter},
};

// From the horse's UM record.
constexpr Copy kFromUm[] = {
    {kk::BirthDate, jv::um::BirthDate},
    {kk::Syotai, jv::um::Syotai},
    {kk::BreederCode, jv::um::BreederCode},
    {kk::BreederName, jv::um::BreederName},
    {kk::SanchiName, jv::um::SanchiName},
    {kk::SireNum, jv::um::ChichiHanNum},
    {kk::SireName, jv::um::ChichiBamei},
    {kk::HahaHanNum, jv::um::HahaHanNum},
    {kk::Ketto3Bamei3, jv::Nth(jv::um::Ketto3InfoBamei, jv::um::Ketto3InfoGroup, 3)},
};

// From the race's RA record.
constexpr Copy kFromRa[] = {
    {kk::YoubiCD, jv::ra::YoubiCD},
    {kk::GradeCD, jv::ra::GradeCD},
    {kk::GradeCDBefore, jv::ra::GradeCDBefore},
    {kk::SyubetuCD, jv::ra::SyubetuCD},
    {kk::KigoCD, jv::ra::KigoCD},
    {kk::JyuryoCD, jv::ra::JyuryoCD},
    {kk::JyokenCD, {jv::ra::JyokenCD.off, 15}},
    {kk::Kyori, jv::ra::Kyori},
    {kk::KyoriBefore, jv::ra::KyoriBefore},
    {kk::TrackCD, jv::ra::TrackCD},
    {kk::TrackCDBefore, jv::ra::TrackCDBefore},
    {kk::CourseKubunCD, jv::ra::CourseKubunCD},
    {kk::CourseKubunCDBefore, jv::ra::CourseKubunCDBefore},
    {kk::RaceHonsyokin, {jv::ra::Honsyokin.off, 56}},
    {kk::RaceHonsyokinBefore, {jv::ra::HonsyokinBefore.off, 40}},
    {kk::RaceFukasyokin, {jv::ra::Fukasyokin.off, 40}},
    {kk::RaceFukasyokinBefore, {jv::ra::FukasyokinBefore.off, 24}},
    {kk::HassoTime, jv::ra::HassoTime},
    {kk::HassoTimeBefore, jv::ra::HassoTimeBefore},
    {kk::TorokuTosu, jv::ra::TorokuTosu},
    {kk::SyussoTosu, jv::ra::SyussoTosu},
    {kk::NyusenTosu, jv::ra::NyusenTosu},
    {kk::TenkoCD, jv::ra::TenkoCD},
    {kk::SibaBabaCD, jv::ra::SibaBabaCD},
    {kk::DirtBabaCD, jv::ra::DirtBabaCD},
    {kk::LapTime, {jv::ra::LapTime.off, 75}},
    {kk::SyogaiMileTime, jv::ra::SyogaiMileTime},
    {kk::HaronTimeS3, jv::ra::HaronTimeS3},
    {kk::HaronTimeS4, jv::ra::HaronTimeS4},
    {kk::RaceHaronTimeL3, jv::ra::HaronTimeL3},
    {kk::RaceHaronTimeL4, jv::ra::HaronTimeL4},
    {kk::CornerInfo, {jv::ra::CornerInfo.off, 288}},
};

// From the jockey's KS record.
constexpr Copy kFromKs[] = {
    {kk::KisyuBirthDate, jv::ks::BirthDate},
    {kk::KisyuSexCD, jv::ks::SexCD},
    {kk::KisyuSyotai, jv::ks::Syotai},
    {kk::SikakuCD, jv::ks::SikakuCD},
};

// A missing source record gives blanks in every field it would fill.
template <std::size_t N>
void CopyFields(std::string& rec, const Copy (&table)[N], std::string_view src) {
  // Every target field still goes through Put when the source is empty, with an empty view in
  // place of jv::Get's result, so jv::Get never reads from an empty record.
  for (const Copy& c : table) Put(rec, c.to, src.empty() ? std::string_view{} : jv::Get(src, c.from));
}

// Record i (0-based) of a file of fixed-length records: with len 100, i = 2 gives bytes 200..299.
std::string_view Slice(const std::string& bytes, std::size_t i, std::size_t len) {
  return std::string_view(bytes).substr(i * len, len);
}

// The race's join key: JyoCD Year MonthDay RaceNum.
template <typename Ns>
std::string RaJoinKey(std::string_view rec) {
  // The same key is built from RA and SE records; RaNs and SeNs supply each layout's field
  // positions, and the two keys must match for BuildRecord's ra_.find to join a run to its race.
  std::string k;
  k.reserve(12);
  k += jv::Get(rec, Ns::JyoCD);
  k += jv::Get(rec, Ns::Year);
  k += jv::Get(rec, Ns::MonthDay);
  k += jv::Get(rec, Ns::RaceNum);
  return k;
}
struct RaNs {
  static constexpr jv::Fld JyoCD = jv::ra::JyoCD, Year = jv::ra::Year, MonthDay = jv::ra::MonthDay,
                           RaceNum = jv::ra::RaceNum;
};
struct SeNs {
  static constexpr jv::Fld JyoCD = jv::se::JyoCD, Year = jv::se::Year, MonthDay = jv::se::MonthDay,
                           RaceNum = jv::se::RaceNum;
};

}  // namespace

// ---- Dam-to-foal links ----------------------------------------------------

std::string GetSankuJun(const StatsTable& links, std::string_view dam, std::string_view foal) {
  // FindIndex gives the position of the dam's first link record; without one, the foal order is
  // "01".
  auto first = links.FindIndex(dam);
  if (!first) return "01";
  const auto& recs = links.Records();
  // At most 21 records are scanned (j = 0..20), and the scan stops at the end of the table.
  for (std::size_t j = 0; j <= 20 && *first + j < recs.size(); ++j) {
    // Position j becomes two digits by dropping the leading "1" of j + 101: j = 0 gives "101" and
    // then "01", and j = 20 gives "121" and then "21".
    if (Get(recs[*first + j], hl::Foal) == foal) return std::to_string(j + 101).substr(1, 2);
  }
  return "01";
}

// ---- Join tables ----------------------------------------------------------

void KakudaiBuilder::Load(const std::function<void(int)>& progress3) {
  // The links are loaded before the UM loop because GetSankuJun reads them for every UM record.
  links_ = LoadHnskLinks();

  // um_ holds views into umBytes_, so it is cleared before ReadFilePaced replaces the buffer;
  // otherwise it would keep views into released bytes.
  um_.clear();
  ReadFilePaced(DataFile("UMTHISWEEKNNEW.dat"), umBytes_);
  // Only whole records are counted, so trailing bytes shorter than a record are ignored.
  const std::size_t m = umBytes_.size() / jv::kUMLength;
  um_.reserve(m);
  // r is 1-based so that r * 100 / m reaches 100 on the last record; when m is 0 the loop never
  // runs and nothing is divided by zero.
  for (std::size_t r = 1; r <= m; ++r) {
    EventLoop::Pace();
    std::string_view rec = Slice(umBytes_, r - 1, jv::kUMLength);
    std::string key(jv::Get(rec, jv::um::KettoNum));
    std::string sanku = GetSankuJun(links_, jv::Get(rec, jv::um::HahaHanNum), key);
    um_[std::move(key)] = UmRow{rec, std::move(sanku)};  // last row of a key wins
    if (progress3) progress3(static_cast<int>(r * 100 / m));
  }

  ks_.clear();
  ReadFilePaced(DataFile("KSTHISWEEKN.dat"), ksWeekBytes_);
  ReadFilePaced(DataFile("OPTION1N") / "KS20190101NEW.dat", ksBaseBytes_);
  // A jockey code found in both files ends up with the base file's row, because the later
  // assignment overwrites the earlier one.
  for (const std::string* bytes : {&ksWeekBytes_, &ksBaseBytes_}) {
    const std::size_t n = bytes->size() / jv::kKSLength;
    for (std::size_t i = 0; i < n; ++i) {
      EventLoop::Pace();
      std::string_view rec = Slice(*bytes, i, jv::kKSLength);
      ks_[std::string(jv::Get(rec, jv::ks::KisyuCode))] = rec;  // base file after this week's
    }
  }

  ra_.clear();
  ReadFilePaced(DataFile("RATHISWEEKNNEW.dat"), raBytes_);
  // raCount_ is also the denominator of KakudaiKouzoutaiSakusei's progress.
  raCount_ = raBytes_.size() / jv::kRALength;
  ra_.reserve(raCount_);
  for (std::size_t i = 0; i < raCount_; ++i) {
    EventLoop::Pace();
    std::string_view rec = Slice(raBytes_, i, jv::kRALength);
    ra_[RaJoinKey<RaNs>(rec)] = rec;  // the highest data kind of a race comes last
  }
}

std::string KakudaiBuilder::BuildRecord(std::string_view se, std::string_view um, std::string_view sankuJun) const {
  // SE fields go in first, then the foal order, then the UM fields; the blank fills after them
  // overwrite whatever those spans held.
  std::string rec = NewKakudaiRecord();
  CopyFields(rec, kFromSe, se);
  Put(rec, kk::SankuJun, sankuJun);
  CopyFields(rec, kFromUm, um);

  Fill(rec, kk::SaleBlock, ' ');
  // For g = 1..7, birth year and district are blanked except for g = 3, and the pedigree number
  // only for g = 4..7.
  for (int g = 1; g <= 7; ++g) {
    if (g != 3) {
      Fill(rec, kk::PedigreeBirthYear(g), ' ');
      Fill(rec, kk::PedigreeDistrict(g), ' ');
    }
    if (g >= 4) Fill(rec, kk::PedigreeNumber(g), ' ');
  }

  // A run whose race is not among the race records gets blank race,
  // weekday and jockey fields (never another run's values).
  std::string_view ra, ks;
  // The jockey lookup runs only inside the race match, so a run without a race record keeps ks
  // empty. Its key is the run's KisyuCode, not the race's.
  if (auto it = ra_.find(RaJoinKey<SeNs>(se)); it != ra_.end()) {
    ra = it->second;
    if (auto j = ks_.find(std::string(jv::Get(se, jv::se::KisyuCode))); j != ks_.end()) ks = j->second;
  }
  CopyFields(rec, kFromRa, ra);
  CopyFields(rec, kFromKs, ks);
  return rec;
}

std::vector<std::string> KakudaiBuilder::BuildHorse(const std::vector<std::string>& runs) const {
  std::vector<std::string> out;
  if (runs.empty()) return out;
  // The horse as its runs carry it; a horse without a UM record gets blank
  // horse fields and foal order.
  std::string_view um;
  std::string_view sanku;
  // The horse is looked up by the first run's KettoNum only, and that UM row serves every run.
  if (auto it = um_.find(std::string(jv::Get(runs.front(), jv::se::KettoNum))); it != um_.end()) {
    um = it->second.rec;
    // sanku views the string stored in the um_ row, which stays valid as long as um_ is not
    // changed.
    sanku = it->second.sankuJun;
  }
  out.reserve(runs.size());
  for (const auto& se : runs) out.push_back(BuildRecord(se, um, sanku));
  // DropStaleTail runs after the whole list is built, so it can drop at most the last built
  // record.
  DropStaleTail(out);
  return out;
}

bool DropStaleTail(std::vector<std::string>& records) {
  const std::size_t c = records.size();
  // Fewer than two records leave nothing to compare.
  if (c < 2) return false;
  double last = NumericValue(Get(records[c - 1], kk::MakeDate));
  double before = NumericValue(Get(records[c - 2], kk::MakeDate));
  // Only the last two records are compared. For example, a last MakeDate of 20230105 after
  // 20230110 is removed, while equal dates are kept.
  if (last < before) {
    records.pop_back();
    return true;
  }
  return false;
}

std::vector<HorseFailure> KakudaiKouzoutaiSakusei(const std::vector<std::string>& horses,
                                                  const std::function<void(int)>& progress3) {
  std::vector<HorseFailure> failures;
  KakudaiBuilder builder;
  // The join tables are built once for all horses, and Load reports its own UM progress through
  // progress3.
  builder.Load(progress3);
  const std::size_t races = builder.RaceRecordCount();
  std::size_t h = 0;
  for (const auto& ketto : horses) {
    EventLoop::Pace();
    ++h;
    // A horse without an extended-file path is skipped but still advances the progress.
    if (auto exPath = KakudaiFile(ketto)) {
      std::vector<std::string> recs;
      std::string reason;
      std::vector<std::string> runs;
      const auto read = ReadRecordsChecked(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), jv::kSELength, runs);
      // A missing run file leaves runs empty, so BuildHorse returns nothing and an empty file is
      // written.
      if (!read && !read.missing) {
        // An unreadable run file (a folder in its place) is not a horse
        // without runs: its extended records are left as they were.
        failures.push_back({ketto, read.Text()});
        continue;
      }
      try {
        recs = builder.BuildHorse(runs);
      } catch (const std::exception& e) {
        // After a build exception the file is still written, with no records, and the horse is
        // reported with the build error.
        recs.clear();
        reason = std::string("拡大構造体を作成できません（") + e.what() + "）";
      }
      // A write error is recorded only when no build error came first.
      if (const auto w = WriteKakudaiRecords(*exPath, recs); !w && reason.empty()) reason = w.Text();
      if (!reason.empty()) failures.push_back({ketto, reason});
    }
    // The progress runs over the race records as it always has; with no race
    // records the bar is full.
    if (progress3) {
      // The horse count is divided by the race-record count: with 200 race records, horse 50 shows
      // 25, and from horse 200 on the bar stays capped at 100.
      std::size_t v = races == 0 ? 100 : h * 100 / races;
      progress3(v > 100 ? 100 : static_cast<int>(v));
    }
  }
  return failures;
}

}  // namespace m8::ex
