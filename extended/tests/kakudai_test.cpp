/*
 * Checks the fixed-width record layout: each top-level field's offset and width, a new record that
 * is zero-filled and ends in CR LF, text writes that pad or cut, little-endian floats addressed by
 * value number, and file naming by a ten-digit key. TopLevel lists the fields in record order, so
 * the tiling test can require each field to start where the previous one ends and the last to end
 * at kKakudaiLength. Indexed specs such as FactorLabel and PedigreeName are spot-checked at fixed
 * offsets, and the zero-length specs they give for FactorLabel(0), FactorLabel(31) and
 * PedigreeName(2) are ignored by Put.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/testing/testsupport.h"
#include "extended/kakudai.h"

using namespace m8::ex;

namespace {
// The top-level fields in record order; together they must tile the record.
std::vector<std::pair<const char*, Fld>> TopLevel() {
  using namespace kk;
  // Reserved fields are listed too, so the list covers every byte; a field added to the layout
  // must be placed here in order, or the tiling test fails.
  return {{"RecordSpec", RecordSpec}, {"DataKubun", DataKubun}, {"MakeDate", MakeDate}, {"Year", Year},
          {"MonthDay", MonthDay}, {"JyoCD", JyoCD}, {"Kaiji", Kaiji}, {"Nichiji", Nichiji}, {"RaceNum", RaceNum},
          {"Wakuban", Wakuban}, {"Umaban", Umaban}, {"KettoNum", KettoNum}, {"SankuJun", SankuJun},
          {"YoubiCD", YoubiCD}, {"SaleBlock", SaleBlock}, {"BirthDate", BirthDate}, {"Syotai", Syotai},
          {"BreederCode", BreederCode}, {"BreederName", BreederName}, {"SanchiName", SanchiName},
          {"PedigreeBlock", PedigreeBlock}, {"Bamei", Bamei}, {"Reserved824", Reserved824},
          {"UmaKigoCD", UmaKigoCD}, {"SexCD", SexCD}, {"HinsyuCD", HinsyuCD}, {"KeiroCD", KeiroCD},
          {"TozaiCD", TozaiCD}, {"ChokyosiCode", ChokyosiCode}, {"ChokyosiRyakusyo", ChokyosiRyakusyo},
          {"BanusiCode", BanusiCode}, {"Reserved851", Reserved851}, {"Fukusyoku", Fukusyoku}, {"Futan", Futan},
          {"FutanBefore", FutanBefore}, {"Blinker", Blinker}, {"Reserved982", Reserved982},
          {"KisyuCode", KisyuCode}, {"KisyuBirthDate", KisyuBirthDate}, {"KisyuSexCD", KisyuSexCD},
          {"KisyuSyotai", KisyuSyotai}, {"SikakuCD", SikakuCD}, {"KisyuCodeBefore", KisyuCodeBefore},
          {"KisyuRyakusyo", KisyuRyakusyo}, {"KisyuRyakusyoBefore", KisyuRyakusyoBefore},
          {"MinaraiCD", MinaraiCD}, {"MinaraiCDBefore", MinaraiCDBefore}, {"BaTaijyu", BaTaijyu},
          {"ZogenFugo", ZogenFugo}, {"ZogenSa", ZogenSa}, {"IJyoCD", IJyoCD}, {"NyusenJyuni", NyusenJyuni},
          {"KakuteiJyuni", KakuteiJyuni}, {"DochakuKubun", DochakuKubun}, {"DochakuTosu", DochakuTosu},
          {"SohaTime", SohaTime}, {"ChakusaCD", ChakusaCD}, {"Jyuni1c", Jyuni1c}, {"Odds", Odds},
          {"Ninki", Ninki}, {"Honsyokin", Honsyokin}, {"Fukasyokin", Fukasyokin},
          {"Reserved1098", Reserved1098}, {"HaronTimeL4", HaronTimeL4}, {"HaronTimeL3", HaronTimeL3},
          {"TimeDiff", TimeDiff}, {"GradeCD", GradeCD}, {"GradeCDBefore", GradeCDBefore},
          {"SyubetuCD", SyubetuCD}, {"KigoCD", KigoCD}, {"JyuryoCD", JyuryoCD}, {"JyokenCD", JyokenCD},
          {"Kyori", Kyori}, {"KyoriBefore", KyoriBefore}, {"TrackCD", TrackCD}, {"TrackCDBefore", TrackCDBefore},
          {"CourseKubunCD", CourseKubunCD}, {"CourseKubunCDBefore", CourseKubunCDBefore},
          {"RaceHonsyokin", RaceHonsyokin}, {"RaceHonsyokinBefore", RaceHonsyokinBefore},
          {"RaceFukasyokin", RaceFukasyokin}, {"RaceFukasyokinBefore", RaceFukasyokinBefore},
          {"HassoTime", HassoTime}, {"HassoTimeBefore", HassoTimeBefore}, {"TorokuTosu", TorokuTosu},
          {"SyussoTosu", SyussoTosu}, {"NyusenTosu", NyusenTosu}, {"TenkoCD", TenkoCD},
          {"SibaBabaCD", SibaBabaCD}, {"DirtBabaCD", DirtBabaCD}, {"LapTime", LapTime},
          {"SyogaiMileTime", SyogaiMileTime}, {"HaronTimeS3", HaronTimeS3}, {"HaronTimeS4", HaronTimeS4},
          {"RaceHaronTimeL3", RaceHaronTimeL3}, {"RaceHaronTimeL4", RaceHaronTimeL4},
          {"CornerInfo", CornerInfo}, {"JisokuBlock", JisokuBlock}, {"FactorLabelBlock", FactorLabelBlock},
          {"CategoryIndexBlock", CategoryIndexBlock}, {"EXSingleBlock", EXSingleBlock}, {"CrLf", CrLf}};
}
}  // namespace

TEST(KakudaiLayout, FieldsTileTheRecordAtTheirOffsets) {
  std::size_t at = 0;
  for (auto& [name, f] : TopLevel()) {
    // Each field must start exactly where the previous one ended, so any gap or overlap shows up
    // at the first field after it.
    EXPECT_EQ(f.off, at) << name;
    at = f.off + f.len;
  }
  EXPECT_EQ(at, kKakudaiLength);

  // Spot checks of offsets other steps read.
  EXPECT_EQ(kk::KettoNum.off, 30u);
  EXPECT_EQ(kk::TrackCD.off, 1145u);
  EXPECT_EQ(kk::JyokenCDEntry(5).off, 1134u);
  EXPECT_EQ(kk::HahaHanNum.off, 404u);
  EXPECT_EQ(kk::PedigreeName(7).off, 728u);
  EXPECT_EQ(kk::PedigreeNumber(4).off, 508u);
  EXPECT_EQ(kk::PedigreeName(4).off, 518u);
  EXPECT_EQ(kk::PedigreeBirthYear(2).off, 414u);
  EXPECT_EQ(kk::PedigreeDistrict(2).off, 418u);
  EXPECT_EQ(kk::PedigreeName(2).len, 0u);
  EXPECT_EQ(kk::SampleCount(1).off, 1751u);
  EXPECT_EQ(kk::SampleCount(5).off, 1779u);
  EXPECT_EQ(kk::JisokuEntry(12).off, 1786u);
  EXPECT_EQ(kk::CategoryIndex(30).off, 2145u);
  EXPECT_EQ(kk::FloatOffset(112), 2597u);
  // Corner entry 4 sits three 72-byte steps past 1421, plus 2 bytes.
  EXPECT_EQ(kk::CornerJyuni(4).off, 1421u + 3 * 72 + 2);

  // Factor label offsets and widths as the label block lays them out.
  const std::size_t offs[30] = {1849, 1858, 1869, 1878, 1882, 1887, 1893, 1898, 1902, 1905,
                                1908, 1912, 1915, 1921, 1927, 1933, 1937, 1941, 1947, 1952,
                                1962, 1972, 1977, 1987, 1993, 1997, 2001, 2009, 2015, 2021};
  // Widths follow from successive offsets: label 1 spans 9 bytes (1849..1857) and label 22 spans 5
  // (1972..1976), which the padding test relies on.
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(kk::FactorLabel(i).off, offs[i - 1]) << i;
  EXPECT_EQ(kk::FactorLabel(0).len, 0u);
  EXPECT_EQ(kk::FactorLabel(31).len, 0u);
}

TEST(KakudaiRecord, NewRecordIsZeroBytesWithCrLf) {
  std::string rec = NewKakudaiRecord();
  ASSERT_EQ(rec.size(), kKakudaiLength);
  // Every byte before the CR LF is zero; float value 112 starts at 2597 and ends at 2601, just
  // before it.
  EXPECT_EQ(rec.substr(0, 2601), std::string(2601, '\0'));
  EXPECT_EQ(Get(rec, kk::CrLf), "\r\n");
  for (int k = 0; k < kFloatCount; ++k) EXPECT_EQ(GetFloat(rec, k), 0.0f);
}

TEST(KakudaiRecord, WriteThenReadEveryFieldWithoutTouchingNeighbours) {
  auto fields = TopLevel();
  std::string rec = NewKakudaiRecord();
  // Each field gets a pattern of its own width.
  for (std::size_t n = 0; n < fields.size(); ++n) {
    const Fld f = fields[n].second;
    // Letters cycle by list position, so adjacent fields always get different letters, and a write
    // that spills over would change its neighbour's read-back.
    std::string v(f.len, static_cast<char>('A' + n % 26));
    Put(rec, f, v);
  }
  ASSERT_EQ(rec.size(), kKakudaiLength);
  for (std::size_t n = 0; n < fields.size(); ++n) {
    const Fld f = fields[n].second;
    EXPECT_EQ(Get(rec, f), std::string(f.len, static_cast<char>('A' + n % 26))) << fields[n].first;
  }
}

TEST(KakudaiRecord, ShortValuesArePaddedWithBlanksLongOnesCut) {
  std::string rec = NewKakudaiRecord();
  Put(rec, kk::FactorLabel(1), "2024");
  // Label 1 is 9 bytes wide, so "2024" gets five trailing blanks.
  EXPECT_EQ(Get(rec, kk::FactorLabel(1)), "2024     ");
  Put(rec, kk::FactorLabel(22), "1600A ");  // six characters into five
  EXPECT_EQ(Get(rec, kk::FactorLabel(22)), "1600A");
  // Neighbours keep their zero bytes.
  EXPECT_EQ(rec[kk::FactorLabel(1).off - 1], '\0');
  EXPECT_EQ(rec[kk::FactorLabel(23).off], '\0');

  // Blanks (an empty value) and zero bytes are different contents.
  Put(rec, kk::KisyuSyotai, "");
  // Put with an empty value blanks the whole 20-byte field, while the next field, never written,
  // keeps its zero byte.
  EXPECT_EQ(Get(rec, kk::KisyuSyotai), std::string(20, ' '));
  EXPECT_EQ(Get(rec, kk::SikakuCD), std::string(1, '\0'));
  Fill(rec, kk::KisyuSyotai, '\0');
  EXPECT_EQ(Get(rec, kk::KisyuSyotai), std::string(20, '\0'));

  // An empty field spec writes nothing.
  std::string before = rec;
  // PedigreeName(2) has length 0, and so does FactorLabel(0), so neither write may change the
  // record.
  Put(rec, kk::PedigreeName(2), "X");
  Put(rec, kk::FactorLabel(0), "X");
  EXPECT_EQ(rec, before);
}

TEST(KakudaiRecord, FloatsAreLittleEndianAtTheirValueNumbers) {
  std::string rec = NewKakudaiRecord();
  PutFloat(rec, kk::fv::RankSoha, 60.5f);
  PutFloat(rec, 0, 1.0f);
  PutFloat(rec, 112, -2.25f);
  // In little-endian IEEE 754 single precision, 1.0f is the bytes 00 00 80 3F.
  EXPECT_EQ(rec.substr(kk::FloatOffset(0), 4), std::string("\x00\x00\x80\x3F", 4));
  // RankSoha written above is read back as value number 99.
  EXPECT_EQ(GetFloat(rec, 99), 60.5f);
  EXPECT_EQ(GetFloat(rec, 112), -2.25f);
  EXPECT_EQ(Get(rec, kk::CrLf), "\r\n");  // value 112 ends right before CR LF
  // Out of range: read 0, write nothing.
  std::string before = rec;
  PutFloat(rec, 113, 5.0f);
  PutFloat(rec, -1, 5.0f);
  EXPECT_EQ(rec, before);
  EXPECT_EQ(GetFloat(rec, 113), 0.0f);
  // The three weight checks fit value numbers k for agari, 31 + k for pace and 62 + k for soha.
  EXPECT_EQ(kk::fv::AgariWeight(30), 30);
  EXPECT_EQ(kk::fv::PaceWeight(1), 32);
  EXPECT_EQ(kk::fv::SohaWeight(30), 92);
}

TEST(KakudaiRecord, FileNameOnlyForTenDigitKeys) {
  m8::test::TempDataDir dir;
  // For a ten-digit key the optional path is <key>EX.dat inside a fixed folder under the temporary
  // data directory.
  auto p = KakudaiFile("2019104567");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, dir / "UMAGOTOEXTHISWEEKN" / "2019104567EX.dat");
  // Keys with characters other than digits, or with a length other than ten, give no path.
  EXPECT_FALSE(KakudaiFile("../../etc/x"));
  EXPECT_FALSE(KakudaiFile("201910456 "));
  EXPECT_FALSE(KakudaiFile("20191045678"));
}
