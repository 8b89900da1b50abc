/*
 * Builds the week's race list and its companion files. WeekRaceList chooses the source. Before
 * results (KakuteiFlag 0), the list comes from RA records of kinds 2..6, and the list, details and
 * RaceId files are written together. After results, the list comes from HR payout records, and the
 * details are rebuilt from the last RA record of each key. Each listed race appends to the 1-based
 * parallel vectors RaceKeyList, RaceIdList, RacePayoutList and RaceSyosai, and a display line to
 * List1.
 */
#include "prediction/racelist.h"

#include <unordered_map>
#include <unordered_set>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/codetable.h"
#include "prediction/racekouzou.h"

namespace m8 {

namespace {

std::string F(std::string_view rec, jv::Fld f) { return std::string(jv::Get(rec, f)); }

void EnsureParent(const std::filesystem::path& p) {
  std::error_code ec;
  // Errors are swallowed through ec; a later write reports its own failure.
  std::filesystem::create_directories(p.parent_path(), ec);
}

// Rows and lists are 1-based: element 0 stays unused.
void ClearList(PredictionState& st) {
  st.RaceCount = 0;
  st.RaceKeyList.assign(1, std::string());
  st.RaceIdList.assign(1, std::string());
  st.RacePayoutList.assign(1, std::string());
  st.RaceSyosai.assign(1, RaceSyosaiRow{});
  st.List1.clear();
}

std::string SyosaiLine(const RaceSyosaiRow& row) {
  TextLine line;
  for (const auto& item : row) line.Str(item);
  return line.Line();
}

std::string QuotedLine(std::string_view text) { return TextLine().Str(text).Line(); }

// The structure files are rebuilt whole by BuildRaceKouzou (a race without
// runners gets an empty one); nothing is emptied beforehand.
void NewRaceKouzouFile(const std::string& raceKey) { EnsureParent(RaceKouzouPath(raceKey)); }

// The week files of one list build, written once each.
struct WeekFiles {
  std::string raceList, syosai, raceId;
  // Only the RACEID parent directory is created here. Without a failures sink, failures go to a
  // local object and are dropped, which is how ResetWeekFiles uses it.
  void Write(FileFailures* failures = nullptr) const {
    EnsureParent(RaceIdFilePath());
    FileFailures none;
    FileFailures& f = failures ? *failures : none;
    f.Add(ReplaceFileChecked(RaceListFilePath(), raceList));
    f.Add(ReplaceFileChecked(RaceSyosaiFilePath(), syosai));
    f.Add(ReplaceFileChecked(RaceIdFilePath(), raceId));
  }
};

}  // namespace

// Only the last RA record decides: DataKubun "7" gives 1, anything else or no records gives 0.
std::int16_t KakuteiFlagOf(const std::vector<std::string>& ra) {
  if (ra.empty()) return 0;
  return jv::Get(ra.back(), jv::ra::DataKubun) == "7" ? 1 : 0;
}

RaceSyosaiRow RaceDetailsFromRA(const CodeTable& codes, std::string_view ra) {
  namespace f = jv::ra;
  RaceSyosaiRow row;
  const std::string raceNum = F(ra, f::RaceNum);
  const std::string track = F(ra, f::TrackCD);
  row[syosai::RaceKey] = jv::RaceKey(ra);
  // Parsing drops leading zeros, so "05" becomes "5", while RaceNum keeps "05".
  row[syosai::RaceNo] = std::to_string(NumericInt(raceNum));
  row[syosai::HassoTime] = F(ra, f::HassoTime);
  row[syosai::RaceNum] = raceNum;
  // Race name: the first 12 characters of Hondai; 12 ideographic spaces
  // mean no name.
  static const std::string kNoName = [] {
    std::string s;
    for (int i = 0; i < 12; ++i) s += Sj("　");
    return s;
  }();
  // A name of exactly twelve ideographic spaces is stored as an empty cell.
  std::string name = SjisLeft(F(ra, f::Hondai), 12);
  row[syosai::RaceName] = name == kNoName ? std::string() : name;
  row[syosai::RaceType] = codes.Lookup("2005", F(ra, f::SyubetuCD), 4);
  // The youngest-age condition is the fifth condition code.
  row[syosai::Condition] = codes.Lookup("2007", F(ra, jv::Nth(f::JyokenCD, f::JyokenCDGroup, 4)), 2);
  row[syosai::Grade] = SjisLeft(codes.Lookup("2003", F(ra, f::GradeCD), 2), 4);
  row[syosai::TrackLetter] = SjisLeft(codes.Lookup("2009", track, 3), 1);
  row[syosai::Kyori] = F(ra, f::Kyori);
  row[syosai::SokudoSD] = "SD";
  // Only track codes 23..29 count as dirt here; for example, "24" reads the dirt going and "10" or
  // "51" the turf going.
  const bool dirt = track >= "23" && track <= "29";
  row[syosai::TenkoBaba] = codes.Lookup("2011", F(ra, f::TenkoCD), 2) +
                           codes.Lookup("2010", F(ra, dirt ? f::DirtBabaCD : f::SibaBabaCD), 2);
  return row;
}

// A placeholder row holds only the key and the "SD" marker, so column positions match full rows.
RaceSyosaiRow EmptyRaceDetails(const std::string& raceKey) {
  RaceSyosaiRow row;
  row[syosai::RaceKey] = raceKey;
  row[syosai::SokudoSD] = "SD";
  return row;
}

// Builds a display line from the year, month, day, track code with its looked-up name, Kaiji,
// Nichiji and race number, then padding, then the RaceKey. A MonthDay shorter than three
// characters gives an empty day.
std::string RaceListItem(const CodeTable& codes, std::string_view rec, bool results) {
  namespace f = jv::raceid;
  const std::string monthDay = F(rec, f::MonthDay);
  const std::string jyo = F(rec, f::JyoCD);
  std::string item;
  item += F(rec, f::Year) + Sj("年");
  item += monthDay.substr(0, 2) + Sj("月");
  item += (monthDay.size() > 2 ? monthDay.substr(2, 2) : std::string()) + Sj("日");
  item += jyo + codes.Lookup("2001", jyo, 4);
  item += F(rec, f::Kaiji) + Sj("回");
  item += F(rec, f::Nichiji) + Sj("日");
  item += F(rec, f::RaceNum) + "R";
  // Results lists are padded with 10 blanks and pre-result lists with 9 before the key.
  item += std::string(results ? 10 : 9, ' ');
  item += jv::RaceKey(rec);
  return item;
}

std::filesystem::path RaceListFilePath() { return DataFile("RACETHISWEEKN.dat"); }
std::filesystem::path RaceSyosaiFilePath() { return DataFile("RACETHISWEEKNSYOSAI.dat"); }
std::filesystem::path RaceIdFilePath() { return DataFile("SOKUDO") / "RACEID.txt"; }
std::filesystem::path RaceKouzouPath(const std::string& raceKey) {
  return DataFile("RACE") / (raceKey + ".dat");
}

// Writes all three week files empty and drops any failure.
void ResetWeekFiles() { WeekFiles{}.Write(); }

void BuildRaceListFromRA(PredictionState& st) {
  ClearList(st);
  WeekFiles files;
  for (const std::string& ra : st.Week.ra) {
    EventLoop::Pace();
    const std::string kind = F(ra, jv::ra::DataKubun);
    // Accepts exactly one character from "2" to "6"; for example, "20" passes the range test but
    // fails the size test.
    if (!(kind >= "2" && kind <= "6") || kind.size() != 1) continue;
    const std::string key = jv::RaceKey(ra);
    if (!IsValidRaceKey(key)) continue;  // never used in a path
    // The vector holds RaceCount + 1 elements, so at most kRaceKeyListCapacity races are listed.
    if (st.RaceKeyList.size() > kRaceKeyListCapacity) break;
    ++st.RaceCount;
    st.RaceKeyList.push_back(key);
    st.RaceIdList.push_back(jv::RaceId(ra));
    st.RacePayoutList.emplace_back();
    st.RaceSyosai.push_back(RaceDetailsFromRA(st.Codes, ra));
    // One RaceId per line, CR LF terminated, in list order.
    files.raceId += jv::RaceId(ra) + "\r\n";
    files.raceList += QuotedLine(key);
    files.syosai += SyosaiLine(st.RaceSyosai.back());
    NewRaceKouzouFile(key);
    st.List1.push_back(RaceListItem(st.Codes, ra, false));
  }
  // All three files are written even when no race was listed.
  files.Write(&st.Failures);
}

void BuildRaceListFromHR(PredictionState& st) {
  ClearList(st);
  WeekFiles files;
  // A race whose payout record comes several times is listed once, at its
  // first place; its payout is the last record of the file.
  std::unordered_map<std::string, std::size_t> listed;
  for (const std::string& hr : st.Week.hr) {
    EventLoop::Pace();
    const std::string key = jv::RaceKey(hr);
    if (!IsValidRaceKey(key)) continue;
    auto it = listed.find(key);
    if (it != listed.end()) {
      // A repeated key keeps its first list position, and the last record of the file becomes its
      // payout.
      st.RacePayoutList[it->second] = hr;
      continue;
    }
    if (st.RaceKeyList.size() > kRaceKeyListCapacity) break;
    ++st.RaceCount;
    listed.emplace(key, static_cast<std::size_t>(st.RaceCount));
    st.RaceKeyList.push_back(key);
    st.RaceIdList.push_back(jv::RaceId(hr));
    st.RacePayoutList.push_back(hr);
    files.raceList += QuotedLine(key);
    NewRaceKouzouFile(key);
    st.List1.push_back(RaceListItem(st.Codes, hr, true));
  }
  // Only the list file is written here; WriteRaceSyosaiFromRA writes the details and RaceId files.
  EnsureParent(RaceListFilePath());
  st.Failures.Add(ReplaceFileChecked(RaceListFilePath(), files.raceList));
}

void WriteRaceSyosaiFromRA(PredictionState& st) {
  // The last RA record of each key supplies the details, whatever its kind.
  std::unordered_map<std::string, const std::string*> raOf;
  for (const std::string& ra : st.Week.ra) {
    EventLoop::Pace();
    // A later RA record of the same key replaces an earlier one, whatever its DataKubun.
    raOf[jv::RaceKey(ra)] = &ra;
  }
  std::string syosai, raceId;
  // Rows are rebuilt from scratch to match the HR-based list.
  st.RaceSyosai.assign(1, RaceSyosaiRow{});
  for (int i = 1; i <= st.RaceCount; ++i) {
    EventLoop::Pace();
    const std::string& key = st.RaceKeyList[static_cast<std::size_t>(i)];
    auto it = raOf.find(key);
    if (it == raOf.end()) {
      // Still one row per listed race, so later rows stay on their races.
      st.RaceSyosai.push_back(EmptyRaceDetails(key));
    } else {
      st.RaceSyosai.push_back(RaceDetailsFromRA(st.Codes, *it->second));
      // Races with no RA record add no RaceId line, so this file can have fewer lines than the
      // list has rows.
      raceId += jv::RaceId(*it->second) + "\r\n";
    }
    syosai += SyosaiLine(st.RaceSyosai.back());
  }
  EnsureParent(RaceIdFilePath());
  st.Failures.Add(ReplaceFileChecked(RaceSyosaiFilePath(), syosai));
  st.Failures.Add(ReplaceFileChecked(RaceIdFilePath(), raceId));
}

void WeekRaceList(PredictionState& st) {
  if (st.KakuteiFlag != 0) {
    BuildRaceListFromHR(st);
    WriteRaceSyosaiFromRA(st);
  } else {
    BuildRaceListFromRA(st);
  }
}

// Rows are sized RaceCount + 1 and filled cell by cell in order; at the first missing item,
// reading stops and the remaining cells stay empty.
void LoadRaceSyosai(PredictionState& st) {
  ItemReader reader = ItemReader::FromFile(RaceSyosaiFilePath());
  st.RaceSyosai.assign(static_cast<std::size_t>(st.RaceCount) + 1, RaceSyosaiRow{});
  for (int i = 1; i <= st.RaceCount; ++i) {
    EventLoop::Pace();
    for (auto& cell : st.RaceSyosai[static_cast<std::size_t>(i)]) {
      if (!reader.Next(cell)) return;
    }
  }
}

void ReadPayout(PredictionState& st) {
  st.RacePayoutBuffer.clear();
  // The buffer stays empty before results and for an index outside the payout list.
  if (st.KakuteiFlag == 0) return;
  if (st.RaceIndex < 1 || static_cast<std::size_t>(st.RaceIndex) >= st.RacePayoutList.size()) return;
  st.RacePayoutBuffer = st.RacePayoutList[static_cast<std::size_t>(st.RaceIndex)];
}

// The overload taking a FileFailures adds length and type checks and reports what it rejects.
WeekRecords WeekRecords::Load() {
  WeekRecords w;
  w.ra = ReadRecords(DataFile("RATHISWEEKNNEW.dat"), jv::kRALength);
  w.hr = ReadRecords(DataFile("HRTHISWEEKN.dat"), jv::kHRLength);
  w.se = ReadRecords(DataFile("SETHISWEEKNNEW.dat"), jv::kSELength);
  return w;
}

namespace {
// A record file read whole: every record of its length and of its type.
bool LoadRecordFile(const char* name, std::size_t length, std::string_view tag, std::vector<std::string>& out,
                    FileFailures& failures) {
  const auto path = DataFile(name);
  std::string all;
  // Read failures are reported through failures, and the output vector is left unchanged.
  if (!failures.Add(ReadFilePaced(path, all))) return false;
  // A size that is not a whole number of records rejects the whole file before out is cleared.
  if (all.size() % length != 0) {
    failures.Add(path.string() + ": レコード長 " + std::to_string(length) + " の倍数ではありません（" +
                 std::to_string(all.size()) + " バイト）");
    return false;
  }
  out.clear();
  out.reserve(all.size() / length);
  for (std::size_t at = 0; at < all.size(); at += length) {
    EventLoop::Pace();
    // Every record must begin with its type tag. The first mismatch stops loading, leaving out
    // holding only the records before it.
    if (all.compare(at, tag.size(), tag) != 0) {
      failures.Add(path.string() + ": " + std::to_string(at / length + 1) + " 番目のレコードが " +
                   std::string(tag) + " レコードではありません");
      return false;
    }
    out.emplace_back(all, at, length);
  }
  return true;
}
}  // namespace

bool WeekRecords::Load(WeekRecords& w, FileFailures& failures) {
  // Each later call runs before "&& ok", so all three files are loaded and checked even after one
  // fails.
  bool ok = LoadRecordFile("RATHISWEEKNNEW.dat", jv::kRALength, "RA", w.ra, failures);
  ok = LoadRecordFile("HRTHISWEEKN.dat", jv::kHRLength, "HR", w.hr, failures) && ok;
  ok = LoadRecordFile("SETHISWEEKNNEW.dat", jv::kSELength, "SE", w.se, failures) && ok;
  return ok;
}

}  // namespace m8
