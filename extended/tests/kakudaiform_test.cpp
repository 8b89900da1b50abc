/*
 * Tests the extended-record form end to end on a temporary data folder. Fixtures write this week's
 * run, race, pedigree and horse-list files plus a minimal factor model.
 * KakudaiForm::RunKakudaiKeisan then builds each horse's extended file, estimates it, and rewrites
 * the weekly jockey-horse and mare subsets from their masters. The form reports its state through
 * text3 and onChange and yields to the host while it works. Further tests cover an empty horse
 * list, a week of 4100 horses, the subset extractor and progress helper on their own, and the
 * guard that stops a second step from starting inside a running one.
 */
#include "extended/kakudaiform.h"

#include <gtest/gtest.h>

#include "common/datapath.h"
#include "common/testing/testsupport.h"
#include "extended/kakudai.h"
#include "extended/stats.h"
#include "extended/tests/builder_fixtures.h"
#include "extended/weeklist.h"

namespace m8::ex {
namespace {

using namespace fixtures;

// Field text as an owned string, so it can be compared against literals.
std::string F(std::string_view rec, Fld f) { return std::string(Get(rec, f)); }

// A one-category model of a surface: factor 1 "2024", nothing else.
void WriteModel(const std::string& word, bool withPaceAndAgari) {
  auto dir = DataFile("OPTION1N");
  std::filesystem::create_directories(dir);
  std::string total = "1";
  for (int i = 2; i <= 30; ++i) total += "\r\n0";
  WriteFileBytes(dir / ("QA1" + word + "TotalData201901N2025.dat"), total + "\r\n");
  WriteFileBytes(dir / (word + "ItemCategory201901N2025.dat"), "\"2024     \"\r\n");
  WriteFileBytes(dir / (word + "ItemCategoryCount201901N2025.dat"), "12\r\n");
  if (withPaceAndAgari) {
    WriteFileBytes(dir / ("QA1" + word + "AgariWeightData201901N2025.dat"), "61.5\r\n");
    WriteFileBytes(dir / ("QA1" + word + "PaceWeightData201901N2025.dat"), "58.25\r\n");
  }
  WriteFileBytes(dir / ("QA1" + word + "SohaWeightData201901N2025.dat"), "60.75\r\n");
}

// A jockey-horse stats record filled with one character, keyed by the id in its first bytes and
// ended by CR LF at offsets 226 and 227. The fill lets a test tell apart records that share a key.
std::string KyosobaRecord(const std::string& key, char fill) {
  std::string r(kKyosobaStatsLength, fill);
  r.replace(0, key.size(), key);
  r[226] = '\r';
  r[227] = '\n';
  return r;
}

class KakudaiFormTest : public ::testing::Test {
 protected:
  // Both output folders exist before each test, so a test can place a stale file in
  // UMAGOTOEXTHISWEEKN first.
  void SetUp() override {
    std::filesystem::create_directories(DataFile("UMAGOTOEXTHISWEEKN"));
    std::filesystem::create_directories(DataFile("OPTION1N"));
  }
  test::TempDataDir dir;
  test::RecordingHost host;
};

TEST_F(KakudaiFormTest, CalculationBuildsAndEstimatesEveryHorseAndReportsTheOnesItCannot) {
  // One horse with turf runs, one whose only run is at track 51, a hurdle code (50 to 59), and one
  // with no run file at all.
  const std::string turf = "2019100001", hurdle = "2019100002", noRuns = "2019100003";
  SeRun a1, a2;
  a1.ketto = a2.ketto = turf;
  a1.monthDay = "0105";
  a1.makeDate = "20240105";
  a2.monthDay = "0106";
  a2.makeDate = "20240106";
  SeRun h;
  h.ketto = hurdle;
  h.raceNum = "05";
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (turf + ".dat"), {Se(a1), Se(a2)});
  WriteAll(DataFile("UMAGOTOTHISWEEKN") / (hurdle + ".dat"), {Se(h)});
  RaRace r1, r2, rh;
  r1.monthDay = "0105";
  rh.raceNum = "05";
  rh.track = "51";
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(r1), Ra(r2), Ra(rh)});
  WriteAll(DataFile("UMTHISWEEKNNEW.dat"), {Um(turf, "2000100009"), Um(hurdle, "2000100008")});
  // Besides the three horses the list holds "12345", which the form rejects and reports in quotes.
  WriteList(DataFile("KETTONUMTHISWEEKN.dat"), {turf, "12345", hurdle, noRuns});
  WriteList(DataFile("HAHAHANNUMTHISWEEKN.dat"), {"2000100008", "2000100009"});
  // Turf and dirt models only, so the hurdle horse cannot be estimated and ends in failedHorses.
  WriteModel("Siba", true);
  WriteModel("Dirt", true);  // no hurdle model installed

  // Masters and a longer subset left from an earlier week.
  WriteAll(DataFile("OPTION1N/KYOSOBA.dat"),
           {KyosobaRecord(hurdle, '1'), KyosobaRecord("2010100000", '2'), KyosobaRecord(turf, '3'),
            KyosobaRecord(hurdle, '4')});
  // Five records left from an earlier week, more than this week produces, so the test sees whether
  // the whole file is replaced.
  WriteAll(DataFile("OPTION1N/KYOSOBATHISWEEK.dat"),
           {KyosobaRecord("2000000001", '9'), KyosobaRecord("2000000002", '9'), KyosobaRecord("2000000003", '9'),
            KyosobaRecord("2000000004", '9'), KyosobaRecord("2000000005", '9')});
  std::string hahauma;
  // A mare master of three mothers; only the first and third are in this week's mother list, so
  // the subset keeps those two, in master order.
  for (const char* k : {"2000100009", "2000100007", "2000100008"}) {
    std::string r(kHansyokuStatsLength, '5');
    r.replace(0, 10, k);
    hahauma += r;
  }
  WriteFileBytes(DataFile("OPTION1N/HAHAUMA.dat"), hahauma);
  // A stale file of the invalid id must not be touched.
  WriteFileBytes(DataFile("UMAGOTOEXTHISWEEKN/12345EX.dat"), "keep");

  KakudaiForm form;
  form.Load();
  std::vector<std::string> texts;
  // Keeps each change of text3 once, so the first entry is the start message and repeated texts
  // are not counted twice.
  form.onChange = [&] {
    if (texts.empty() || texts.back() != form.text3) texts.push_back(form.text3);
  };
  form.RunKakudaiKeisan(host);

  // At least the start and the end message.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "計算を開始しました。標準で約10分かります。。。。。。");
  EXPECT_EQ(form.text3.substr(0, std::string("計算終了").size()), "計算終了");
  // The end message names the rejected id in quotes and the unestimated hurdle horse by its id,
  // but not the estimated turf horse.
  EXPECT_NE(form.text3.find("\"12345\""), std::string::npos);
  EXPECT_NE(form.text3.find(hurdle), std::string::npos);
  EXPECT_EQ(form.text3.find(turf), std::string::npos);
  ASSERT_EQ(form.failedHorses.size(), 1u);
  EXPECT_EQ(form.failedHorses[0].first, hurdle);
  EXPECT_EQ(form.rejectedHorses, (std::vector<std::string>{"12345"}));
  EXPECT_EQ(form.progressBar3.value, 100);
  EXPECT_GT(host.yields, 0);

  // The turf horse is estimated: factor 1 carries the whole estimate.
  auto ex = ReadRecords(*KakudaiFile(turf), kKakudaiLength);
  // Two runs give two extended records, the last this week's entry carrying the estimate. 61.5 is
  // stored as the seven characters 6150000, 58.25 as 5825000 and 60.75 as 6075000, and the rank
  // soha field holds the float 60.75.
  ASSERT_EQ(ex.size(), 2u);
  EXPECT_EQ(F(ex[1], kk::EstimatedAgari), "6150000");
  EXPECT_EQ(F(ex[1], kk::EstimatedPace), "5825000");
  EXPECT_EQ(F(ex[1], kk::EstimatedSoha), "6075000");
  EXPECT_EQ(GetFloat(ex[1], kk::fv::RankSoha), 60.75f);
  // The hurdle horse keeps its record as built; the horse without runs has
  // an empty file; the invalid id's file is untouched.
  auto hx = ReadRecords(*KakudaiFile(hurdle), kKakudaiLength);
  ASSERT_EQ(hx.size(), 1u);
  // The hurdle record's computed blocks stay 892 zero bytes as built, because no estimate was
  // written into it.
  EXPECT_EQ(F(hx[0], kk::ComputedBlocks), std::string(892, '\0'));
  EXPECT_EQ(test::FileBytes(*KakudaiFile(noRuns)), "");
  EXPECT_EQ(test::FileBytes(DataFile("UMAGOTOEXTHISWEEKN/12345EX.dat")), "keep");

  // Subsets: master order, nothing left of the earlier, longer week.
  EXPECT_EQ(test::FileBytes(DataFile("OPTION1N/KYOSOBATHISWEEK.dat")),
            KyosobaRecord(hurdle, '1') + KyosobaRecord(turf, '3') + KyosobaRecord(hurdle, '4'));
  // Mare records one and three; 2000100007 is not in HAHAHANNUMTHISWEEKN and is skipped.
  EXPECT_EQ(test::FileBytes(DataFile("OPTION1N/HAHAUMATHISWEEK.dat")),
            hahauma.substr(0, kHansyokuStatsLength) + hahauma.substr(2 * kHansyokuStatsLength));

  // A second run gives the same extended records.
  const std::string first = test::FileBytes(*KakudaiFile(turf));
  // A rerun must give byte-identical files, so nothing from the first run accumulates.
  form.RunKakudaiKeisan(host);
  EXPECT_EQ(test::FileBytes(*KakudaiFile(turf)), first);
}

// An empty horse list ends with only the end message. It empties the jockey-horse subset even
// though the master has a record, and it leaves an existing extended file as it was.
TEST_F(KakudaiFormTest, EmptyHorseListWritesNoSubsetAndLeavesTheFolderAlone) {
  WriteFileBytes(DataFile("KETTONUMTHISWEEKN.dat"), "");
  WriteFileBytes(DataFile("UMAGOTOEXTHISWEEKN/2019100001EX.dat"), "old");
  WriteAll(DataFile("OPTION1N/KYOSOBA.dat"), {KyosobaRecord("2019100001", '1')});
  KakudaiForm form;
  form.RunKakudaiKeisan(host);
  EXPECT_EQ(form.text3, "計算終了");
  EXPECT_EQ(test::FileBytes(DataFile("OPTION1N/KYOSOBATHISWEEK.dat")), "");
  EXPECT_EQ(test::FileBytes(DataFile("UMAGOTOEXTHISWEEKN/2019100001EX.dat")), "old");
}

TEST_F(KakudaiFormTest, AWeekOfManyThousandHorsesIsTakenWhole) {
  // More horses than a real week has: every one gets its subset record and
  // its estimated extended record, the last as well as the first. The week
  // is one race with a past run per horse, so the test stays quick.
  constexpr int kHorses = 4100;
  std::vector<std::string> horses, um;
  std::string kyosoba;
  RaRace past;
  past.monthDay = "0105";
  // The past race on 0105 and this week's default race, matching each horse's two runs.
  WriteAll(DataFile("RATHISWEEKNNEW.dat"), {Ra(past), Ra(RaRace{})});
  for (int i = 0; i < kHorses; ++i) {
    const std::string ketto = std::to_string(2019000000 + i);
    horses.push_back(ketto);
    SeRun before, now;
    before.ketto = now.ketto = ketto;
    before.monthDay = "0105";
    before.makeDate = "20240105";
    WriteAll(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), {Se(before), Se(now)});
    kyosoba += KyosobaRecord(ketto, '1');
    um.push_back(Um(ketto, "2000100009"));
  }
  WriteAll(DataFile("UMTHISWEEKNNEW.dat"), um);
  WriteList(DataFile("KETTONUMTHISWEEKN.dat"), horses);
  WriteFileBytes(DataFile("OPTION1N/KYOSOBA.dat"), kyosoba);
  WriteModel("Siba", true);

  KakudaiForm form;
  form.Load();
  form.RunKakudaiKeisan(host);
  EXPECT_EQ(form.text3, "計算終了");
  EXPECT_EQ(form.horses.size(), static_cast<std::size_t>(kHorses));
  // The subset equals the whole master, since every master record belongs to a horse of this week.
  EXPECT_EQ(test::FileBytes(DataFile("OPTION1N/KYOSOBATHISWEEK.dat")), kyosoba);
  int estimated = 0;
  for (const auto& ketto : horses) {
    auto ex = ReadRecords(*KakudaiFile(ketto), kKakudaiLength);
    // Counts horses whose last record carries the single-category soha estimate, 60.75 written as
    // 6075000.
    if (!ex.empty() && F(ex.back(), kk::EstimatedSoha) == "6075000") ++estimated;
  }
  EXPECT_EQ(estimated, kHorses);
}

TEST(ExtractWeekStats, EveryMatchInMasterOrderOncePerListEntry) {
  test::TempDataDir dir;
  // A 10-character key, six fill bytes and CR LF make the 18-byte record length passed below.
  auto rec = [](std::string key, char c) { return key + std::string(6, c) + "\r\n"; };
  WriteFileBytes(DataFile("m.dat"), rec("0000000002", 'a') + rec("0000000001", 'b') + rec("0000000002", 'c') +
                                        rec("0000000003", 'd') + "partial");
  // Each master record is written once per list entry naming its key, in master order. The list
  // names 0000000002 twice, so each of its two records appears twice: 2 + 1 + 2 = 5. The trailing
  // "partial" adds nothing.
  EXPECT_EQ(ExtractWeekStats(DataFile("m.dat"), DataFile("s.dat"), 18, {"0000000002", "0000000001", "0000000002"}),
            5u);
  EXPECT_EQ(test::FileBytes(DataFile("s.dat")), rec("0000000002", 'a') + rec("0000000002", 'a') +
                                                   rec("0000000001", 'b') + rec("0000000002", 'c') +
                                                   rec("0000000002", 'c'));
  // A missing master gives an empty subset and is not created.
  EXPECT_EQ(ExtractWeekStats(DataFile("none.dat"), DataFile("s.dat"), 18, {"0000000002"}), 0u);
  // The subset written before is emptied.
  EXPECT_EQ(test::FileBytes(DataFile("s.dat")), "");
  EXPECT_FALSE(FileExists(DataFile("none.dat")));
}

TEST(ListProgress, FullFromTheTwoThousandthItem) {
  // Fits the item number over 2000 as a truncated percent capped at 100: 1999 gives 99, and 2500
  // stays 100.
  EXPECT_EQ(ListProgress(1), 0);
  EXPECT_EQ(ListProgress(1999), 99);
  EXPECT_EQ(ListProgress(2000), 100);
  EXPECT_EQ(ListProgress(2500), 100);
}

// A host whose event loop delivers a click on another form's buttons.
class ClickingHost : public test::RecordingHost {
 public:
  // Each yield runs both steps of a second form, as a click arriving during the first form's work
  // would.
  void Yield() override {
    ++yields;
    if (other) {
      other->RunZenjitsuKotei(*this);
      other->RunKakudaiKeisan(*this);
    }
  }
  KakudaiForm* other = nullptr;
};

// While the first form's step runs, the second form's reentrant calls must leave its texts empty.
// Afterwards StepRunning is false and the same second form runs the previous-day fix normally.
TEST_F(KakudaiFormTest, NoSecondStepStartsWhileOneRuns) {
  WriteList(DataFile("KETTONUMTHISWEEKN.dat"), {});
  KakudaiForm first, second;
  ClickingHost clicking;
  clicking.other = &second;
  first.RunKakudaiKeisan(clicking);
  EXPECT_EQ(first.text3, "計算終了");
  EXPECT_EQ(second.text1, "");
  EXPECT_EQ(second.text3, "");
  EXPECT_FALSE(KakudaiForm::StepRunning());
  clicking.other = nullptr;
  second.RunZenjitsuKotei(clicking);
  EXPECT_EQ(second.text1, "前日固定終了");
}

}  // namespace
}  // namespace m8::ex
