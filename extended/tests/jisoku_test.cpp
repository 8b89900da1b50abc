/*
 * Checks the speed texts computed from a run record's closing-section time, finishing time,
 * distance and track code, and the seven-digit text that holds a speed in km/h times 100000.
 * RunRecord writes those four fields into a fresh record. Each case then reads the closing, pace
 * and finishing speeds from that record, expecting zeros or blanks where a time is missing or a
 * track has no closing section.
 */
#include <gtest/gtest.h>

#include <string>

#include "extended/jisoku.h"
#include "extended/kakudai.h"

using namespace m8::ex;

namespace {
std::string RunRecord(std::string track, std::string l3, std::string soha, std::string kyori) {
  std::string rec = NewKakudaiRecord();
  Put(rec, kk::TrackCD, track);
  Put(rec, kk::HaronTimeL3, l3);
  Put(rec, kk::SohaTime, soha);
  Put(rec, kk::Kyori, kyori);
  return rec;
}
}  // namespace

TEST(Jisoku, MeasuredSpeedTexts) {
  struct Case {
    const char* what;
    const char* track;
    const char* l3;
    const char* soha;
    const char* kyori;
    const char* agari;
    const char* pace;
    const char* sohaText;
  } cases[] = {
      {"turf mile", "17", "345", "1345", "1600", "6260869", "6000000", "6095238"},
      {"dirt", "24", "345", "1345", "1600", "6260869", "6000000", "6095238"},
      {"flat from 01", "01", "345", "1345", "1600", "6260869", "6000000", "6095238"},
      {"hurdle 200 m section", "51", "345", "1345", "1600", "2086956", "8400000", "6095238"},
      // 7200 / 125 is 57.6 exactly in double, just below it in single.
      {"hurdle single precision", "55", "125", "3000", "3000", "5759999", "6017910", "6000000"},
      // 21600 / 351 in single falls below the double quotient.
      {"turf single precision", "11", "351", "1345", "1600", "6153845", "6060606", "6095238"},
      // Kyori / T x 36 in single rounds above the double result.
      {"run-through single precision", "24", "350", "0568", "1000", "6171428", "6605504", "6338027"},
      {"track 50 has no closing section", "50", "345", "1345", "1600", "0000000", "0000000", "6095238"},
      {"track 30 has no closing section", "30", "345", "1345", "1600", "0000000", "0000000", "6095238"},
      {"blank closing time", "17", "   ", "1345", "1600", "       ", "       ", "6095238"},
      {"zero closing time", "17", "000", "1345", "1600", "0000000", "0000000", "6095238"},
      {"blank finishing time", "17", "345", "    ", "1600", "6260869", "0000000", "0000000"},
      {"zero finishing time", "17", "345", "0000", "1600", "6260869", "0000000", "0000000"},
      {"finishing time equal to closing time (run-through 100 km/h or more)", "17", "345", "0345", "1600", "6260869", "0000000", "9999999"},
      {"finishing time below closing time", "17", "345", "0300", "1600", "6260869", "0000000", "9999999"},
      {"distance shorter than the section", "17", "345", "1345", "0500", "6260869", "0000000", "1904761"},
  };
  // Worked numbers: 600 m in 34.5 s is 62.60869 km/h, written 6260869. The finishing time 1345 is
  // 94.5 s, so 1600 m gives 60.95238, and the pace covers the other 1000 m in 60 s, which is 60
  // km/h.
  for (const Case& c : cases) {
    std::string rec = RunRecord(c.track, c.l3, c.soha, c.kyori);
    EXPECT_EQ(AgariJisoku(rec), c.agari) << c.what;
    // On hurdle track 51 the closing section is 200 m, so the closing speed is 20.86956, and the
    // pace covers 1400 m in 60 s, which is 84 km/h.
    EXPECT_EQ(PaceJisoku(rec), c.pace) << c.what;
    EXPECT_EQ(SohaJisoku(rec), c.sohaText) << c.what;
  }
}

TEST(Jisoku, TextsStayWithinSevenDigits) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {0.0f, "0000000"},     {62.6086956f, "6260869"}, {60.0f, "6000000"},
      {0.00001f, "0000000"}, {0.5f, "0050000"},        {99.99999f, "9999999"},
      {100.0f, "9999999"},   {250.0f, "9999999"},      {-0.5f, "0000000"},
      {-100.0f, "0000000"},
  };
  // Speeds are cut, not rounded, to 0.00001 km/h and held within 0..9999999, so 100 and above show
  // all nines and negatives show all zeros.
  for (auto& c : cases) EXPECT_EQ(JisokuText7(c.v), c.text) << c.v;
}

TEST(Jisoku, TextReadBack) {
  // Reading back divides the seven digits by 100000 in double before narrowing to float; blank and
  // zero-byte texts read as 0.
  EXPECT_EQ(JisokuTextValue("6260869"), static_cast<float>(6260869 / 100000.0));
  EXPECT_EQ(JisokuTextValue("6000000"), 60.0f);
  EXPECT_EQ(JisokuTextValue("       "), 0.0f);
  EXPECT_EQ(JisokuTextValue(std::string(7, '\0')), 0.0f);
  // A text written and read back gives the speed cut to 0.00001 km/h.
  EXPECT_EQ(JisokuTextValue(JisokuText7(60.9523811f)), static_cast<float>(6095238 / 100000.0));
}
