#include "reports/luppc.h"

#include <gtest/gtest.h>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "reports/tests/pcfixture.h"

using namespace m8;
using m8::test::PcRace;

namespace {

std::vector<std::vector<std::string>> FileLines(const std::filesystem::path& p) {
  std::vector<std::vector<std::string>> out;
  for (const auto& line : ReadLines(p)) {
    auto items = ItemReader(line + "\r\n").All();
    for (auto& i : items) i = ToUtf8(i);
    out.push_back(items);
  }
  return out;
}

struct Folder {
  test::TempDataDir dir;
  Folder() { std::filesystem::create_directory(dir / "TEKICHU"); }
  std::filesystem::path File(const std::string& day, const char* name) const { return dir / "TEKICHU" / (day + name); }
};

const std::string kDay = "20240812050308";

// Race 05 of twelve: P1 horse 5 wins, P6 horse 3 second, wide spread.
PcRace WinnerRace() {
  PcRace f(12, {5, 8, 1, 2, 4, 3, 6, 7, 9, 10, 11, 12}, "12", "35");
  f.st.KakuteiFlag = 1;
  f.Finish({{1, "01"}, {6, "02"}, {9, "03"}});
  return f;
}

}  // namespace

TEST(LupPcFiles, ResultsModeBlockAndHitSummaryOfOneRace) {
  Folder folder;
  PcRace f = WinnerRace();
  WriteLupPcFiles(f.st);
  test::WriteDayFiles(f.st);

  const auto tekichu = FileLines(folder.File(kDay, "tekichuPC.txt"));
  ASSERT_EQ(tekichu.size(), 5u);
  EXPECT_EQ(tekichu[0], (std::vector<std::string>{"2024年", "08月", "12日", "3回", "", "8日目"}));
  EXPECT_EQ(tekichu[1], (std::vector<std::string>{" R番号", "単勝1", "複勝1", "単勝2", "複勝2", "馬連F", "馬連B",
                                                  "馬単F", "  3連複B", "  3連単12", "  3連単23", "  3連単13"}));
  EXPECT_EQ(tekichu[2],
            (std::vector<std::string>{"05R点数  ", "1", "1", "1", "1", "12", "10", "15", "10", "36", "30", "30"}));
  EXPECT_EQ(tekichu[3],
            (std::vector<std::string>{"  的中目", "05", "05", "", "", " 3- 5", "", " 5→ 3", "", "", "", ""}));
  EXPECT_EQ(tekichu[4], (std::vector<std::string>{"  配当", "310", "150", "", "", "1230", "", "2460", "", "", "", ""}));
  // The points line carries its counts as bare numbers.
  EXPECT_NE(test::FileBytes(folder.File(kDay, "tekichuPC.txt")).find(",12,10,15,10,36,30,30\r\n"), std::string::npos);

  const auto lup = FileLines(folder.File(kDay, "lupRCMPC.txt"));
  ASSERT_EQ(lup.size(), 2u + 2 + 12 + 15);
  EXPECT_EQ(lup[0], (std::vector<std::string>{"DY", "1", "20240812"}));
  EXPECT_EQ(lup[1], (std::vector<std::string>{"PL", "1", "3", "", "8", "11"}));
  EXPECT_EQ(lup[2].size(), 13u);
  EXPECT_EQ(lup[2].back(), "");
  EXPECT_EQ(lup[3].size(), 14u);
  EXPECT_EQ(lup[3][9], "馬名　　　　　　　");
  // Runners in predicted order: position 1 is horse 5.
  EXPECT_EQ(lup[4], (std::vector<std::string>{"HS", "1", "3", " 5", " 1", " 5", "  ", "牡", " 4", "ウマ05     ", "55.0",
                                              "騎手K0", "1.34.5", "1.35.0 "}));
  for (int i = 4; i < 16; ++i) EXPECT_EQ(lup[static_cast<std::size_t>(i)][1], std::to_string(i - 3));
  EXPECT_EQ(lup[16][0], "TF1");
  EXPECT_EQ(lup.back()[0], "SBX");
  EXPECT_FALSE(FileExists(folder.File(kDay, "lupPC.txt")));
}

TEST(LupPcFiles, DayFilesAcrossRacesAndModes) {
  Folder folder;
  PcRace f = WinnerRace();
  WriteLupPcFiles(f.st);
  test::WriteDayFiles(f.st);
  // Second race of the day: appended without head lines.
  f.SetRaceId("2024081205030806");
  f.Finish({{1, "01"}, {6, "02"}, {9, "03"}});
  WriteLupPcFiles(f.st);
  test::WriteDayFiles(f.st);
  // Another meeting day, then the first day again: its files keep growing.
  f.SetRaceId("2024081208020406");
  WriteLupPcFiles(f.st);
  test::WriteDayFiles(f.st);
  f.SetRaceId("2024081205030807");
  f.Finish({{1, "01"}, {6, "02"}, {9, "03"}});
  WriteLupPcFiles(f.st);
  test::WriteDayFiles(f.st);

  const auto lup = FileLines(folder.File(kDay, "lupRCMPC.txt"));
  EXPECT_EQ(lup.size(), 2u + 3 * (2 + 12 + 15));
  const auto tekichu = FileLines(folder.File(kDay, "tekichuPC.txt"));
  ASSERT_EQ(tekichu.size(), 2u + 3 * 3);
  EXPECT_EQ(tekichu[8][0], "07R点数  ");
  // Three winning races of the day (the other day's payout record is empty).
  EXPECT_EQ(f.st.TekichuPc.columns[0].hits, 3);
  EXPECT_EQ(FileLines(folder.File("20240812080204", "tekichuPC.txt")).size(), 2u + 3);

  // A key that is no digits never becomes a file name.
  f.SetRaceId("2024081205x30808");
  WriteLupPcFiles(f.st);
  test::WriteDayFiles(f.st);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.dir / "TEKICHU"), {}), 4);

  // Prediction mode writes lupPC.txt only.
  PcRace p = WinnerRace();
  p.st.KakuteiFlag = 0;
  WriteLupPcFiles(p.st);
  test::WriteDayFiles(p.st);
  const auto pred = FileLines(folder.File(kDay, "lupPC.txt"));
  ASSERT_EQ(pred.size(), 2u + 2 + 12 + 15);
  EXPECT_EQ(pred[2].size(), 12u);
  EXPECT_EQ(pred[3].size(), 11u);
  EXPECT_EQ(pred[4].size(), 11u);
}

TEST(LupPcFiles, RacesThatAreNotEvaluated) {
  Folder folder;
  // The payout record of another race: a full block, no summary lines.
  PcRace other = WinnerRace();
  other.st.RacePayoutBuffer = other.Payout("06");
  WriteLupPcFiles(other.st);
  test::WriteDayFiles(other.st);
  EXPECT_EQ(FileLines(folder.File(kDay, "lupRCMPC.txt")).size(), 2u + 2 + 12 + 15);
  EXPECT_EQ(FileLines(folder.File(kDay, "tekichuPC.txt")).size(), 2u);
  EXPECT_EQ(other.st.TekichuPc.columns[4].dayPoints, 0);

  // Registered as four but only three ranked: runner lines, nothing else.
  PcRace small(3, {}, "04", "20");
  small.st.KakuteiFlag = 1;
  small.st.Exporters = other.st.Exporters;
  small.Finish({{1, "01"}, {2, "02"}, {3, "03"}});
  WriteLupPcFiles(small.st);
  test::WriteDayFiles(small.st);
  EXPECT_EQ(FileLines(folder.File(kDay, "lupRCMPC.txt")).size(), 2u + 2 + 12 + 15 + 2 + 3);
  EXPECT_EQ(FileLines(folder.File(kDay, "tekichuPC.txt")).size(), 2u);
  for (const auto& c : small.st.TekichuPc.columns) {
    EXPECT_EQ(c.hits, 0);
    EXPECT_EQ(c.dayPoints, 0);
  }
}

TEST(LupPcFiles, AFailureEndsOnlyThisRaceOfThisWriter) {
  Folder folder;
  PcRace f = WinnerRace();
  // A runner entry is missing: the block stops at that runner's line.
  f.st.Runners.RunnerBamei.resize(8);
  WriteLupPcFiles(f.st);
  test::WriteDayFiles(f.st);
  auto lup = FileLines(folder.File(kDay, "lupRCMPC.txt"));
  ASSERT_FALSE(lup.empty());
  EXPECT_EQ(lup.back()[0], "HS");
  EXPECT_LT(lup.size(), 2u + 2 + 12);
  EXPECT_EQ(FileLines(folder.File(kDay, "tekichuPC.txt")).size(), 2u);
  // The next race of the day is written whole.
  PcRace next = WinnerRace();
  next.st.Exporters = f.st.Exporters;
  next.SetRaceId("2024081205030806");
  next.Finish({{1, "01"}, {6, "02"}, {9, "03"}});
  WriteLupPcFiles(next.st);
  test::WriteDayFiles(next.st);
  EXPECT_EQ(FileLines(folder.File(kDay, "tekichuPC.txt")).size(), 2u + 3);
  // Without its folder the writer writes nothing and the run goes on.
  std::filesystem::remove_all(folder.dir / "TEKICHU");
  PcRace lost = WinnerRace();
  WriteLupPcFiles(lost.st);
  test::WriteDayFiles(lost.st);
  EXPECT_FALSE(FileExists(folder.File(kDay, "lupRCMPC.txt")));
  EXPECT_NE(lost.st.Failures.Text("").find("lupRCMPC.txt"), std::string::npos);
}
