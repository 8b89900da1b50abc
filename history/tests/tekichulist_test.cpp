/*
 * Tests the hit list that TekichuListForm::Load builds. The load reads the stored lupRCM report of
 * each enumerated day, writes every hit line and any payout lines to the list file, and fills a
 * grid of long shots. RaceItems and ListLine assemble the expected list lines item by item.
 * Further tests cover an empty folder, button presses during a load, a failed write, and reports
 * that vanish or cannot be read. Each failure is told in one message, and the other days are still
 * listed.
 */
#include "history/tekichulist.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "history/kakoseiseki.h"
#include "history/tests/fixtures.h"

using namespace m8;
using namespace m8::hist;
using namespace m8::hist::test;

namespace {

// Gives venue codes 04 and 01 their names, so the venue item reads 新潟 or 札幌.
void CodeTableFile(const m8::test::TempDataDir& dir) {
  Write(dir / "JRACODE/CodeTable.csv", Line({"2001", "04", "Niigata", "Nii", "新潟", "", "", ""}) +
                                           Line({"2001", "01", "Sapporo", "Sap", "札幌", "", "", ""}));
}

// The hit line items 1-15 of a race of 20240804 at racecourse 04.
std::vector<std::string> RaceItems(int rn, const std::string& name, const std::string& distance) {
  // Race numbers are zero-padded to two digits, so race 1 becomes 01R.
  const std::string two = (rn < 10 ? "0" : "") + std::to_string(rn);
  return {"2024年", "08月", "04日", "新潟", "02回", "04日", two + "R", name, name, "３歳以上１勝クラス", "G3",
          "芝", distance, "SD", "晴良"};
}

// Takes the items by value so the extra items can be appended without touching the caller's
// vector.
std::string ListLine(std::vector<std::string> items, std::initializer_list<std::string> more) {
  for (const auto& m : more) items.push_back(m);
  return Line(items);
}

}  // namespace

TEST(TekichuList, WritesEveryHitAndListsTheLongShots) {
  m8::test::TempDataDir dir;
  CodeTableFile(dir);
  // Racecourse 04: race 1 hits 馬連 and ３連単 and has its payout lines;
  // race 2 hits 馬連 but has no payout record; race 3 has payout lines but
  // no 馬連 hit, so none of its payout lines is taken.
  std::string a = RcLine(1, "1600", "新潟日報賞") + RrLine() + HsLine(1, 1, 1, "1.34.56") + Q1Line();
  a += AtLine(1, 1, "本線1点目 的中", " 1- 2", "10000");
  a += AtLine(7, 7, "伏兵85点目 第1順的中", " 1→ 2→ 3", "123450");
  // Payout lines of kinds 1 to 5; only kinds 1 to 3 (単勝, 複勝, 枠連) appear in the expected list.
  a += KkLine(1, " 1", "300") + KkLine(2, " 1", "120") + KkLine(3, "1-2", "800") + KkLine(4, " 1- 2", "10000") +
       KkLine(5, " 1- 2", "900");
  a += RcLine(2, "1200", "未勝利") + RrLine() + Q1Line() + AtLine(1, 1, "本線2点目 的中", " 3- 4", "10001");
  a += RcLine(3, "1400", "特別") + RrLine() + Q1Line() + AtLine(1, 2, "本線3点目 的中", " 5- 6", "400") +
       KkLine(1, " 5", "200");
  Write(dir / "TEKICHU/20240804040204lupRCM.txt", a);
  // Racecourse 01 of the same date comes first.
  Write(dir / "TEKICHU/20240804010102lupRCM.txt",
        RcLine(11, "2000", "札幌記念") + RrLine() + Q1Line() + AtLine(1, 6, "準本線9点目 的中", " 1- 2- 3", "25000"));
  // A 2029 report lies outside the enumerated years and is not listed.
  Write(dir / "TEKICHU/20290804010102lupRCM.txt",
        RcLine(1, "2000", "未来") + AtLine(1, 6, "本線1点目 的中", " 1- 2- 3", "99999"));
  // The earlier list is replaced, not appended to.
  Write(dir / "TEKICHU/ATARILIST.txt", "old");

  for (int run = 0; run < 2; ++run) {  // reopening starts over
    m8::test::RecordingHost host;
    TekichuListForm form;
    form.Load(host);
    const auto sapporo = ListLine(
        {"2024年", "08月", "04日", "札幌", "01回", "02日", "11R", "札幌記念", "札幌記念", "３歳以上１勝クラス", "G3", "芝",
         "2000", "SD", "晴良"},
        {"３連複", "準本線9点目 的中", " 1- 2- 3", "25000"});
    const auto r1 = RaceItems(1, "新潟日報賞", "1600");
    const auto umaren = ListLine(r1, {"馬連", "本線1点目 的中", " 1- 2", "10000"});
    const auto sanrentan = ListLine(r1, {"３連単", "伏兵85点目 第1順的中", " 1→ 2→ 3", "123450"});
    // Each taken payout line repeats race 1's last hit line, the ３連単 one, and then adds the payout
    // kind, combination and amount.
    auto withPay = [&](const char* kind, const char* c, const char* p) {
      return ListLine(r1, {"３連単", "伏兵85点目 第1順的中", " 1→ 2→ 3", "123450", kind, c, p});
    };
    const auto r2 = ListLine(RaceItems(2, "未勝利", "1200"), {"馬連", "本線2点目 的中", " 3- 4", "10001"});
    const auto r3 = ListLine(RaceItems(3, "特別", "1400"), {"ワイド1", "本線3点目 的中", " 5- 6", "400"});
    // Venue 01 comes before venue 04 on the same date, then the races follow in order; race 2 adds
    // no payout lines, and race 3 adds its hit only.
    EXPECT_EQ(m8::test::FileBytes(dir / kAtariListFile),
              sapporo + umaren + sanrentan + withPay("単勝", " 1", "300") + withPay("複勝", " 1", "120") +
                  withPay("枠連", "1-2", "800") + r2 + r3);

    const LongshotGrid& g = form.Grid();
    // Three long shots, paying 25000, 123450 and 10001: a payout must exceed 10000.
    ASSERT_EQ(form.LongshotCount(), 3);
    EXPECT_EQ(g.Text(0, 0), "年  本数");
    // Row 1 starts with the year and a count for that year.
    EXPECT_EQ(g.Text(1, 0), " 2024年 1");
    EXPECT_EQ(g.Text(1, 3), "札幌");
    EXPECT_EQ(g.Text(1, 8), "３連複");
    // The combination gets one extra leading space in the grid.
    EXPECT_EQ(g.Text(1, 11), "  1- 2- 3");
    EXPECT_EQ(g.Text(1, 19), "1");
    // Rows follow the list's order, not payout size: 123450 comes before 10001.
    EXPECT_EQ(g.Text(2, 9), "123450");
    EXPECT_EQ(g.Text(3, 9), "10001");  // 10000 itself is no long shot
    EXPECT_EQ(g.Text(3, 6), "02R");
    EXPECT_EQ(g.Text(4, 0), "");
    // The grid keeps 5000 rows however many long shots there are.
    EXPECT_EQ(g.Rows(), 5000);
    EXPECT_EQ(g.ColWidth(7), 2200);
    // The load ends with the progress text of the oldest enumerated date.
    EXPECT_EQ(host.log.back(), "Text6: 2024年01月01日検索中");
  }
}

TEST(TekichuList, NoStoredReportGivesAnEmptyList) {
  m8::test::TempDataDir dir;
  std::filesystem::create_directories(dir / "TEKICHU");
  m8::test::RecordingHost host;
  TekichuListForm form;
  form.Load(host);
  // The list file is written even when it is empty.
  EXPECT_TRUE(FileExists(dir / kAtariListFile));
  EXPECT_EQ(m8::test::FileBytes(dir / kAtariListFile), "");
  EXPECT_EQ(form.LongshotCount(), 0);
  EXPECT_EQ(form.Grid().Text(1, 0), "");
}

namespace {

// A host that presses the history buttons again while a load writes its
// progress texts.
class PressAgainHost : public m8::test::RecordingHost {
 public:
  // Forwards the text first so the log still records it, then presses both buttons.
  void SetStatus(StatusBox box, const std::string& text) override {
    m8::test::RecordingHost::SetStatus(box, text);
    // The first press comes during the list's load, the second during the
    // load of the view that the first press opened.
    if (text == "2026年06月07日検索中" && presses < 2) {
      ++presses;
      OpenTekichuListForm(*this);
      OpenKakoSeisekiForm(*this);
    }
  }
  int presses = 0;
};

}  // namespace

TEST(TekichuList, APressDuringALoadNeverStartsASecondLoad) {
  m8::test::TempDataDir dir;
  Write(dir / "TEKICHU/20260607050301lupRCM.txt",
        RcLine(1, "1600") + RrLine() + Q1Line() + AtLine(1, 1, "本線1点目 的中", " 1- 2", "560"));
  PressAgainHost host;
  OpenTekichuListForm(host);
  // Each form loaded once; the presses during its own load were ignored.
  ASSERT_EQ(host.forms.size(), 2u);
  EXPECT_EQ(host.forms[0]->FormName(), "KakoSeisekiQX");
  EXPECT_EQ(host.forms[1]->FormName(), "TekichuListQX");
  // The list's own load still ran to its end and wrote its hit.
  EXPECT_NE(m8::test::FileBytes(dir / kAtariListFile).find("560"), std::string::npos);
}

TEST(TekichuList, AFailedWriteKeepsTheEarlierListAndIsTold) {
  m8::test::TempDataDir dir;
  CodeTableFile(dir);
  Write(dir / "TEKICHU/20240804040204lupRCM.txt",
        RcLine(1, "1600") + RrLine() + Q1Line() + AtLine(1, 7, "伏兵85点目 第1順的中", " 1→ 2→ 3", "123450"));
  Write(dir / kAtariListFile, "old\r\n");
  const auto target = dir / kAtariListFile;
  m8::test::RecordingHost host;
  TekichuListForm form;
  // The hook fails only writes to the list file, with ENOSPC, and is cleared right after the load
  // so later writes go through.
  SetWriteFaultForTests([&](const std::filesystem::path& p) { return p == target ? ENOSPC : 0; });
  form.Load(host);
  SetWriteFaultForTests({});
  EXPECT_EQ(m8::test::FileBytes(target), "old\r\n");
  // The grid is filled from the reports even though the list file kept its old bytes.
  EXPECT_EQ(form.LongshotCount(), 1);  // the list is still shown
  EXPECT_EQ(host.Failures(), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  // The message gives the path and the system's text for the error.
  EXPECT_NE(host.messages[0].find(target.string() + ": 書き込めません（" + std::strerror(ENOSPC) + "）"),
            std::string::npos)
      << host.messages[0];

  // A report that cannot be read is told too; the other days are listed.
  std::filesystem::create_directories(dir / "TEKICHU/20240803040203lupRCM.txt");
  m8::test::RecordingHost again;
  TekichuListForm second;
  second.Load(again);
  EXPECT_EQ(second.LongshotCount(), 1);
  // This second load runs without a fault, so the list is written again.
  EXPECT_NE(m8::test::FileBytes(target).find("123450"), std::string::npos);
  ASSERT_EQ(again.messages.size(), 1u);
  EXPECT_NE(again.messages[0].find("20240803040203lupRCM.txt"), std::string::npos) << again.messages[0];
}

TEST(TekichuList, AListedReportGoneBeforeItsReadIsToldAndTheOtherDaysAreListed) {
  // Two ways a listed report can be gone: a symbolic link to a missing target, or a probe that
  // claims a key whose file never existed.
  for (const bool dangling : {true, false}) {
    SCOPED_TRACE(dangling ? "dangling link" : "removed after the listing");
    m8::test::TempDataDir dir;
    CodeTableFile(dir);
    Write(dir / "TEKICHU/20240804040204lupRCM.txt",
          RcLine(1, "1600") + RrLine() + Q1Line() + AtLine(1, 7, "伏兵85点目 第1順的中", " 1→ 2→ 3", "123450"));
    const auto gone = dir / "TEKICHU/20240803040203lupRCM.txt";
    m8::test::RecordingHost host;
    TekichuListForm form;
    if (dangling) {
      std::filesystem::create_symlink(dir / "TEKICHU/nowhere.txt", gone);
      form.Load(host);
    } else {
      // The probe answers yes to both keys, so the second is looked up even though no file is
      // stored for it.
      form.Load(host, [](std::string_view key) { return key == "20240804040204" || key == "20240803040203"; });
    }
    EXPECT_EQ(form.LongshotCount(), 1);
    EXPECT_NE(m8::test::FileBytes(dir / kAtariListFile).find("123450"), std::string::npos);
    // Exactly one failure is counted, and the day that could be read is still listed.
    EXPECT_EQ(host.Failures(), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(gone.string() + ": "), std::string::npos) << host.messages[0];
  }
}
