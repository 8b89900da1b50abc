/*
 * Checks factor classifiers 1 through 15 by building run records from field lists and comparing
 * the label text each factor gives. ExpectLabels pairs field lists with the wanted label of one
 * factor number, and LabelOf labels a single run. LastLabel takes runs oldest first and labels the
 * last, so the earlier entries act as its history. Factors 7, 8 and 13 also read a FactorStats
 * whose pointers refer to stats tables built in the test, so each table must outlive every call
 * made while a pointer refers to it. Damaged, blank and out-of-range fields are checked to give a
 * defined label, often a floor band or an empty string.
 */
#include <gtest/gtest.h>

#include "extended/factors.h"
#include "extended/tests/factor_testing.h"

using namespace m8::ex;
using namespace m8::ex::test;

TEST(Factors1To15, YearCourseDrawBurdenSymbol) {
  // Factor 1 copies the four-digit year unchanged.
  ExpectLabels(1, {{{{kk::Year, "2024"}}, "2024"}, {{{kk::Year, "2016"}}, "2016"}});
  // The horse number stays 07 in every case, so each expected label depends only on the venue,
  // frame and track codes; some labels carry the horse number and others leave it out.
  auto draw = [](const char* jyo, const char* waku, const char* track) {
    return Fields{{kk::JyoCD, jyo}, {kk::Wakuban, waku}, {kk::Umaban, "07"}, {kk::TrackCD, track}};
  };
  ExpectLabels(2, {{draw("05", "3", "11"), "5311"}, {draw("10", "3", "10"), "A0710"},
                   {draw("06", "8", "24"), "68"},   {draw("05", "3", "54"), "54"},
                   {draw("08", "5", "21"), "8517"}, {draw("08", "5", "22"), "8518"},
                   {draw("07", "5", "13"), "13"},   {draw("11", "2", "17"), "B217"},
                   {draw("01", "2", "18"), "1218"}, {draw("09", "1", "29"), "91"},
                   {draw("09", "1", "23"), "91"},   {draw("05", "1", "30"), "30"},
                   {draw("05", "1", "19"), "19"}});
  // A burden of 550 gives the same label as 560, while 540 keeps its own. A blank burden gives two
  // blanks rather than a number.
  ExpectLabels(4, {{{{kk::Futan, "550"}}, "56"}, {{{kk::Futan, "560"}}, "56"}, {{{kk::Futan, "540"}}, "54"},
                   {{{kk::Futan, "   "}}, "  "}});
  // The first character of the sign code is kept, and the second switches with the track: with the
  // same sign code, tracks 23 and 24 give 0, while 22 and 25 give 2.
  ExpectLabels(6, {{{{kk::KigoCD, "N20"}, {kk::TrackCD, "23"}}, "N0"},
                   {{{kk::KigoCD, "N20"}, {kk::TrackCD, "24"}}, "N0"},
                   {{{kk::KigoCD, "N20"}, {kk::TrackCD, "22"}}, "N2"},
                   {{{kk::KigoCD, "N20"}, {kk::TrackCD, "25"}}, "N2"},
                   {{{kk::KigoCD, "A00"}, {kk::TrackCD, "23"}}, "A0"}});
}

TEST(Factors1To15, PrevRunGradeDistance) {
  // First run: youngest-age condition, "0", distance code against 5000.
  ExpectLabels(3, {{{{kk::Kyori, "1600"}}, "70301"},
                   {{{kk::Kyori, "5000"}}, "7030D"},
                   {{{kk::Kyori, "5200"}}, "70302"},
                   {{{kk::TrackCD, "54"}}, "01"},
                   {{{kk::TrackCD, "25"}}, "01"}});
  // A previous run with grade B, track 17 and 2000 m, reused by several steps so that only the
  // current run changes between them.
  Fields prev{{kk::GradeCD, "B"}, {kk::TrackCD, "17"}, {kk::Kyori, "2000"}};
  // One previous run, one current run, and the label wanted for the current run.
  struct Step {
    Fields prev, now;
    const char* want;
  } steps[] = {
      {prev, {{kk::Kyori, "2400"}}, "B12"},
      {prev, {{kk::Kyori, "1800"}}, "B11"},
      {{{kk::DataKubun, "A"}, {kk::GradeCD, "C"}, {kk::TrackCD, "24"}, {kk::Kyori, "1800"}}, {{kk::Kyori, "1800"}}, "CAD"},
      {{{kk::DataKubun, "B"}, {kk::TrackCD, "54"}}, {}, "EBD"},
      {{{kk::TrackCD, "23"}, {kk::Kyori, "2000"}}, {{kk::Kyori, "1200"}}, "E21"},
      {{{kk::TrackCD, "24"}}, {{kk::TrackCD, "11"}}, "E2D"},  // same distance, other surface
      {{{kk::TrackCD, "22"}}, {}, "E1D"},
      {{{kk::TrackCD, "25"}}, {}, "E3D"},
      {{{kk::TrackCD, "52"}}, {}, "E3D"},
      {prev, {{kk::TrackCD, "25"}, {kk::Kyori, "1800"}}, "11"},  // dirt now: C & L only
      {prev, {{kk::TrackCD, "54"}, {kk::Kyori, "3000"}}, "12"},
  };
  // Each step passes exactly two runs, so the previous run is always the first entry; the wanted
  // label doubles as the failure message.
  for (const auto& s : steps) EXPECT_EQ(LastLabel(3, {s.prev, s.now}), s.want) << s.want;
  // A scratched previous run is passed over for the one before it; for the
  // second run record 1 counts whatever it holds.
  Fields scratched{{kk::IJyoCD, "1"}, {kk::GradeCD, "A"}, {kk::Kyori, "1600"}};
  // The scratched middle run is skipped, so the 1200 m oldest run is compared against the 1600 m
  // current run, and the scratched run's grade A plays no part.
  EXPECT_EQ(LastLabel(3, {{{kk::Kyori, "1200"}}, scratched, {{kk::Kyori, "1600"}}}), "E12");
  EXPECT_EQ(LastLabel(3, {scratched, {{kk::Kyori, "1600"}}}), "A1D");
}

TEST(Factors1To15, PrizeMoneyLog) {
  // Builds one run per prize text, then appends a current run with the largest prize the width
  // allows; only the earlier runs' prizes are summed.
  auto money = [](std::vector<const char*> prizes) {
    std::vector<Fields> runs;
    for (const char* p : prizes) runs.push_back({{kk::Honsyokin, p}});
    runs.push_back({{kk::Honsyokin, "99999999"}});  // the run in hand does not count
    return LastLabel(5, runs);
  };
  // A lone run has no earlier prizes, so even a prize of 1000 gives the floor label.
  EXPECT_EQ(LabelOf(5, {{kk::Honsyokin, "00001000"}}), "00");
  EXPECT_EQ(money({"00000600", "00000400"}), "29");  // 1000 falls in band 29
  EXPECT_EQ(money({"00000100"}), "20");
  // Labels are not fixed width: a sum of 2 gives the single character 3.
  EXPECT_EQ(money({"00000002"}), "3");
  EXPECT_EQ(money({"00000001"}), "00");  // band 0
  // A zero prize and a blank prize together add nothing and give the floor label.
  EXPECT_EQ(money({"00000000", "        "}), "00");
  EXPECT_EQ(money({"00099999"}), "49");
  EXPECT_EQ(money({"99999999"}), "66");  // band 79
  // More than 32 bits in all: still the top band, not a wrapped sum.
  EXPECT_EQ(money(std::vector<const char*>(25, "99999999")), "66");
}

TEST(Factors1To15, JockeyAndHorsePlaceRates) {
  StatsTable jockeys = JinbutsuTable("01100", {{5, "39999"}, {6, "8000"}, {7, "44000"}});
  FactorStats st;
  st.jinbutsu = &jockeys;
  // With no track, the table's field 5 (39999) is read. Tracks 23 and 29 read field 6 (8000, label
  // 12), and tracks 30 and 54 read field 7 (44000). Jockey codes that do not match "01100" (zeros,
  // blanks, a different code or a shifted one) fall to label 11.
  ExpectLabels(7, {{{}, "19"},  // 39999: band 9
                   {{{kk::TrackCD, "23"}}, "12"},
                   {{{kk::TrackCD, "29"}}, "12"},
                   {{{kk::TrackCD, "30"}}, "19"},  // band 11 clamps to 19
                   {{{kk::TrackCD, "54"}}, "19"},
                   {{{kk::KisyuCode, "00000"}}, "11"},
                   {{{kk::KisyuCode, "     "}}, "11"},
                   {{{kk::KisyuCode, "01101"}}, "11"},
                   {{{kk::KisyuCode, " 0110"}}, "11"}},
               st);
  // Each case builds a one-field table. The labels fit "1" followed by the value divided by 4000
  // and held within 1..9: 7999 gives 1 and so 11, 8000 gives 2 and so 12, and 40000 gives 10, held
  // to 19. An empty value gives 11.
  struct Value {
    const char* x;
    const char* want;
  } values[] = {{"0", "11"}, {"3999", "11"}, {"4000", "11"}, {"7999", "11"}, {"8000", "12"},
                {"39999", "19"}, {"40000", "19"}, {"", "11"}};
  for (const auto& v : values) {
    StatsTable t = JinbutsuTable("01100", {{5, v.x}});
    st.jinbutsu = &t;
    EXPECT_EQ(LabelOf(7, {}, st), v.want) << v.x;
  }
  // The table t from the last loop pass is already destroyed, so the pointer is cleared before the
  // next call; with no table the label is the floor 11.
  st.jinbutsu = nullptr;
  EXPECT_EQ(LabelOf(7, {}, st), "11");

  // A horse table keyed by a ten-digit number, with fields 16, 20 and 15 holding 12000, 4000 and
  // 40000.
  StatsTable horses = KyosobaTable("2021100001", {{16, "12000"}, {20, "4000"}, {15, "40000"}});
  FactorStats hs;
  hs.kyosoba = &horses;
  auto cond = [](const char* jyoken, const char* track) {
    return Fields{{kk::JyokenCDEntry(5), jyoken}, {kk::TrackCD, track}};
  };
  // The expected labels fit a leading part set by the condition code, followed by value / 4000
  // from the field the track picks: 12000 gives 3, 4000 gives 1, and 40000 gives 10, here not
  // clamped. A blank condition acts like 000, and horse numbers that do not match the table key
  // give 10.
  ExpectLabels(8, {{cond("000", "11"), "13"},
                   {cond("701", "22"), "23"},
                   {cond("702", "23"), "51"},
                   {cond("703", "49"), "31"},
                   {cond("999", "50"), "410"},  // not clamped
                   {cond("   ", "11"), "13"},     // no number: 0
                   {{{kk::KettoNum, "0000000000"}}, "10"},
                   {{{kk::KettoNum, "          "}}, "10"},
                   {{{kk::KettoNum, "2021100002"}}, "10"}},
               hs);
  // An empty FactorStats has no horse table and gives 10.
  EXPECT_EQ(LabelOf(8, {}, FactorStats{}), "10");
}

// k is the position of the labelled run among 60 identical records. The labels fit k − 1 held
// within 1..50: k of 1 and 2 give 001, 50 gives 049, and 51 and 60 give 050.
TEST(Factors1To15, RunCount) {
  struct Case9 {
    std::size_t k;
    const char* want;
  } cases[] = {{1, "001"}, {2, "001"}, {3, "002"}, {50, "049"}, {51, "050"}, {60, "050"}};
  std::vector<std::string> recs(60, RunRec());
  for (const auto& c : cases) EXPECT_EQ(ClassifyFactor(9, recs, c.k, {}), c.want) << c.k;
}

TEST(Factors1To15, BurdenShareAndBodyWeight) {
  auto share = [](const char* futan, const char* weight, const char* sex) {
    return Fields{{kk::Futan, futan}, {kk::BaTaijyu, weight}, {kk::SexCD, sex}};
  };
  // The last three digits stay within 96..114, and the leading digit depends on sex and on d. Sex
  // 2 leads with 3 only when d is above 100, sexes 1 and 3 lead with 1, and a blank sex leads with
  // 2. A zero weight or zero burden gives 100.
  ExpectLabels(10, {{share("550", "480", "2"), "302"},  // d = 103
                    {share("550", "480", "1"), "102"},
                    {share("550", "480", "3"), "102"},
                    {share("500", "450", "2"), "100"},  // d = 100: 300 becomes 100
                    {share("500", "445", "2"), "100"},  // d = 101
                    {share("500", "450", "1"), "100"},
                    {share("550", "000", "2"), "100"},  // no body weight
                    {share("000", "480", "2"), "100"},
                    {share("600", "300", "1"), "114"},  // held within 96..114
                    {share("600", "300", "2"), "314"},
                    {share("480", "600", "1"), "096"},
                    {share("480", "600", " "), "296"},
                    {share("390", "361", "1"), "098"}});  // 97.5 rounds half up to 98
  // Body-weight labels stay within 50..70; zero and blank weights land on 50, and 999 lands on 70.
  ExpectLabels(11, {{{{kk::BaTaijyu, "415"}}, "50"}, {{{kk::BaTaijyu, "416"}}, "52"},
                    {{{kk::BaTaijyu, "424"}}, "53"}, {{{kk::BaTaijyu, "552"}}, "69"},
                    {{{kk::BaTaijyu, "567"}}, "70"}, {{{kk::BaTaijyu, "568"}}, "70"},
                    {{{kk::BaTaijyu, "000"}}, "50"}, {{{kk::BaTaijyu, "   "}}, "50"},
                    {{{kk::BaTaijyu, "999"}}, "70"}});
}

TEST(Factors1To15, AgeInMonths) {
  auto age = [](const char* birth, const char* sex, const char* track = "11") {
    return Fields{{kk::BirthDate, birth}, {kk::SexCD, sex}, {kk::TrackCD, track}};
  };
  // In these cases sex 1 leads with 1, sex 2 with 2, and sexes 3 and 4 with 3.
  ExpectLabels(12, {{age("20210401", "1"), "138"},            // 1151 days
                    {age("20210328", "1"), "139"},            // 1155 days: 38.5 rounds up
                    {age("20211201", "3"), "334"},            // 30 months, gelding
                    {age("20210211", "2"), "241"},            // 40 months, filly
                    {age("20210211", "4"), "341"},
                    {age("20230101", "1"), "127"},            // young: held at 27
                    {age("20230101", "1", "29"), "127"},
                    {age("20230101", "1", "54"), "140"},      // off the flat: at least 40
                    {age("20200901", "2"), "244"},            // 45 months: 15 + 29
                    {age("20000101", "1"), "159"},            // held at 90: 59
                    {age("20210230", "1"), ""},               // not a date
                    {age("        ", "1"), ""}});
  // An impossible month-day gives an empty label.
  EXPECT_EQ(LabelOf(12, {{kk::MonthDay, "0532"}}), "");
}

TEST(Factors1To15, StallionMoneyLog) {
  struct Case13 {
    const char* field9;
    const char* track;
    const char* want;
  } cases[] = {{"1000", "11", "29"}, {"100", "29", "20"}, {"35", "11", "15"}, {"0", "11", "00"},
               {"", "11", "00"},     {"-50", "11", "00"}, {"1000", "54", "20"}};  // field 10 off the flat
  // Each case builds its own sire table, with field 9 set by the case and field 10 fixed at 100.
  // Flat tracks read field 9 and track 54 reads field 10, so 1000 on track 54 gives the label of
  // 100. The bands match the prize-money ones: 1000 gives 29 and 100 gives 20.
  for (const auto& c : cases) {
    StatsTable sires = HansyokuTable("1110000001", {{9, c.field9}, {10, "100"}});
    FactorStats st;
    st.hansyoku = &sires;
    EXPECT_EQ(LabelOf(13, {{kk::TrackCD, c.track}}, st), c.want) << c.field9 << " " << c.track;
    // A blank sire number does not match the table key and gives 00.
    EXPECT_EQ(LabelOf(13, {{kk::SireNum, "          "}}, st), "00");
  }
  // With no stats tables at all the label is 00.
  EXPECT_EQ(LabelOf(13, {}), "00");
}

TEST(Factors1To15, RaceInterval) {
  // Splits YYYYMMDD into the year and month-day fields, with venue 05 unless one is given, so
  // venue changes can be tested apart from dates.
  auto at = [](const char* date, const char* jyo = "05") {
    std::string d(date);
    return Fields{{kk::Year, d.substr(0, 4)}, {kk::MonthDay, d.substr(4, 4)}, {kk::JyoCD, jyo}};
  };
  // A run one week before the last race, marked with IJyoCD 1, which the previous-run search
  // skips.
  Fields scratched = at("20240519");
  scratched.push_back({kk::IJyoCD, "1"});
  struct Case14 {
    std::vector<Fields> runs;
    const char* want;
  } cases[] = {
      {{at("20240526")}, "21020"},
      {{at("20240331"), at("20240526")}, "21080"},  // 8 weeks
      {{at("20240524"), at("20240526")}, "21020"},  // 2 days: e = 0 gives 1020
      {{at("20240522"), at("20240526")}, "21010"},  // 4 days: 0.57 weeks rounds to 1
      {{at("20221121"), at("20240526")}, "21780"},  // 79 weeks
      {{at("20230528"), at("20240526")}, "21520"},  // 52
      {{at("20230604"), at("20240526")}, "21270"},  // 51
      {{at("20231126"), at("20240526")}, "21260"},  // 26
      {{at("20230501"), at("20240505"), at("20240526")}, "21330"},  // e 3, d 53
      {{at("20230601"), at("20240505"), at("20240519")}, "21300"},  // e 2, d 48
      {{at("20240428"), at("20240505"), at("20240526")}, "21030"},  // e 3, d 1
      // Previous run at the same venue three weeks before, the one before
      // that 30 weeks earlier.
      {{at("20230901"), at("20231008"), at("20240505"), at("20240526")}, "11320"},
      {{at("20230312"), at("20240505"), at("20240519", "06"), at("20240526")}, "21350"},  // e 1, d 2, c 60
      {{at("20231008"), at("20240505"), at("20240519", "06"), at("20240526")}, "21040"},  // 21340
      {{at("20231008"), at("20240505"), at("20240519"), at("20240526")}, "11340"},
      // Scratched previous run: p = k - 2, d = 0, c = 71 weeks.
      {{at("20230101"), at("20240512"), scratched, at("20240526")}, "11370"},
      // A date that does not exist gives no label.
      {{at("20240230"), at("20240526")}, ""},
      {{at("20240101"), at("20241301")}, ""},
      {{at("2024    ")}, "21020"},  // the first run reads no date
  };
  // The wanted label doubles as the failure message.
  for (const auto& c : cases) EXPECT_EQ(LastLabel(14, c.runs), c.want) << c.want;
}

TEST(Factors1To15, PrevOddsLog) {
  struct Case15 {
    const char* odds;
    const char* want;
  } cases[] = {{"0035", "15"}, {"0010", "10"}, {"1234", "30"}, {"1000", "29"}, {"0100", "20"},
               {"0000", "10"}, {"    ", "10"}, {"----", "10"}, {"-050", "10"}, {"0001", "0"}};
  // A current run with odds 9999 follows each case, and only the previous run's odds are read.
  // Zero, blank and signed odds give 10, and 0001 gives the single character 0.
  for (const auto& c : cases)
    EXPECT_EQ(LastLabel(15, {{{kk::Odds, c.odds}}, {{kk::Odds, "9999"}}}), c.want) << c.odds;
  // A lone run has no previous odds and gives 10, whatever its own odds are.
  EXPECT_EQ(LabelOf(15, {{kk::Odds, "0100"}}), "10");
  // A scratched previous run: the odds of the run before it.
  EXPECT_EQ(LastLabel(15, {{{kk::Odds, "0100"}}, {{kk::Odds, "1000"}, {kk::IJyoCD, "4"}}, {}}), "20");
}

// Damaged number fields (exponent forms, signs) read as the most their width
// can spell: prize totals, body weights and dates give defined labels.
TEST(Factors1To15, DamagedNumbersGiveDefinedLabels) {
  // With rich and owing as the damaged prize texts, two rich runs give the top label 66, and any
  // run that reads owing brings the label down to the floor 00.
  Fields rich{{kk::Honsyokin, "9E999999"}}, owing{{kk::Honsyokin, "-9E99999"}};
  EXPECT_EQ(LastLabel(5, {rich, rich, {}}), "66");
  EXPECT_EQ(LastLabel(5, {owing, rich, {}}), "00");
  EXPECT_EQ(LastLabel(5, {owing, owing, {}}), "00");
  // A damaged weight pushes the share to its floor 096, and a damaged burden pushes it to its
  // ceiling 114; a negative weight gives 100, the same as no weight.
  ExpectLabels(10, {{{{kk::BaTaijyu, "9E9"}}, "096"}, {{{kk::Futan, "9E9"}}, "114"}, {{{kk::BaTaijyu, "-9E"}}, "100"}});
  ExpectLabels(11, {{{{kk::BaTaijyu, "9E9"}}, "70"}, {{{kk::BaTaijyu, "-9E"}}, "50"}});
  // A year that is not four digits is no date: no age, no interval.
  ExpectLabels(12, {{{{kk::Year, "3E72"}}, ""}, {{{kk::BirthDate, "3E720401"}}, ""}});
  // A damaged year in the history makes the interval label empty as well.
  EXPECT_EQ(LastLabel(14, {{{kk::Year, "3E72"}}, {}}), "");
}
