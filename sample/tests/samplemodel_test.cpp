/*
 * Tests the sample model writer on a tiny hand-made week. WriteWeek puts three SE runners, their
 * UM pedigrees and two KS jockeys into TOKURACETCVNRCVN. CollectSampleWeek gathers the people and
 * pedigrees from them, and WriteSampleModel derives factor weight sets and statistics tables from
 * that week. The tests read the model back through the extended loaders and check label widths,
 * weight ranges, table lookups, the file date and byte-for-byte repeatability.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/testing/testsupport.h"
#include "extended/model.h"
#include "extended/stats.h"
#include "jvlink/records.h"
#include "sample/samplemodel.h"

using namespace m8::ex;
namespace jv = m8::jv;

namespace {
// Each helper fills only the fields the collector reads, leaving the rest of the record as
// BlankRecord made it.
std::string Blank(std::size_t len, const char* tag) { return jv::BlankRecord(len, tag); }
std::string Se(const std::string& horse, const std::string& jockey, const std::string& trainer) {
  std::string r = Blank(jv::kSELength, "SE");
  m8::PutField(r, jv::se::KettoNum.off, 10, horse);
  m8::PutField(r, jv::se::KisyuCode.off, 5, jockey);
  m8::PutField(r, jv::se::ChokyosiCode.off, 5, trainer);
  return r;
}
std::string Um(const std::string& horse, const std::string& sire, const std::string& dam) {
  std::string r = Blank(jv::kUMLength, "UM");
  m8::PutField(r, jv::um::KettoNum.off, 10, horse);
  // Nth picks an entry of the repeated pedigree group: entry 0 is written as the sire and entry 1
  // as the dam, which is how the tests expect sires and damFoals to be filled.
  m8::PutField(r, jv::Nth(jv::um::Ketto3InfoHansyokuNum, jv::um::Ketto3InfoGroup, 0).off, 10, sire);
  m8::PutField(r, jv::Nth(jv::um::Ketto3InfoHansyokuNum, jv::um::Ketto3InfoGroup, 1).off, 10, dam);
  return r;
}
std::string Ks(const std::string& jockey) {
  std::string r = Blank(jv::kKSReceivedLength, "KS");
  m8::PutField(r, jv::ks::KisyuCode.off, 5, jockey);
  return r;
}

// Horses one and three share jockey 01126, trainer 01001 and sire 1120000001, and horses one and
// two share dam 1220000001, so the collected sets must drop duplicates and that dam must gather
// two foals.
void WriteWeek(const std::filesystem::path& data) {
  auto dir = data / "JVDATA" / "TOKURACETCVNRCVN";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(m8::WriteFileBytes(dir / "SEVN0001.txt", Se("2020100001", "01126", "01001") +
                                                            Se("2020100002", "05339", "01002") +
                                                            Se("2020100003", "01126", "01001")));
  ASSERT_TRUE(m8::WriteFileBytes(dir / "UMVN0001.txt", Um("2020100001", "1120000001", "1220000001") +
                                                            Um("2020100002", "1120000002", "1220000001") +
                                                            Um("2020100003", "1120000001", "1220000002")));
  ASSERT_TRUE(m8::WriteFileBytes(dir / "KSVN0001.txt", Ks("01126") + Ks("05339")));
}
}  // namespace

TEST(SampleModel, CollectsTheWeeksPeopleAndPedigrees) {
  m8::test::TempDataDir dir;
  WriteWeek(dir.Path());
  SampleWeek w = CollectSampleWeek(dir.Path());
  EXPECT_EQ(w.horses, (std::set<std::string>{"2020100001", "2020100002", "2020100003"}));
  EXPECT_EQ(w.jockeys, (std::set<std::string>{"01126", "05339"}));
  EXPECT_EQ(w.trainers, (std::set<std::string>{"01001", "01002"}));
  EXPECT_EQ(w.sires, (std::set<std::string>{"1120000001", "1120000002"}));
  EXPECT_EQ(w.damFoals["1220000001"], (std::set<std::string>{"2020100001", "2020100002"}));
  ASSERT_EQ(w.ksRecords.size(), 2u);
  // The KS records were written at the received length, but the collected copies are expected at
  // kKsBaseLength.
  EXPECT_EQ(w.ksRecords[0].size(), kKsBaseLength);

  // A fresh data folder with no week written in it yields no horses rather than a failure.
  m8::test::TempDataDir empty;
  EXPECT_TRUE(CollectSampleWeek(empty.Path()).horses.empty());
}

TEST(SampleModel, ModelReadsBackWithExactLabelWidthsAndVaryingWeights) {
  m8::test::TempDataDir dir;
  WriteWeek(dir.Path());
  ASSERT_TRUE(WriteSampleModel(dir.Path()));
  for (Surface s : {Surface::Turf, Surface::Dirt, Surface::Hurdle}) {
    FactorWeightRead r = ReadFactorWeightSet(s, true);
    ASSERT_TRUE(r) << r.error;
    for (int i = 1; i <= kFactorCount; ++i) {
      ASSERT_GT(r.set->TotalData(i), 0) << i;
      std::set<float> soha;
      for (int j = 1; j <= r.set->TotalData(i); ++j) {
        EXPECT_EQ(r.set->ItemCategory(i, j).size(), FactorLabelWidth(i)) << i << "/" << j;
        EXPECT_GT(r.set->ItemCategoryCount(i, j), 0);
        // Factor 1's weights may reach 70 in magnitude, and every other factor's only 20. The set
        // of distinct weights shows that a factor with several categories does not give all of
        // them one weight.
        EXPECT_LE(std::abs(r.set->SohaWeight(i, j)), i == 1 ? 70.0f : 20.0f);
        soha.insert(r.set->SohaWeight(i, j));
      }
      if (r.set->TotalData(i) > 1) {
        EXPECT_GT(soha.size(), 1u) << "factor " << i;
      }
    }
  }
  // Labels the classifiers make are categories of the model.
  FactorWeightRead turf = ReadFactorWeightSet(Surface::Turf, false);
  ASSERT_TRUE(turf);
  struct {
    int factor;
    const char* label;
  } labels[] = {{1, "2024"}, {2, "5311"}, {2, "A0710"}, {3, "B12"}, {3, "70301"}, {12, "138"}, {12, "334"},
                {14, "11320"}, {14, "21020"}, {18, "0231"}, {22, "1600A"}, {22, "115000"}, {26, "0036"}, {29, "1102"},
                {30, "5"}, {30, "19"}, {10, "302"}};
  for (auto& l : labels) {
    // Labels are stored padded on the right to the factor's width, so a lookup must pad first; a
    // positive result means the category exists.
    std::string padded = m8::PadRight(l.label, FactorLabelWidth(l.factor));
    EXPECT_GT(turf.set->FindFactorCategory(l.factor, padded), 0) << l.factor << " " << l.label;
  }
}

TEST(SampleModel, StatisticsTablesCoverTheWeekAndKyosobaIsRecent) {
  m8::test::TempDataDir dir;
  WriteWeek(dir.Path());
  ASSERT_TRUE(WriteSampleModel(dir.Path()));
  EXPECT_NE(LoadStallionStats().Find("1120000002"), nullptr);
  EXPECT_NE(LoadMareStats().Find("1220000002"), nullptr);
  EXPECT_NE(LoadHahaumaStats().Find("1220000001"), nullptr);
  EXPECT_NE(LoadKishuStats().Find("05339"), nullptr);
  EXPECT_NE(LoadChokyoStats().Find("01002"), nullptr);
  EXPECT_NE(LoadKsBase().Find("01126"), nullptr);
  StatsTable kyosoba = LoadKyosobaStats();
  // There is one KYOSOBA record per horse of the week: three horses give three records.
  EXPECT_EQ(kyosoba.Size(), 3u);
  const std::string* k = kyosoba.Find("2020100003");
  ASSERT_NE(k, nullptr);
  // The record of horse three ends in CRLF at offset 226, so each record is 228 bytes including
  // its line end.
  EXPECT_EQ(k->substr(226), "\r\n");

  // The links of a dam stand together, this week's foals among them.
  StatsTable links = LoadHnskLinks();
  auto first = links.FindIndex("1220000001");
  ASSERT_TRUE(first);
  std::set<std::string> foals;
  // The scan starts at the first link whose bytes 0 to 9 hold the dam. It stops at the first link
  // of another dam and collects the foal in bytes 10 to 19.
  for (std::size_t r = *first; r < links.Size() && links.Records()[r].substr(0, 10) == "1220000001"; ++r) {
    foals.insert(links.Records()[r].substr(10, 10));
  }
  EXPECT_TRUE(foals.count("2020100001"));
  EXPECT_TRUE(foals.count("2020100002"));

  auto mod = m8::FileModified(dir / "OPTION1N" / "KYOSOBA.dat");
  ASSERT_TRUE(mod);
  auto now = m8::NowLocal();
  // Today's day number minus the file's gives its age in days; one day is allowed, so a run that
  // crosses midnight still passes.
  long long days = m8::DaysFromCivil(now.year, now.month, now.day) - m8::DaysFromCivil(mod->year, mod->month, mod->day);
  EXPECT_LE(days, 1);
}

TEST(SampleModel, SameWeekSameFiles) {
  m8::test::TempDataDir a, b;
  WriteWeek(a.Path());
  WriteWeek(b.Path());
  ASSERT_TRUE(WriteSampleModel(a.Path()));
  ASSERT_TRUE(WriteSampleModel(b.Path()));
  for (const char* f : {"STALLION.dat", "KYOSOBA.dat", "HNSKOPTION1N.dat", "QA1SibaSohaWeightData201901N2025.dat",
                        "ShogItemCategory201901N2025.dat"}) {
    // Two folders written from the same week must hold identical bytes for each of these model
    // files.
    EXPECT_EQ(m8::test::FileBytes(a / "OPTION1N" / f), m8::test::FileBytes(b / "OPTION1N" / f)) << f;
  }
}
