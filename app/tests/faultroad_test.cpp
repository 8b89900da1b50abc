// The weekly road on copies of the sample week with one damage each: a file
// cut short, missing, a folder or a FIFO in its place, writes that fail as
// on a full disk. Every step ends without a crash, tells the damage in a
// message naming the file, exits 1 from the steps runner, and leaves the
// earlier outputs it could not replace as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "app/stepsrunner.h"
#include "app/tests/sampleweekroad.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"
#include "prediction/racekouzou.h"
#include "sample/samplecodes.h"

using namespace m8;
namespace fs = std::filesystem;

namespace {

// The sample week taken once through the whole road, odds included.
const fs::path& GoodWeek() {
  static const fs::path& dir = test::SampleWeekOnce(false, {"download", "odds-download", "structure", "previous-day-fix",
                                                            "extended", "odds-set", "predict"});
  return dir;
}

// Every file under the given entries of a folder, by relative path.
std::map<std::string, std::string> Snapshot(const fs::path& root, const std::vector<std::string>& entries) {
  std::map<std::string, std::string> out;
  for (const auto& e : entries) {
    const fs::path p = root / e;
    if (fs::is_regular_file(p)) out[e] = test::FileBytes(p);
    if (!fs::is_directory(p)) continue;
    for (const auto& f : fs::recursive_directory_iterator(p))
      if (f.is_regular_file()) out[fs::relative(f.path(), root).string()] = test::FileBytes(f.path());
  }
  return out;
}

void CutAtRandomPoint(const fs::path& p) {
  std::string bytes = test::FileBytes(p);
  ASSERT_GT(bytes.size(), 2u);
  std::mt19937 rng(static_cast<unsigned>(bytes.size()));
  std::size_t cut = 1 + rng() % (bytes.size() - 1);
  if (cut % 1272 == 0) --cut;  // never a whole number of records
  ASSERT_TRUE(WriteFileBytes(p, bytes.substr(0, cut)));
}

void FolderInPlace(const fs::path& p) {
  fs::remove_all(p);
  fs::create_directory(p);
}

struct FaultScope {
  explicit FaultScope(std::function<int(const fs::path&)> f) { SetWriteFaultForTests(std::move(f)); }
  ~FaultScope() { SetWriteFaultForTests({}); }
};

// Writes to every file whose path holds `part` fail as on a full disk.
std::function<int(const fs::path&)> FullDiskFor(std::string part) {
  return [part](const fs::path& p) { return p.string().find(part) != std::string::npos ? ENOSPC : 0; };
}

}  // namespace

TEST(FaultRoad, EveryStepTellsTheDamageAndKeepsEarlierOutputs) {
  struct Case {
    const char* what;
    const char* step;
    std::function<void(const fs::path&)> damage;
    std::function<int(const fs::path&)> fault;  // failing writes while the step runs
    const char* named;                          // the file the message names
    std::vector<std::string> kept;              // earlier outputs left as they were
  } cases[] = {
      {"structure: raw SE file missing", "structure", [](const fs::path& d) { fs::remove(d / "SETHISWEEKN.dat"); },
       {}, "SETHISWEEKN.dat",
       {"UMAGOTOTHISWEEKN", "SETHISWEEKNNEW.dat", "RATHISWEEKNNEW.dat", "KETTONUMTHISWEEKN.dat"}},
      {"structure: folder for the RA file", "structure", [](const fs::path& d) { FolderInPlace(d / "RATHISWEEKN.dat"); },
       {}, "RATHISWEEKN.dat", {"RATHISWEEKNNEW.dat", "UMAGOTOTHISWEEKN"}},
      {"structure: full disk for the run files", "structure", nullptr, FullDiskFor("UMAGOTOTHISWEEKN"),
       "UMAGOTOTHISWEEKN", {"UMAGOTOTHISWEEKN"}},
      {"extended: folder for a statistics table", "extended",
       [](const fs::path& d) { FolderInPlace(d / "OPTION1N/HAHAUMA.dat"); }, {}, "HAHAUMA.dat",
       {"OPTION1N/HAHAUMATHISWEEK.dat"}},
      {"extended: full disk for the extended records", "extended", nullptr, FullDiskFor("UMAGOTOEXTHISWEEKN"),
       "UMAGOTOEXTHISWEEKN", {"UMAGOTOEXTHISWEEKN"}},
      {"odds-set: folder for an odds file", "odds-set", [](const fs::path& d) { FolderInPlace(d / "O2THISWEEKN.dat"); },
       {}, "O2THISWEEKN.dat", {}},
      {"odds-set: full disk for the matrices", "odds-set", nullptr, FullDiskFor("ODDS.dat"), "ODDS.dat", {"KAIME"}},
      {"predict: code table is a FIFO", "predict",
       [](const fs::path& d) {
         fs::remove(d / "JRACODE/CodeTable.csv");
         ASSERT_EQ(::mkfifo((d / "JRACODE/CodeTable.csv").c_str(), 0600), 0);
       },
       {}, "CodeTable.csv", {}},
      {"predict: payout file missing", "predict", [](const fs::path& d) { fs::remove(d / "HRTHISWEEKN.dat"); }, {},
       "HRTHISWEEKN.dat", {"RACE", "KAIME", "RACETHISWEEKN.dat", "RACETHISWEEKNSYOSAI.dat", "SOKUDO"}},
      {"predict: race file cut", "predict", [](const fs::path& d) { CutAtRandomPoint(d / "RATHISWEEKNNEW.dat"); },
       {}, "RATHISWEEKNNEW.dat", {"RACE", "KAIME", "RACETHISWEEKN.dat", "RACETHISWEEKNSYOSAI.dat", "UMAREN"}},
      {"predict: RACE folder cannot be written", "predict", nullptr, FullDiskFor("/RACE/"), "RACE",
       {"RACE", "KAIME"}},
      {"predict: full disk", "predict", nullptr, FullDiskFor(""), "RACETHISWEEKN.dat",
       {"RACE", "KAIME", "RACETHISWEEKN.dat", "RACETHISWEEKNSYOSAI.dat", "SOKUDO", "UMAREN", "SANRENTAN"}},
  };
  const fs::path& good = GoodWeek();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataDir dir;
    fs::copy(good, dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (c.damage) c.damage(dir.Path());
    const auto before = Snapshot(dir.Path(), c.kept);
    std::ostringstream out, err;
    int code;
    {
      FaultScope fault(c.fault);
      code = RunSteps({dir.Path().string(), c.step}, out, err);
    }
    EXPECT_EQ(code, 1) << out.str();
    const std::string text = out.str();
    const auto message = text.find("MESSAGE: ");
    ASSERT_NE(message, std::string::npos) << text;
    EXPECT_NE(text.find(c.named, message), std::string::npos) << text;
    EXPECT_TRUE(Snapshot(dir.Path(), c.kept) == before);
  }
}

// The undamaged road reports nothing and exits 0; a horse number above 18
// is refused with its record named instead of making a race of phantom
// runners.
TEST(FaultRoad, HorseNumberAbove18IsRefusedAndReported) {
  test::TempDataDir dir;
  fs::copy(GoodWeek(), dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string se = test::FileBytes(dir / "SETHISWEEKNNEW.dat");
  ASSERT_GE(se.size(), 555u);
  // Horse number of the last record (bytes 28..29 of an SE record).
  se.replace(se.size() - 555 + 28, 2, "99");
  ASSERT_TRUE(WriteFileBytes(dir / "SETHISWEEKNNEW.dat", se));
  std::ostringstream out, err;
  EXPECT_EQ(RunSteps({dir.Path().string(), "predict"}, out, err), 1);
  EXPECT_NE(out.str().find("\"99\""), std::string::npos) << out.str();
  for (const auto& f : fs::directory_iterator(dir / "RACE"))
    EXPECT_LE(fs::file_size(f.path()), 18u * rk::kRaceKouzouLength) << f.path();
}

// The two history steps on a full disk: the output keeps its earlier
// contents (never emptied first), the failure names the file, the end text
// says the step failed and the runner exits 1.
TEST(FaultRoad, HistoryStepsOnAFullDisk) {
  auto line = [](std::initializer_list<const char*> items) {
    std::string s;
    for (const char* i : items) s += (s.empty() ? "\"" : ",\"") + ToCp932(i) + "\"";
    return s + "\r\n";
  };
  struct Case {
    const char* step;
    const char* file;  // fails while the step runs
    const char* endText;
  } cases[] = {
      {"history", "SOKUDO/HR20240804.csv", "過去の予想成績でファイルの読み書きに失敗しました"},
      {"history", "SOKUDO/RACEID.txt", "過去の予想成績でファイルの読み書きに失敗しました"},
      {"history", "TEKICHU/RACEIDYMDLKN.txt", "過去の予想成績でファイルの読み書きに失敗しました"},
      {"longshot-list", "TEKICHU/ATARILIST.txt", "過去の的中リストでファイルの読み書きに失敗しました"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempDataDir dir;
    fs::create_directories(dir / "TEKICHU");
    fs::create_directories(dir / "SOKUDO");
    const std::string key = "20240804050204";
    ASSERT_TRUE(WriteFileBytes(dir / "TEKICHU" / (key + "tekichu.txt"),
                               line({"2024年", "08月", "04日", "2回", "東京", "4日目"})));
    ASSERT_TRUE(WriteFileBytes(
        dir / "TEKICHU" / (key + "lupRCM.txt"),
        line({"RC", "1", "1010", "01", "", "特別", "条件", "G3", "芝", "1600", "SD", "晴良"}) +
            line({"HS", "1", "3", " 1", " 1", " 1", " 1", "牡", " 3", "馬", "57.0", "騎手", "調教師", "1.34.56",
                  "1.35.10", "34.5", "34.8"}) +
            line({"Q1", " 1"}) + line({"AT", "1", "7", "伏兵", " 1→ 2→ 3", "123450"})));
    ASSERT_TRUE(WriteFileBytes(dir / c.file, "old\r\n"));
    std::ostringstream out, err;
    int code;
    {
      FaultScope fault(FullDiskFor(c.file));
      code = RunSteps({dir.Path().string(), c.step}, out, err);
    }
    const std::string text = out.str();
    EXPECT_EQ(code, 1) << text;
    EXPECT_EQ(test::FileBytes(dir / c.file), "old\r\n");
    EXPECT_NE(text.find("MESSAGE: 過去の"), std::string::npos) << text;
    EXPECT_NE(text.find((dir / c.file).string() + ": 書き込めません"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(c.endText) + "\n"), std::string::npos) << text;
    // The same step on a sound disk replaces the file and ends well.
    std::ostringstream again, againErr;
    EXPECT_EQ(RunSteps({dir.Path().string(), c.step}, again, againErr), 0) << again.str();
    EXPECT_NE(test::FileBytes(dir / c.file), "old\r\n");
  }
}

namespace {

// The sample week after the races, taken once through the road: predict in
// results mode (hit summaries and rates).
const fs::path& GoodResultsWeek() {
  static const fs::path& dir =
      test::SampleWeekOnce(true, {"download", "structure", "previous-day-fix", "extended", "predict"});
  return dir;
}

// What predict writes race by race: the day and date files, the per-race
// exports and the bet files (KAIME/<RaceKey>.dat), by relative path.
std::map<std::string, std::string> PredictOutputs(const fs::path& root) {
  auto out = Snapshot(root, {"SHUTSUBAHYO", "TEKICHU", "TANFUKU", "TANFUKU2", "TANSHO", "SOKUDO", "lumio_yosou",
                             "lumio_wp", "UMAREN", "WIDE", "UMATAN", "SANRENPUKU", "SANRENTAN"});
  for (const auto& f : fs::directory_iterator(root / "KAIME")) {
    const std::string name = f.path().filename().string();
    if (f.is_regular_file() && name.size() == 16 && name.substr(12) == ".dat") out["KAIME/" + name] = test::FileBytes(f.path());
  }
  return out;
}

const std::string kEarlier = "earlier\r\n";

// A copy of the good results week with what predict reads and writes (not
// the recorded JV-Data, the raw week files and the run files of the earlier
// steps; the runner structure files are rebuilt by predict).
void CopyForPredict(const fs::path& to) {
  static const std::set<std::string> kSkipped = {"JVDATA", "UMAGOTOTHISWEEKN", "RACE", "RATHISWEEKN.dat",
                                                 "SETHISWEEKN.dat", "RATHISWEEKNNEWd.dat", "SETHISWEEKNNEWd.dat",
                                                 "UMTHISWEEKNNEWd.dat"};
  for (const auto& e : fs::directory_iterator(GoodResultsWeek())) {
    if (kSkipped.count(e.path().filename().string())) continue;
    fs::copy(e.path(), to / e.path().filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  fs::create_directories(to / "RACE");
}

// The same, with every output reading "earlier", so that every file after
// the run shows whether it was kept or written.
void CopyWithEarlierOutputs(const fs::path& to) {
  CopyForPredict(to);
  for (const auto& [rel, bytes] : PredictOutputs(to)) ASSERT_TRUE(WriteFileBytes(to / rel, kEarlier)) << rel;
}

struct PredictRun {
  int code = 0;
  std::string out;
  std::string Message() const {
    const auto at = out.find("MESSAGE: ");
    return at == std::string::npos ? std::string() : out.substr(at);
  }
};

PredictRun Predict(const fs::path& dir, std::function<int(const fs::path&)> fault = {}) {
  PredictRun r;
  std::ostringstream out, err;
  FaultScope scope(std::move(fault));
  r.code = RunSteps({dir.string(), "predict"}, out, err);
  r.out = out.str();
  return r;
}

// The sample week's first meeting day of Nakayama (course 06): its day key,
// date and races.
const std::string kDay = "20261219060505";
const std::string kDate = "20261219";
const std::string kRace01 = "202612190601";

enum class Want { Kept, Written, Either };

}  // namespace

// predict on damaged output places, one damage at a time: every file it
// cannot write is named in the message with the failed end text and exit 1,
// and every output file is either kept whole as it was or written whole as
// the clean run writes it; a day never loses a race.
TEST(FaultRoad, PredictTellsEveryFileItCannotWriteAndNoDayFileLosesARace) {
  const auto good = PredictOutputs(GoodResultsWeek());
  for (const char* f : {"TEKICHU/20261219060505lupRCM.txt", "TANSHO/261219中山01R.csv",
                        "lumio_yosou/20261219_nakayama_r1.txt", "lumio_wp/20261219-nakayama.txt",
                        "lumio_wp/20261219_nakayama_pdf.txt", "SOKUDO/HR20261219.csv", "KAIME/202612190601.dat"})
    ASSERT_EQ(good.count(f), 1u) << f << " (the sample week changed)";
  auto under = [](const std::string& folder) {
    return [folder](const std::string& rel) { return rel.rfind(folder + "/", 0) == 0 ? Want::Either : Want::Written; };
  };
  auto only = [](const std::string& file) {
    return [file](const std::string& rel) { return rel == file ? Want::Either : Want::Written; };
  };
  // The clean run's number of file writes, to fill the disk half-way.
  int writes = 0;
  {
    test::TempDataDir count;
    CopyWithEarlierOutputs(count.Path());
    ASSERT_EQ(Predict(count.Path(), [&](const fs::path&) { return ++writes, 0; }).code, 0);
  }
  ASSERT_GT(writes, 100);
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> damage;
    std::function<int(const fs::path&)> fault;
    std::vector<std::string> named;
    std::function<Want(const std::string&)> want;
  };
  std::vector<Case> cases;
  for (const char* folder : {"SHUTSUBAHYO", "TEKICHU", "TANFUKU", "TANFUKU2", "TANSHO", "SOKUDO", "lumio_yosou",
                             "lumio_wp"})
    cases.push_back({std::string("a file in place of the folder ") + folder,
                     [folder](const fs::path& d) {
                       fs::remove_all(d / folder);
                       ASSERT_TRUE(WriteFileBytes(d / folder, "x"));
                     },
                     {}, {folder}, under(folder)});
  for (const char* file : {"TANSHO/261219中山01R.csv", "lumio_yosou/20261219_nakayama_r1.txt",
                           "lumio_wp/20261219-nakayama.txt", "lumio_wp/20261219_nakayama_pdf.txt",
                           "TEKICHU/20261219060505lupRCM.txt", "SOKUDO/HR20261219.csv"})
    cases.push_back({std::string("a folder in place of ") + file, [file](const fs::path& d) { FolderInPlace(d / file); },
                     {}, {fs::path(file).filename().string()}, only(file)});
  // Race 01 of the day cannot be rebuilt: the day's files, the date's speed
  // file and the race's own files are kept; the other days are written.
  cases.push_back({"a runner file that cannot be rebuilt",
                   [](const fs::path& d) { FolderInPlace(d / "RACE" / (kRace01 + ".dat")); },
                   {},
                   {kRace01 + ".dat", kDay + "tekichu.txt", kDay + "lupRCM.txt"},
                   [](const std::string& rel) {
                     if (rel.find(kDay) != std::string::npos || rel == "SOKUDO/HR" + kDate + ".csv" ||
                         rel.find(kRace01) != std::string::npos)
                       return Want::Kept;
                     const bool dayFile = rel.rfind("TEKICHU/", 0) == 0 || rel.rfind("SHUTSUBAHYO/", 0) == 0 ||
                                          rel.rfind("TANFUKU", 0) == 0;
                     return dayFile ? Want::Written : Want::Either;
                   }});
  cases.push_back({"a full disk half-way", nullptr,
                   [n = 0, limit = writes / 2](const fs::path&) mutable { return ++n > limit ? ENOSPC : 0; },
                   {std::strerror(ENOSPC)}, [](const std::string&) { return Want::Either; }});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataDir dir;
    CopyWithEarlierOutputs(dir.Path());
    if (c.damage) c.damage(dir.Path());
    const PredictRun run = Predict(dir.Path(), c.fault);
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("予想･結果でファイルの読み書きに失敗しました"), std::string::npos) << run.out;
    const std::string message = run.Message();
    for (const auto& n : c.named) EXPECT_NE(message.find(n), std::string::npos) << n << "\n" << run.out;
    int kept = 0, written = 0;
    for (const auto& [rel, bytes] : good) {
      const fs::path p = dir / rel;
      if (!fs::is_regular_file(p)) continue;
      const std::string now = test::FileBytes(p);
      const Want want = c.want(rel);
      if (now == kEarlier) {
        ++kept;
      } else if (now == bytes) {
        ++written;
      } else {
        ADD_FAILURE() << rel << " is neither kept nor whole";
      }
      if (want == Want::Kept) {
        EXPECT_EQ(now, kEarlier) << rel;
      }
      if (want == Want::Written) {
        EXPECT_EQ(now, bytes) << rel;
      }
    }
    EXPECT_GT(written, 0);
    if (!c.damage) {
      EXPECT_GT(kept, 0);  // the disk filled up midway
    }
  }
}

namespace {

// Records of a record file, whole.
std::vector<std::string> Records(const fs::path& p, std::size_t len) {
  const std::string all = test::FileBytes(p);
  std::vector<std::string> out;
  for (std::size_t at = 0; at + len <= all.size(); at += len) out.push_back(all.substr(at, len));
  return out;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += s;
  return out;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

}  // namespace

// Races of unusual shape: predict tells nothing, exits 0 and writes each
// race under its own name with what it holds.
TEST(FaultRoad, RacesOfUnusualShapeKeepTheirPlaceInTheDayFiles) {
  const fs::path& good = GoodResultsWeek();
  auto goodFile = [&](const std::string& rel) { return test::FileBytes(good / rel); };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    std::function<void(const fs::path&)> check;
  } cases[] = {
      // Race 12 of the day comes back after every other race of the week:
      // the day keeps its own sums, so its rates and files are those of the
      // clean run.
      {"a meeting day that comes back later in the race list",
       [](const fs::path& d) {
         auto hr = Records(d / "HRTHISWEEKN.dat", 719);
         const auto last = std::find_if(hr.begin(), hr.end(), [](const std::string& r) {
           return jv::RaceId(r) == kDay + "12";
         });
         ASSERT_NE(last, hr.end());
         std::rotate(last, last + 1, hr.end());
         ASSERT_TRUE(WriteFileBytes(d / "HRTHISWEEKN.dat", Joined(hr)));
       },
       [&](const fs::path& d) {
         for (const char* tail : {"kaiteki.txt", "kaitekiPC.txt", "lupRCM.txt", "tekichu.txt", "lupRCMPC.txt",
                                  "tekichuPC.txt", "twiRCM.txt"})
           EXPECT_EQ(test::FileBytes(d / "TEKICHU" / (kDay + tail)), goodFile("TEKICHU/" + kDay + tail)) << tail;
         EXPECT_EQ(test::FileBytes(d / "lumio_wp/20261219-nakayama.txt"), goodFile("lumio_wp/20261219-nakayama.txt"));
       }},
      // The highest-numbered runner of race 01 has no extended records: the
      // race is still the race of its list entry, with its block, its hit
      // summary lines and its share of the rates.
      {"a race whose last runner lacks its extended file",
       [&](const fs::path& d) {
         const std::string file = test::FileBytes(good / "RACE" / (kRace01 + ".dat"));
         ASSERT_GE(file.size(), rk::kRaceKouzouLength);
         const std::string last = file.substr(file.size() - rk::kRaceKouzouLength);
         ASSERT_TRUE(fs::remove(d / "UMAGOTOEXTHISWEEKN" / (rk::GetSlot(last, rk::KettoNum, 0) + "EX.dat")));
       },
       [&](const fs::path& d) {
         const std::string lup = test::FileBytes(d / "TEKICHU" / (kDay + "lupRCM.txt"));
         EXPECT_EQ(Count(lup, "\"RC\""), Count(goodFile("TEKICHU/" + kDay + "lupRCM.txt"), "\"RC\""));
         EXPECT_EQ(ReadLines(d / "TEKICHU" / (kDay + "tekichu.txt")).size(), 2u + 4 * 12);
         EXPECT_EQ(ReadLines(d / "TEKICHU" / (kDay + "tekichuPC.txt")).size(),
                   ReadLines(good / "TEKICHU" / (kDay + "tekichuPC.txt")).size());
         EXPECT_EQ(Count(test::FileBytes(d / "SOKUDO/HR20261219.csv"), "\n"),
                   Count(goodFile("SOKUDO/HR20261219.csv"), "\n"));
       }},
      // Race 12 has no runner records: its purchase list is there and empty,
      // its page is its own, the WordPress file still ends in "Finish" and
      // the day document is closed.
      {"race 12 without runners",
       [](const fs::path& d) {
         auto se = Records(d / "SETHISWEEKNNEW.dat", 555);
         se.erase(std::remove_if(se.begin(), se.end(), [](const std::string& r) { return jv::RaceKey(r) == kDay.substr(0, 10) + "12"; }),
                  se.end());
         ASSERT_TRUE(WriteFileBytes(d / "SETHISWEEKNNEW.dat", Joined(se)));
         ASSERT_TRUE(WriteFileBytes(d / "TANSHO/261219中山12R.csv", "stale\r\n"));
         ASSERT_TRUE(WriteFileBytes(d / "lumio_yosou/20261219_nakayama_r12.txt", "stale\r\n"));
       },
       [&](const fs::path& d) {
         EXPECT_EQ(test::FileBytes(d / "TANSHO/261219中山12R.csv"), "");
         const std::string page = test::FileBytes(d / "lumio_yosou/20261219_nakayama_r12.txt");
         EXPECT_NE(page.find("<title>"), std::string::npos);
         EXPECT_EQ(Count(page, "<td>1</td>"), 0u);
         const std::string wp = test::FileBytes(d / "lumio_wp/20261219-nakayama.txt");
         EXPECT_EQ(wp.substr(wp.size() - 8), "Finish\r\n");
         EXPECT_EQ(Count(wp, "<!-- wp:heading -->"), 11u);
         const std::string doc = test::FileBytes(d / "lumio_wp/20261219_nakayama_pdf.txt");
         EXPECT_EQ(doc.substr(doc.size() - 9), "</html>\r\n");
         EXPECT_EQ(Count(test::FileBytes(d / "TEKICHU" / (kDay + "lupRCM.txt")), "\"RC\""), 11u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataDir dir;
    CopyForPredict(dir.Path());
    c.damage(dir.Path());
    const PredictRun run = Predict(dir.Path());
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.Message(), "");
    EXPECT_NE(run.out.find("予想･結果終了"), std::string::npos) << run.out;
    c.check(dir.Path());
  }
}
