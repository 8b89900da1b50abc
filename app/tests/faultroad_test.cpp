// The weekly road on copies of the sample week with one damage each: a file
// cut short, missing, a folder or a FIFO in its place, writes that fail as
// on a full disk. Every step ends without a crash, tells the damage in a
// message naming the file, exits 1 from the steps runner, and leaves the
// earlier outputs it could not replace as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <sstream>

#include "app/stepsrunner.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"
#include "prediction/racekouzou.h"
#include "sample/samplecodes.h"

using namespace m8;
namespace fs = std::filesystem;

namespace {

// The sample week taken once through the whole road, odds included.
const fs::path& GoodWeek() {
  static test::TempDataDir* dir = [] {
    auto* d = new test::TempDataDir;
    jv::SampleOptions opt;
    EXPECT_TRUE(jv::WriteSampleWeek(d->Path(), opt, nullptr));
    EXPECT_TRUE(WriteSampleCodeTable(d->Path()));
    EXPECT_TRUE(ex::WriteSampleModel(d->Path()));
    std::ostringstream o, e;
    EXPECT_EQ(RunSteps({d->Path().string(), "download", "odds-download", "structure", "previous-day-fix",
                        "extended", "odds-set", "predict"},
                       o, e),
              0)
        << o.str();
    return d;
  }();
  return dir->Path();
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
