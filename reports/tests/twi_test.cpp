/*
 * Tests the twi report. WriteTwiFile gathers one race's lines, and test::WriteDayFiles then writes
 * the gathered lines into the TEKICHU day file, so every race needs both calls in that order.
 * WriteTwiAtLines turns the bet lists and a payout record into AT hit lines labelled by tier and
 * position. The file helpers read lines back from CP932 into UTF-8 items so they can be compared
 * with literals.
 */
#include "reports/twi.h"

#include <gtest/gtest.h>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "prediction/betfmt.h"
#include "reports/tests/pcfixture.h"

using namespace m8;
using m8::test::PcRace;

namespace {

// Splits one CP932 line into items and converts each item to UTF-8.
std::vector<std::string> Utf8Items(const std::string& cp932Line) {
  auto items = ItemReader(cp932Line).All();
  for (auto& i : items) i = ToUtf8(i);
  return items;
}

// ReadLines gives lines without their ending, so CRLF is appended before the items are split.
std::vector<std::vector<std::string>> FileLines(const std::filesystem::path& p) {
  std::vector<std::vector<std::string>> out;
  for (const auto& line : ReadLines(p)) out.push_back(Utf8Items(line + "\r\n"));
  return out;
}

// Reads the items of lines that WriteTwiAtLines built in memory, which is the same form as lines
// read from a file.
std::vector<std::vector<std::string>> Texts(const std::vector<ReportLine>& lines) {
  std::vector<std::vector<std::string>> out;
  for (const auto& l : lines) out.push_back(Utf8Items(l.Text()));
  return out;
}

// The 14-character day key of the fixture's race names the day file. Race 2024081205030806 shares
// this key.
const std::string kDay = "20240812050308";

// Swaps the two 2-character horse numbers of a pair, so "0308" becomes "0803".
std::string Reverse(const std::string& pair) { return pair.substr(2, 2) + pair.substr(0, 2); }

}  // namespace

// Prediction mode gives 13 items per RR and runner line and results mode gives 17. The track code
// alone decides whether the last heading is the 3F title or the 1F title.
TEST(TwiFile, LinesByModeAndTrack) {
  struct Case {
    int mode;
    const char* trackCD;
    std::size_t rr;
    const char* lastTitle;
  } cases[] = {{0, "17", 13, "推定上3F"}, {0, "54", 13, "推定平1F"}, {1, "23", 17, "実上3F"}, {1, "51", 17, "実平1F"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + c.trackCD);
    test::TempDataDir dir;
    std::filesystem::create_directory(dir / "TEKICHU");
    PcRace f(12);
    f.st.KakuteiFlag = static_cast<std::int16_t>(c.mode);
    rk::PutSlot(f.st.RaceKouzouBuffer, rk::TrackCD, 0, c.trackCD);
    f.Finish({{1, "01"}, {2, "02"}, {3, "03"}});
    WriteTwiFile(f.st);
    test::WriteDayFiles(f.st);
    const auto lines = FileLines(dir / "TEKICHU" / (kDay + (c.mode ? "twiRCM.txt" : "twi.txt")));
    // The file needs at least DY, PL, RC, the RR heading line and one line for each of the 12
    // runners.
    ASSERT_GE(lines.size(), 2u + 2 + 12);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"DY", "1", "20240812"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"PL", "1", "3", "", "8", "11"}));
    // No race name: race type and condition stand twice; the 4th item is empty.
    EXPECT_EQ(lines[2], (std::vector<std::string>{"RC", "5", "1225", "05", "", "３歳未勝利", "３歳未勝利", "", "芝",
                                                  "1600", "20", "晴良"}));
    EXPECT_EQ(lines[3].size(), c.rr);
    EXPECT_EQ(lines[3].back(), c.lastTitle);
    for (std::size_t i = 4; i < 16; ++i) {
      EXPECT_EQ(lines[i].size(), c.rr);
      EXPECT_EQ(lines[i][1], std::to_string(i - 3));
    }
    // Trainer: four characters in results mode, three in prediction mode.
    EXPECT_EQ(lines[4][c.mode ? 12 : 10], c.mode ? "調教T0" : "調教T");
    if (c.mode == 0) {
      EXPECT_EQ(lines.size(), 16u);
    } else {
      // KK 1-5, KS 1-3 after the hit lines.
      ASSERT_GE(lines.size(), 16u + 8);
      std::vector<std::size_t> sizes;
      // In results mode the last eight lines are KK 1-5 and KS 1-3, and their expected item counts
      // differ line by line.
      for (std::size_t i = lines.size() - 8; i < lines.size(); ++i) sizes.push_back(lines[i].size());
      EXPECT_EQ(sizes, (std::vector<std::size_t>{6, 10, 6, 6, 12, 14, 8, 14}));
      EXPECT_EQ(lines[lines.size() - 8], (std::vector<std::string>{"KK", "1", " 1", "310", "", ""}));
    }
  }
}

TEST(TwiFile, DayFileRotationAndRacesWithoutTheirPayout) {
  test::TempDataDir dir;
  std::filesystem::create_directory(dir / "TEKICHU");
  PcRace f(8);
  f.st.KakuteiFlag = 1;
  // Zeros in the first 3連単 entry: no KS 3 line.
  f.Finish({{1, "01"}, {2, "02"}, {3, "03"}});
  // A zeroed first 3連単 combination removes the KS 3 line, which is why the tags below end at KS2.
  jv::Put(f.st.RacePayoutBuffer, jv::hr::PaySanrentanKumi, "000000");
  WriteTwiFile(f.st);
  test::WriteDayFiles(f.st);
  // This race belongs to another day, so it starts its own file with 2 + 2 + 8 lines. Its payout
  // record is for another race, so no KK or KS lines follow.
  f.SetRaceId("2024081208020406");  // another day, payout of another race
  f.st.RacePayoutBuffer = f.Payout("07");
  WriteTwiFile(f.st);
  test::WriteDayFiles(f.st);
  // Back on the first day, the second RC and RR are appended after the first race's lines rather
  // than replacing them.
  f.SetRaceId("2024081205030806");  // the first day again: appended
  f.st.RacePayoutBuffer = f.Payout("07");
  WriteTwiFile(f.st);
  test::WriteDayFiles(f.st);

  const auto day = FileLines(dir / "TEKICHU" / (kDay + "twiRCM.txt"));
  std::vector<std::string> tags;
  for (const auto& l : day)
    if (l[0] != "HS" && l[0] != "AT") tags.push_back(l[0] + (l[0][0] == 'K' ? l[1] : ""));
  EXPECT_EQ(tags, (std::vector<std::string>{"DY", "PL", "RC", "RR", "KK1", "KK2", "KK3", "KK4", "KK5", "KS1", "KS2",
                                            "RC", "RR"}));
  EXPECT_EQ(FileLines(dir / "TEKICHU" / "20240812080204twiRCM.txt").size(), 2u + 2 + 8);

  // A key of other characters is never a file name.
  f.SetRaceId("20240812/.030807");
  WriteTwiFile(f.st);
  test::WriteDayFiles(f.st);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "TEKICHU"), {}), 2);
}

TEST(TwiAtLines, LabelsAndNumbering) {
  PcRace f(8);
  const auto& k = f.st.Kaime;
  using namespace jv::hr;
  // 馬連 outside the tiers, ワイド at pairs 3 and 14, 馬単 of pair 8 in the
  // reverse order, 3連複 at trio 14 and 15, 3連単 trios 5 (order 4) and 9
  // (order 4), then "000000" hides trio 1.
  f.Pay(PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 0, k.UmarenKaime[25], "000001000");
  f.Pay(PayWideKumi, PayWidePay, PayWideGroup, 0, k.UmarenKaime[14], "000000300");
  f.Pay(PayWideKumi, PayWidePay, PayWideGroup, 1, k.UmarenKaime[3], "000000200");
  f.Pay(PayUmatanKumi, PayUmatanPay, PayUmatanGroup, 0, Reverse(k.UmatanKaime[8]), "000002000");
  f.Pay(PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup, 0, k.SanrenpukuKaime[14], "000003000");
  f.Pay(PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup, 1, k.SanrenpukuKaime[15], "000003100");
  // Rotates a 3連単 entry ABC to BCA, which the expected labels call 第4順.
  auto order4 = [&](int i) {
    const std::string& t = k.SanrentanKaime[static_cast<std::size_t>(i)];
    return t.substr(2, 2) + t.substr(4, 2) + t.substr(0, 2);
  };
  f.Pay(PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 0, order4(9), "000040000");
  f.Pay(PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 1, order4(5), "000050000");
  // The all-zero entry and the trio 1 entry after it are both missing from the expected lines.
  f.Pay(PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 2, "000000", "000000000");
  f.Pay(PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 3, k.SanrentanKaime[1], "000060000");

  std::vector<ReportLine> out;
  WriteTwiAtLines(f.st.Kaime, f.st.RacePayoutBuffer, out);
  // A combination that fails to format shows as "?", so the comparison still fails visibly.
  const auto kumi = [](const std::optional<std::string>& s) { return ToUtf8(s.value_or("?")); };
  const auto lines = Texts(out);
  // Lines follow the bet type and then the list position, not the order of the payout entries:
  // wide pair 3 comes before pair 14, and 3連単 trio 5 comes before trio 9.
  const std::vector<std::vector<std::string>> expected = {
      {"AT", "2", "ワイド", "本線3点目 的中", kumi(FmtUmarenKumi(k.UmarenKaime[3])), "200"},
      {"AT", "3", "ワイド", "伏兵2点目 的中", kumi(FmtUmarenKumi(k.UmarenKaime[14])), "300"},
      {"AT", "4", "馬単", "準本線2逆順 的中", kumi(FmtUmatanKumi(Reverse(k.UmatanKaime[8]))), "2000"},
      {"AT", "5", "3連複", "準本線7点目 的中", kumi(FmtSanrenpukuKumi(k.SanrenpukuKaime[14])), "3000"},
      {"AT", "6", "3連複", "伏兵1点目 的中", kumi(FmtSanrenpukuKumi(k.SanrenpukuKaime[15])), "3100"},
      {"AT", "7", "3連単", "本線5第4順的中 ", kumi(FmtSanrentanKumi(order4(5))), "50000"},
      {"AT", "8", "3連単", "準本線2第4順 的中", kumi(FmtSanrentanKumi(order4(9))), "40000"},
  };
  EXPECT_EQ(lines, expected);
}

TEST(TwiAtLines, EveryWideHitInsideTheTiersGetsItsLine) {
  PcRace f(8);
  const auto& k = f.st.Kaime;
  using namespace jv::hr;
  // Wide entries 0-4 pay out on pairs 1-5, all of them inside the 本線 tier.
  for (std::size_t e = 0; e < 5; ++e)
    f.Pay(PayWideKumi, PayWidePay, PayWideGroup, e, k.UmarenKaime[e + 1], "000000150");
  std::vector<ReportLine> out;
  WriteTwiAtLines(f.st.Kaime, f.st.RacePayoutBuffer, out);
  ASSERT_EQ(out.size(), 5u);
  // The fifth hit line carries the label of pair 5.
  EXPECT_EQ(Texts(out)[4][3], "本線5点目 的中");
}
