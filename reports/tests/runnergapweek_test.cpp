// A horse number without a runner: the sample week with one runner taken out
// of the middle of a race's field before the prediction run, so that its
// runner structure file keeps an empty record at that horse number. Every
// text file of the run must be free of zero bytes, and the empty slot's
// lines must hold blanks where a runner's texts stand.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/stepsrunner.h"
#include "app/tests/sampleweekroad.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/codetable.h"
#include "prediction/racekouzou.h"
#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

using namespace m8;

namespace {

constexpr const char* kGapHorse = "05";

struct GapWeek : test::SampleWeekRoad {
  std::string raceId;  // the race with the gap
  int runners = 0;     // records of its runner structure file

  explicit GapWeek(bool results) : SampleWeekRoad(results, false) {
    // The first race of the week that is neither cancelled nor has a
    // scratched runner loses its horse 5.
    for (const auto& id : info.raceIds)
      if (id != info.cancelledRaceId && id != info.scratchedRaceId) {
        raceId = id;
        break;
      }
    const auto se = dir / "SETHISWEEKNNEW.dat";
    const std::string bytes = test::FileBytes(se);
    std::string kept;
    int dropped = 0;
    for (std::size_t at = 0; at + jv::kSELength <= bytes.size(); at += jv::kSELength) {
      const std::string_view rec(bytes.data() + at, jv::kSELength);
      if (jv::RaceId(rec) == raceId && jv::Get(rec, jv::se::Umaban) == kGapHorse)
        ++dropped;
      else
        kept += rec;
    }
    EXPECT_GE(dropped, 1);
    EXPECT_TRUE(WriteFileBytes(se, kept));

    std::ostringstream o, e;
    EXPECT_EQ(RunSteps({dir.Path().string(), "predict"}, o, e), 0) << e.str();
    runners = static_cast<int>(test::FileBytes(dir / "RACE" / (RaceKey() + ".dat")).size() / rk::kRaceKouzouLength);
  }

  std::string RaceKey() const { return raceId.substr(0, 10) + raceId.substr(14, 2); }
  std::string DayKey() const { return raceId.substr(0, 14); }
  std::string Date() const { return raceId.substr(0, 8); }
  std::string Venue() const {
    CodeTable codes;
    codes.LoadFile(dir / "JRACODE" / "CodeTable.csv");
    return codes.Lookup("2001", raceId.substr(8, 2), 6);
  }
  int RaceNo() const { return std::stoi(raceId.substr(14, 2)); }
  // The empty slot has no speed: it is ranked last.
  std::string Rank() const { return (runners < 10 ? " " : "") + std::to_string(runners); }

  std::vector<std::string> Utf8Lines(const std::filesystem::path& rel) const {
    std::vector<std::string> out;
    for (const auto& l : ReadLines(dir / rel)) out.push_back(ToUtf8(l));
    return out;
  }
};

GapWeek& Week(bool results) {
  static GapWeek prediction(false), afterRaces(true);
  return results ? afterRaces : prediction;
}

// Quoted items joined as the day reports write them.
std::string Quoted(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "\"" : ",\"") + i + "\"";
  return out;
}

const std::string kName(9, ' '), kFour(4, ' '), kTwo(2, ' ');

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& head) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind(head, 0) == 0) out.push_back(l);
  return out;
}

}  // namespace

TEST(RunnerGapWeek, NoZeroByteInAnyTextFileOfTheRun) {
  for (bool results : {false, true}) {
    SCOPED_TRACE(results ? "results" : "prediction");
    const GapWeek& w = Week(results);
    ASSERT_GE(w.runners, 6);
    // Inputs and binary records are not text: the week's JV-Data, the model,
    // the runner structure and extended records.
    const std::set<std::string> binary = {"JVDATA", "OPTION1N", "RACE", "UMAGOTOTHISWEEKN", "UMAGOTOEXTHISWEEKN"};
    int scanned = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(w.dir.Path());
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && binary.count(it->path().filename().string())) {
        it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file()) continue;
      ++scanned;
      EXPECT_EQ(test::FileBytes(it->path()).find('\0'), std::string::npos) << it->path();
    }
    EXPECT_GT(scanned, 100);
  }
}

TEST(RunnerGapWeek, DayReportLinesOfTheEmptySlot) {
  for (bool results : {false, true}) {
    SCOPED_TRACE(results ? "results" : "prediction");
    const GapWeek& w = Week(results);
    const std::string n = std::to_string(w.runners), rank = w.Rank();
    const std::string tail = results ? "RCM" : "";
    // Tag, list number, frame, horse, rank, [popularity, arrival], sex, age,
    // name, burden, jockey, ...
    std::vector<std::string> lead = {"HS", n, " ", " 5", rank};
    if (results) lead.insert(lead.end(), {kTwo, kTwo});
    lead.insert(lead.end(), {"", kTwo, kName, kFour, kFour});
    auto with = [&](std::vector<std::string> more) {
      std::vector<std::string> l = lead;
      l.insert(l.end(), more.begin(), more.end());
      return Quoted(l);
    };
    const std::string lup = results ? with({kFour, "", kFour, "0.", ""}) : with({"   ", "", "0."});
    const std::string pc = results ? with({"", kFour}) : with({""});
    // The race card lists by horse number and shows grades and paces.
    std::vector<std::string> card = {"HS", "5", " ", " 5", rank};
    if (results) card.push_back(kTwo);
    card.insert(card.end(), {"", kTwo, kName, kFour, "F", "F", "F", "F", kFour, ""});
    if (results) card.push_back(kFour);
    card.push_back(" 0");
    if (results) card.push_back(" 0");

    // Each report's runner lines that start with the slot's list number and
    // a blank frame: the slot's line alone.
    const struct {
      std::string file;
      std::string head;
      std::string line;
    } cases[] = {
        {"TEKICHU/" + w.DayKey() + "lup" + tail + ".txt", Quoted({"HS", n, " "}), lup},
        {"TEKICHU/" + w.DayKey() + "twi" + tail + ".txt", Quoted({"HS", n, " "}), lup},
        {"TEKICHU/" + w.DayKey() + "lup" + tail + "PC.txt", Quoted({"HS", n, " "}), pc},
        {"SHUTSUBAHYO/" + w.DayKey() + "mmk" + tail + ".txt", Quoted({"HS", "5", " "}), Quoted(card)},
    };
    for (const auto& c : cases)
      EXPECT_EQ(LinesStartingWith(w.Utf8Lines(c.file), c.head), std::vector<std::string>{c.line}) << c.file;

    // The runner sort files of the race: the slot's line.
    const std::string sortLine = "5," + Quoted({" ", " 5", rank, "", kTwo, kName, kFour, "F", "F", "F", "F", kFour, "", " 0"});
    const std::string lupSortLine = "5," + Quoted({" ", " 5", rank, "", kTwo, kName, kFour, kFour, kFour, "", "0."});
    EXPECT_EQ(LinesStartingWith(w.Utf8Lines("KAIME/" + w.RaceKey() + "SORT.dat"), "5,"),
              std::vector<std::string>{sortLine});
    EXPECT_EQ(LinesStartingWith(w.Utf8Lines("KAIME/" + w.RaceKey() + "LUPSORT.dat"), "5,"),
              std::vector<std::string>{lupSortLine});
  }
}

TEST(RunnerGapWeek, WebRowsOfTheEmptySlot) {
  const GapWeek& w = Week(true);
  const std::string venue = w.Venue();
  ASSERT_FALSE(venue.empty());
  const std::string rank = std::to_string(w.runners);
  // Frame, horse, rank, name, sex and age, burden, jockey, trainer.
  const std::vector<std::string> rows = {
      "   <td class=\"\"><b></b></td>", "   <td>5</td>",       "   <td>" + rank + "</td>",
      "   <td>" + kName + "</td>",     "   <td>" + kTwo + "</td>", "   <td>" + kFour + "kg</td>",
      "   <td>" + kFour + "</td>",      "   <td>" + kFour + "</td>"};
  for (const std::string& rel :
       {"lumio_yosou/" + w.Date() + "_" + venue + "_r" + std::to_string(w.RaceNo()) + ".txt",
        "lumio_wp/" + w.Date() + "_" + venue + "_pdf.txt"}) {
    const auto lines = ReadLines(w.dir / rel);
    std::vector<std::vector<std::string>> found;
    for (std::size_t i = 0; i + rows.size() <= lines.size(); ++i)
      if (lines[i] == rows[0]) found.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                                                  lines.begin() + static_cast<std::ptrdiff_t>(i + rows.size()));
    EXPECT_EQ(found, std::vector<std::vector<std::string>>{rows}) << rel;
  }
  std::vector<std::string> wp;
  for (const auto& l : w.Utf8Lines("lumio_wp/" + w.Date() + "-" + venue + ".txt"))
    if (l.rfind("<tr><td><strong> </strong>", 0) == 0) wp.push_back(l);
  EXPECT_EQ(wp, std::vector<std::string>{"<tr><td><strong> </strong></td><td>5</td><td>" + rank + "</td><td>" + kName +
                                         "</td><td>" + kTwo + "</td><td>" + kFour + "kg</td><td>" + kFour +
                                         "</td><td>" + kFour + "</td></tr>"});
}
