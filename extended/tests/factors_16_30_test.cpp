/*
 * Tests ClassifyFactor for factors 16 to 30. Horses are built by the shared record helpers, with
 * one-record statistics tables for sires, dams, horses and trainers. Each test moves field values
 * across band edges, leaves out tables or keys, varies the track code that picks which statistics
 * field is read, or damages numbers, then compares the exact label text.
 */
#include <gtest/gtest.h>

#include "extended/factors.h"
#include "extended/tests/factor_testing.h"

using namespace m8::ex;
using namespace m8::ex::test;

namespace {

// Track code and both going codes are set together, since the track decides which going is read.
Fields Going(const char* track, const char* siba, const char* dirt) {
  return {{kk::TrackCD, track}, {kk::SibaBabaCD, siba}, {kk::DirtBabaCD, dirt}};
}

}  // namespace

TEST(Factors16To30, SireAndDamGoingBands) {
  // Fields 18..29, one band each: 18 -> 1, ..., 26 -> 9, 27 -> 13 (52000).
  std::vector<std::pair<int, std::string>> fields = {
      {18, "4000"},  {19, "8000"},  {20, "12000"}, {21, "16000"}, {22, "20000"}, {23, "24000"},
      {24, "28000"}, {25, "32000"}, {26, "36000"}, {27, "52000"}, {28, "0"},     {29, "3999"}};
  StatsTable sires = HansyokuTable("1110000001", fields);
  StatsTable dams = HansyokuTable("2220000002", fields);
  FactorStats st;
  st.hansyoku = &sires;
  st.mare = &dams;
  // Each label is "1" followed by the band of the field chosen by track and going. A blank or
  // out-of-range going, or a dirt going left blank, gives "10". Band 13 prints as "113" with no
  // padding.
  std::vector<Case> cases = {
      {Going("11", "1", "0"), "11"}, {Going("11", "0", "3"), "11"}, {Going("22", "2", "0"), "12"},
      {Going("11", "3", "0"), "13"}, {Going("11", "4", "0"), "14"}, {Going("11", " ", "1"), "10"},
      {Going("11", "5", "1"), "10"}, {Going("23", "1", "0"), "15"}, {Going("24", "1", "3"), "17"},
      {Going("49", "1", "4"), "18"}, {Going("24", "1", " "), "10"}, {Going("54", "1", "0"), "19"},
      {Going("54", "2", "0"), "113"}, {Going("54", "3", "0"), "10"}, {Going("50", "4", "0"), "10"},
  };
  // Both tables hold the same fields, so the sire factor (keyed by SireNum) and the dam factor
  // (keyed by HahaHanNum) must agree case by case.
  ExpectLabels(16, cases, st);
  ExpectLabels(17, cases, st);
  FactorStats siresOnly;
  siresOnly.hansyoku = &sires;
  EXPECT_EQ(LabelOf(16, {}, siresOnly), "11");
  EXPECT_EQ(LabelOf(17, {}, siresOnly), "10");  // no dam table
  // A sire number missing from the table gives band 0.
  EXPECT_EQ(LabelOf(16, {{kk::SireNum, "1110000009"}}, st), "10");
}

TEST(Factors16To30, JockeyAgeApprentice) {
  auto rider = [](const char* birthYear, const char* minarai = "0", const char* track = "11") {
    return Fields{{kk::KisyuBirthYear, birthYear}, {kk::MinaraiCD, minarai}, {kk::TrackCD, track}};
  };
  // The age is the race year minus the birth year, cut to two digits as NDigitText does. So 1919
  // gives 105, read as 05, and 2030 gives -6, read as 94. Ages up to 20 give 020, 21 to 25 give
  // 023, 26 to 30 give 028, 31 to 35 give 033, 36 to 40 give 038, and older ages give 043. The
  // last character is the apprentice code, which is 0 on track 54.
  ExpectLabels(18, {{rider("2000", "1"), "0231"},        {rider("2000", "1", "54"), "0230"},
                    {rider("    ", "1"), "0231"},        {rider("    ", "3", "29"), "0233"},
                    {rider("2004"), "0200"},             {rider("2003"), "0230"},
                    {rider("1999"), "0230"},             {rider("1998"), "0280"},
                    {rider("1994"), "0280"},             {rider("1993"), "0330"},
                    {rider("1989"), "0330"},             {rider("1988"), "0380"},
                    {rider("1984"), "0380"},             {rider("1983"), "0430"},
                    {rider("1964"), "0430"},             {rider("1919"), "0200"},  // 105: "05"
                    {rider("2030"), "0430"}});                                     // -6: "94"
}

TEST(Factors16To30, TrainerPlaceRate) {
  struct Case19 {
    const char* x;
    const char* track;
    const char* want;
  } cases[] = {{"39999", "11", "19"}, {"40000", "11", "110"}, {"48000", "22", "110"}, {"0", "11", "10"},
               {"4000", "11", "11"},  {"8000", "23", "12"},   {"8000", "49", "12"},   {"8000", "50", "13"}};
  // The band is the field value divided by 4000, held at 10 at most, after a leading "1". So 39999
  // gives 9, 40000 gives 10, and 48000 also gives 10.
  for (const auto& c : cases) {
    // Field 5 for turf, 6 for 23..49, 7 for the rest.
    StatsTable t = JinbutsuTable("01001", {{5, c.x}, {6, c.x == std::string("8000") ? "8000" : "0"},
                                           {7, c.x == std::string("8000") ? "12000" : "0"}});
    FactorStats st;
    st.chokyosi = &t;
    EXPECT_EQ(LabelOf(19, {{kk::TrackCD, c.track}}, st), c.want) << c.x << " " << c.track;
    // A zero, blank or unknown trainer code gives band 0, as does having no table at all.
    EXPECT_EQ(LabelOf(19, {{kk::ChokyosiCode, "00000"}}, st), "10");
    EXPECT_EQ(LabelOf(19, {{kk::ChokyosiCode, "     "}}, st), "10");
    EXPECT_EQ(LabelOf(19, {{kk::ChokyosiCode, "01002"}}, st), "10");
  }
  EXPECT_EQ(LabelOf(19, {}), "10");
}

TEST(Factors16To30, SireEarningsPerRun) {
  struct Case20 {
    const char* n;
    const char* m;
    const char* want;
  } cases[] = {{"0", "300", "0"},    {"10", "0", "0"},      {"10", "300", "25"},   // ratio 30: 14
               {"1", "100000", "46"}, {"1", "1000", "29"},   {"1", "316", "25"},    // 24.99
               {"1", "317", "25"},    {"1", "40000", "46"},  {"1", "63096", "46"},  // band 48
               {"1", "39000", "45"},  {"10", "-300", "0"},   {"-10", "-300", "25"}, {"", "", "0"}};
  // The label is Log10Band of field 7 over field 5, held between 25 and 46. A ratio of 30 gives
  // band 14, shown as 25; 63096 gives 48, shown as 46; 1000 gives 29. A zero or empty field, a
  // ratio below zero, or no sire table gives "0".
  for (const auto& c : cases) {
    StatsTable sires = HansyokuTable("1110000001", {{5, c.n}, {7, c.m}, {6, "1"}, {8, "1000"}});
    FactorStats st;
    st.hansyoku = &sires;
    EXPECT_EQ(LabelOf(20, {}, st), c.want) << c.n << " " << c.m;
    // Track 54 reads 1000 over 1, which is band 29.
    EXPECT_EQ(LabelOf(20, {{kk::TrackCD, "54"}}, st), "29");  // fields 6 and 8
  }
  EXPECT_EQ(LabelOf(20, {}), "0");
}

TEST(Factors16To30, GradeDistanceHorseNumberSymbol) {
  ExpectLabels(21, {{{{kk::GradeCD, "A"}}, "A"}, {{{kk::GradeCD, " "}}, " "}});
  // On track 54 the distance is rounded up into buckets: up to 2800, 2900 below 3000, 3500 up to
  // 3500, and 4000 above. A blank distance falls in the 2800 bucket, and track 30 uses the same
  // buckets.
  ExpectLabels(22, {{{{kk::Kyori, "1600"}, {kk::CourseKubunCD, "A "}}, "1600A "},  // stored as 1600A
                    {{{kk::Kyori, "1200"}, {kk::CourseKubunCD, "  "}, {kk::TrackCD, "29"}}, "1200  "},
                    {{{kk::Kyori, "2800"}, {kk::TrackCD, "54"}}, "2800"},
                    {{{kk::Kyori, "2801"}, {kk::TrackCD, "54"}}, "2900"},
                    {{{kk::Kyori, "2850"}, {kk::TrackCD, "54"}}, "2900"},
                    {{{kk::Kyori, "2999"}, {kk::TrackCD, "54"}}, "2900"},
                    {{{kk::Kyori, "3000"}, {kk::TrackCD, "54"}}, "3500"},
                    {{{kk::Kyori, "3500"}, {kk::TrackCD, "30"}}, "3500"},
                    {{{kk::Kyori, "3501"}, {kk::TrackCD, "54"}}, "4000"},
                    {{{kk::Kyori, "3600"}, {kk::TrackCD, "54"}}, "4000"},
                    {{{kk::Kyori, "    "}, {kk::TrackCD, "54"}}, "2800"}});
  std::vector<std::string> recs{RunRec({{kk::Kyori, "1600"}, {kk::CourseKubunCD, "A "}, {kk::GradeCD, "A"}})};
  // FactorLabelField pads or cuts the label to its stored width, and gives blanks for a run index
  // past the end.
  EXPECT_EQ(FactorLabelField(22, recs, 1, {}), "1600A");
  EXPECT_EQ(FactorLabelField(21, recs, 1, {}), "A         ");
  EXPECT_EQ(FactorLabelField(1, recs, 1, {}), "2024     ");
  EXPECT_EQ(FactorLabelField(1, recs, 2, {}), "         ");
  auto horse = [](const char* umaban, const char* track) { return Fields{{kk::Umaban, umaban}, {kk::TrackCD, track}}; };
  // Horse number 16 reads "161" on tracks 11 and 24 but "14" on track 25. Numbers 14 and 15 read
  // "14", and smaller numbers stay as they are.
  ExpectLabels(24, {{horse("16", "24"), "161"}, {horse("16", "11"), "161"}, {horse("16", "25"), "14"},
                    {horse("15", "54"), "14"},  {horse("14", "25"), "14"},  {horse("09", "29"), "09"}});
  // Code "00" gives the birth month followed by "1", while any other code is used as the label.
  ExpectLabels(25, {{{{kk::UmaKigoCD, "00"}, {kk::BirthMonth, "03"}}, "031"},
                    {{{kk::UmaKigoCD, "21"}, {kk::BirthMonth, "03"}}, "21"}});
}

TEST(Factors16To30, SireDistancePlaceRate) {
  // Bands: 30 -> 1, 31 -> 0, 32 -> 5, 33 -> 12, 34 -> 10, 35 -> 35, 17 -> 30.
  StatsTable sires = HansyokuTable(
      "1110000001", {{30, "4000"}, {31, "0"}, {32, "20000"}, {33, "48000"}, {34, "40000"}, {35, "140000"}, {17, "120000"}});
  FactorStats st;
  st.hansyoku = &sires;
  auto run = [](const char* track, const char* kyori) { return Fields{{kk::TrackCD, track}, {kk::Kyori, kyori}}; };
  ExpectLabels(23, {{run("11", "1600"), "11"},  {run("22", "1601"), "10"},  // band 0 in class 2
                    {run("11", "2200"), "10"},  {run("11", "2201"), "35"},
                    {run("23", "1000"), "19"},  // 112
                    {run("49", "2000"), "29"},  // 210
                    {run("24", "3000"), "335"}, // band 35 stays
                    {run("54", "1000"), "19"},  // field 17, class 1: 130
                    {run("54", "3000"), "19"},  {run("11", "    "), "11"}},
               st);
  // With every statistics field at zero, every run gives "10".
  StatsTable zero = HansyokuTable("1110000001", {});
  st.hansyoku = &zero;
  ExpectLabels(23, {{run("11", "1600"), "10"}, {run("11", "2400"), "10"}, {run("24", "2400"), "10"}}, st);
  StatsTable big = HansyokuTable("1110000001", {{30, "124000"}, {31, "124000"}});
  st.hansyoku = &big;
  // Band 31 prints after a leading 1 at 1600 metres and a leading 2 at 2000 metres, so the first
  // digit changes with distance.
  ExpectLabels(23, {{run("11", "1600"), "131"}, {run("11", "2000"), "231"}}, st);
  // Without a sire table the label is "10".
  EXPECT_EQ(LabelOf(23, {}), "10");
}

TEST(Factors16To30, PrevTimeDiff) {
  struct Case26 {
    const char* diff;
    const char* place;
    const char* want;
  } cases[] = {{"0000", "05", "0099"}, {"    ", "05", "0099"}, {"+999", "05", "0099"}, {"-999", "05", "0099"},
               {"9999", "05", "0099"}, {"-000", "05", "0001"}, {"-001", "01", "0002"}, {"-002", "01", "0003"},
               {"-003", "01", "0004"}, {"-004", "01", "0004"}, {"-005", "01", "0005"}, {"-009", "01", "0005"},
               {"-010", "01", "0006"}, {"-012", "01", "0006"}, {"-998", "01", "0006"}, {"+000", "03", "0007"},
               {"+000", "02", "+H  "}, {"+001", "05", "0008"}, {"+029", "05", "0036"}, {"+050", "05", "0057"},
               {"+051", "05", "0099"}, {"ABCD", "05", "0099"}};
  // The first run supplies the time and place, since the label comes from the run before the last.
  // A negative time maps to 0001 up to 0006 as it grows. A +000 time gives 0007, or takes "+" and
  // the first margin code when the place is second. Times +001 to +050 give 7 plus the time, so
  // +029 gives 0036. Zero, blank, out-of-range or non-numeric times give 0099.
  for (const auto& c : cases)
    EXPECT_EQ(LastLabel(26, {{{kk::TimeDiff, c.diff}, {kk::NyusenJyuni, c.place}, {kk::ChakusaCD, "H  1  2  "}},
                             {{kk::TimeDiff, "+001"}}}),
              c.want)
        << c.diff;
  // A single run has no earlier run, so the label is 0099.
  EXPECT_EQ(LabelOf(26, {{kk::TimeDiff, "+001"}}), "0099");
  // Scratched previous run: the one before it.
  EXPECT_EQ(LastLabel(26, {{{kk::TimeDiff, "-001"}}, {{kk::TimeDiff, "+001"}, {kk::IJyoCD, "2"}}, {}}), "0002");
}

TEST(Factors16To30, MeetingDayRegisteredCountWeather) {
  auto day = [](const char* kaiji, const char* nichiji, const char* track) {
    return Fields{{kk::Kaiji, kaiji}, {kk::Nichiji, nichiji}, {kk::TrackCD, track}};
  };
  // Track 54 on day 10 and track 25 on day 11 give 0101 in place of meeting and day. Track 54 on
  // day 12 keeps 0312.
  ExpectLabels(27, {{day("03", "10", "54"), "0101"}, {day("03", "10", "11"), "0310"},
                    {day("03", "11", "25"), "0101"}, {day("03", "11", "24"), "0311"},
                    {day("03", "12", "54"), "0312"}});
  auto count = [](const char* track, const char* toroku) { return Fields{{kk::TrackCD, track}, {kk::TorokuTosu, toroku}}; };
  // Counts up to 8 read 08. On track 54, 15 and 16 read 14 as well.
  ExpectLabels(28, {{count("11", "05"), "08"}, {count("11", "08"), "08"}, {count("11", "09"), "09"},
                    {count("11", "16"), "16"}, {count("29", "18"), "18"}, {count("54", "05"), "08"},
                    {count("54", "00"), "08"}, {count("54", "09"), "09"}, {count("54", "14"), "14"},
                    {count("54", "15"), "14"}, {count("54", "16"), "14"}, {count("30", "12"), "12"}});
  auto race = [](const char* tenko, const char* track, const char* hasso) {
    return Fields{{kk::TenkoCD, tenko}, {kk::TrackCD, track}, {kk::SibaBabaCD, "2"}, {kk::DirtBabaCD, "3"},
                  {kk::HassoTime, hasso}};
  };
  // The label starts with a weather digit, where 1 to 4 are kept and 0, 6 or blank become 4. Next
  // come the going the track selects (turf 2 on tracks 11, 22 and 54, dirt 3 on 23, 24 and 49) and
  // a 0. Last comes a start-time band: up to 1130 is 1, up to 1330 is 2, up to 1530 is 3, and
  // later is 4, with 0000 or blank giving 1.
  ExpectLabels(29, {{race("6", "11", "1505"), "4203"}, {race("1", "11", "1130"), "1201"},
                    {race("4", "24", "1131"), "4302"}, {race("0", "49", "1330"), "4302"},
                    {race(" ", "54", "1331"), "4203"}, {race("2", "22", "1530"), "2203"},
                    {race("3", "23", "1531"), "3304"}, {race("1", "11", "1545"), "1204"},
                    {race("1", "11", "0000"), "1201"}, {race("1", "50", "    "), "1201"}});
}

TEST(Factors16To30, HorseEarningsPerRun) {
  auto label = [](const char* n, const char* m, std::size_t k, const char* track = "11") {
    StatsTable horses = KyosobaTable("2021100001", {{3, n}, {5, m}, {4, "1"}, {6, "1000"}});
    FactorStats st;
    st.kyosoba = &horses;
    // k identical runs give the run count used when there is no usable earnings ratio.
    std::vector<std::string> recs(k, RunRec({{kk::TrackCD, track}}));
    return ClassifyFactor(30, recs, k, st);
  };
  struct Case30 {
    const char* n;
    const char* m;
    std::size_t k;
    const char* want;
  } cases[] = {{"0", "5", 3, "5"},    {"0", "5", 25, "19"},   {"0", "5", 7, "7"},     {"0", "5", 19, "19"},
               {"0", "5", 20, "19"},  {"1", "0", 8, "8"},     {"1", "2", 1, "5"},     // band 3: "03"
               {"1", "10", 1, "10"},  {"1", "1000", 1, "29"}, {"1", "100000", 1, "50"},
               {"1", "1000000", 1, "50"}, {"1", "4", 1, "06"}, {"2", "7", 1, "5"},   // 3.5: band 5
               {"1", "-5", 12, "12"}};  // a ratio below 0 counts as none
  for (const auto& c : cases) EXPECT_EQ(label(c.n, c.m, c.k), c.want) << c.n << " " << c.m << " " << c.k;
  // Track 54 reads fields 4 and 6, which is 1000 over 1, band 29.
  EXPECT_EQ(label("0", "0", 3, "54"), "29");  // fields 4 and 6
  EXPECT_EQ(label("1", "10", 1, "49"), "10");
  // A zero, blank or default horse key gives "10".
  ExpectLabels(30, {{{{kk::KettoNum, "0000000000"}}, "10"}, {{{kk::KettoNum, "          "}}, "10"}, {{}, "10"}});
}

// Damaged number fields (exponent forms, signs, letters) read as the most
// their width can spell: the labels stay defined and keep their widths.
TEST(Factors16To30, DamagedNumbersGiveDefinedLabels) {
  auto ages = [](const char* year, const char* birthYear) {
    return Fields{{kk::Year, year}, {kk::KisyuBirthYear, birthYear}};
  };
  ExpectLabels(18, {{ages("3E72", "1990"), "0200"},   // 9999 - 1990: "09"
                    {ages("2024", "3E72"), "0430"},   // 2024 - 9999: "75"
                    {ages("3E72", "3E72"), "0200"},   // 0
                    {ages("3E72", "-9E9"), "0430"},   // 9999 + 9999: "98"
                    {ages("-9E9", "1990"), "0430"},   // -9999 - 1990: "89"
                    {ages("2024", "9E-9"), "0230"},   // 2024 - 0: "24"
                    {ages("2024", "NaN "), "0230"}}); // no number: 0
  auto hurdle = [](const char* kyori) { return Fields{{kk::Kyori, kyori}, {kk::TrackCD, "54"}}; };
  ExpectLabels(22, {{hurdle("9E99"), "4000"}, {hurdle("-9E9"), "4000"}});
  auto start = [](const char* hasso) { return Fields{{kk::HassoTime, hasso}}; };
  ExpectLabels(29, {{start("3E72"), "1104"}, {start("-3E7"), "1104"}});
  // Statistics fields of any spelling: a ratio past the double range counts
  // as none.
  StatsTable horses = KyosobaTable("2021100001", {{3, "1E-300"}, {5, "9E999999"}});
  FactorStats st;
  st.kyosoba = &horses;
  // The ratio overflows, so it counts as none. The single run then gives a count of 1, held up to
  // 5.
  EXPECT_EQ(LabelOf(30, {}, st), "5");
}
