/*
 * Tests the record layout tables and the record functions of records.h. BuildReceived makes a full
 * received record for a type from its received layout, so each test starts from known bytes. The
 * tests check that every layout covers its record without gaps and that the named field constants
 * match the table entries. They also check that Parse then Pack, and ToStored, give back the same
 * bytes, and that KS money fields lose a digit when stored. Short or overlong input and
 * double-byte text cut by Pack are covered too, and the last test checks type and race key
 * extraction.
 */
#include "jvlink/records.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fixed.h"
#include "common/sjis.h"

namespace m8::jv {
namespace {

// The ten types that have layouts; RecordType::Unknown is left out because its layout is empty, as
// checked at the end of the first test.
const RecordType kAll[] = {RecordType::RA, RecordType::SE, RecordType::UM, RecordType::KS,
                           RecordType::HR, RecordType::O1, RecordType::O2, RecordType::O4,
                           RecordType::O5, RecordType::O6};

// The size check comes first, so substr never starts past the end of s; "SE" against "Bamei" is
// false at once.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A received record of the type filled field by field from the received
// layout: names with double-byte text, everything else distinct digits.
std::string BuildReceived(RecordType t) {
  std::string rec;
  auto layout = ReceivedLayout(t);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const FieldDef& f = layout[i];
    std::string_view name = f.name;
    std::string v;
    // The tag goes first, so TypeOf recognizes the built record, as the round-trip test checks.
    if (name == "RecordSpec") {
      v = TagOf(t);
    } else if (name == "RecordDelimiter") {
      v = "\r\n";
    } else if (EndsWith(name, "Bamei") || EndsWith(name, "Hondai") || name == "KisyuName") {
      v = Sj("ダイヤモンド");  // 12 bytes, then blanks
    } else {
      // Each field's digits start at its own index, so neighbouring fields differ and a shifted
      // field would show: field 3 of length 4 gets "3456".
      for (std::size_t k = 0; k < f.len; ++k) v += static_cast<char>('0' + (i + k) % 10);
    }
    // Pads with blanks, or cuts a value longer than the field, so every field has exactly its
    // layout width.
    v.resize(f.len, ' ');
    // The record built so far must end where this field starts, so a gap or overlap in the
    // received layout is reported by the field's name.
    EXPECT_EQ(rec.size(), f.off) << f.name;
    rec += v;
  }
  return rec;
}

// For each type, checks both the stored and the received layout.
TEST(RecordLayouts, EveryLayoutCoversTheRecordWithoutGaps) {
  for (RecordType t : kAll) {
    for (auto layout : {Layout(t), ReceivedLayout(t)}) {
      ASSERT_FALSE(layout.empty()) << TagOf(t);
      std::size_t off = 0;
      for (const FieldDef& f : layout) {
        EXPECT_EQ(f.off, off) << TagOf(t) << " " << f.name;
        off = f.off + f.len;
      }
      EXPECT_STREQ(layout.back().name, "RecordDelimiter");
      EXPECT_EQ(layout.back().len, 2u);
      // The two layouts are told apart by the address of their data, and each is compared with its
      // own total length.
      EXPECT_EQ(off, layout.data() == Layout(t).data() ? StoredLength(t) : ReceivedLength(t))
          << TagOf(t);
    }
    // Equal field counts let Parse of a received record give one value per stored field, which the
    // round-trip test relies on.
    EXPECT_EQ(Layout(t).size(), ReceivedLayout(t).size());
  }
  EXPECT_EQ(ReceivedLength(RecordType::KS), kKSReceivedLength);
  EXPECT_EQ(StoredLength(RecordType::KS), kKSLength);
  EXPECT_TRUE(Layout(RecordType::Unknown).empty());
}

// One expected match: a type, the table entry's name, and the constant that must agree with that
// entry.
struct Named {
  RecordType type;
  const char* name;
  Fld fld;
};

// The named constants agree with the tables (first entries of groups).
TEST(RecordLayouts, NamedFieldsMatchTheTables) {
  // Indexed names check constants shifted by Nth: Nth on a group's first entry with index n must
  // land on the entry named with that index, including two-level groups in KS.
  const Named cases[] = {
      {RecordType::RA, "DataKubun", ra::DataKubun},
      {RecordType::RA, "MakeDate", ra::MakeDate},
      {RecordType::RA, "RaceNum", ra::RaceNum},
      {RecordType::RA, "Hondai", ra::Hondai},
      {RecordType::RA, "Ryakusyo10", ra::Ryakusyo10},
      {RecordType::RA, "GradeCD", ra::GradeCD},
      {RecordType::RA, "SyubetuCD", ra::SyubetuCD},
      {RecordType::RA, "JyokenCD[0]", ra::JyokenCD},
      {RecordType::RA, "JyokenCD[4]", Nth(ra::JyokenCD, ra::JyokenCDGroup, 4)},
      {RecordType::RA, "Kyori", ra::Kyori},
      {RecordType::RA, "TrackCD", ra::TrackCD},
      {RecordType::RA, "Honsyokin[6]", Nth(ra::Honsyokin, ra::HonsyokinGroup, 6)},
      {RecordType::RA, "FukasyokinBefore[0]", ra::FukasyokinBefore},
      {RecordType::RA, "HassoTime", ra::HassoTime},
      {RecordType::RA, "SyussoTosu", ra::SyussoTosu},
      {RecordType::RA, "TenkoCD", ra::TenkoCD},
      {RecordType::RA, "DirtBabaCD", ra::DirtBabaCD},
      {RecordType::RA, "LapTime[24]", Nth(ra::LapTime, ra::LapTimeGroup, 24)},
      {RecordType::RA, "HaronTimeL3", ra::HaronTimeL3},
      {RecordType::RA, "CornerInfo[3].Jyuni", Nth(ra::CornerInfoJyuni, ra::CornerInfoGroup, 3)},
      {RecordType::RA, "RecordUpKubun", ra::RecordUpKubun},
      {RecordType::SE, "Wakuban", se::Wakuban},
      {RecordType::SE, "KettoNum", se::KettoNum},
      {RecordType::SE, "Bamei", se::Bamei},
      {RecordType::SE, "Barei", se::Barei},
      {RecordType::SE, "ChokyosiCode", se::ChokyosiCode},
      {RecordType::SE, "Futan", se::Futan},
      {RecordType::SE, "KisyuCode", se::KisyuCode},
      {RecordType::SE, "KisyuRyakusyo", se::KisyuRyakusyo},
      {RecordType::SE, "BaTaijyu", se::BaTaijyu},
      {RecordType::SE, "IJyoCD", se::IJyoCD},
      {RecordType::SE, "KakuteiJyuni", se::KakuteiJyuni},
      {RecordType::SE, "SohaTime", se::Time},
      {RecordType::SE, "Jyuni4c", se::Jyuni4c},
      {RecordType::SE, "Odds", se::Odds},
      {RecordType::SE, "Ninki", se::Ninki},
      {RecordType::SE, "HaronTimeL3", se::HaronTimeL3},
      {RecordType::SE, "ChakuUmaInfo[2].Bamei",
       Nth(se::ChakuUmaInfoBamei, se::ChakuUmaInfoGroup, 2)},
      {RecordType::SE, "TimeDiff", se::TimeDiff},
      {RecordType::SE, "KyakusituKubun", se::KyakusituKubun},
      {RecordType::UM, "KettoNum", um::KettoNum},
      {RecordType::UM, "BirthDate", um::BirthDate},
      {RecordType::UM, "Bamei", um::Bamei},
      {RecordType::UM, "Ketto3Info[0].HansyokuNum", um::ChichiHanNum},
      {RecordType::UM, "Ketto3Info[1].HansyokuNum", um::HahaHanNum},
      {RecordType::UM, "Ketto3Info[3].Bamei",
       Nth(um::Ketto3InfoBamei, um::Ketto3InfoGroup, 3)},
      {RecordType::UM, "Ketto3Info[13].Bamei",
       Nth(um::Ketto3InfoBamei, um::Ketto3InfoGroup, 13)},
      {RecordType::UM, "Syotai", um::Syotai},
      {RecordType::UM, "BreederCode", um::BreederCode},
      {RecordType::UM, "SanchiName", um::SanchiName},
      {RecordType::UM, "RuikeiSyutokuSyogai", um::RuikeiSyutokuSyogai},
      {RecordType::UM, "ChakuKaisuKyori[35]",
       Nth(um::ChakuKaisuKyori, um::ChakuKaisuKyoriGroup, 35)},
      {RecordType::UM, "TorokuRaceCount", um::TorokuRaceCount},
      {RecordType::KS, "KisyuCode", ks::KisyuCode},
      {RecordType::KS, "KisyuName", ks::KisyuName},
      {RecordType::KS, "ChokyosiRyakusyo", ks::ChokyosiRyakusyo},
      {RecordType::KS, "HatuKiJyo[1].IJyoCD", Nth(ks::HatuKiJyoIJyoCD, ks::HatuKiJyoGroup, 1)},
      {RecordType::KS, "HatuSyori[1].Bamei", Nth(ks::HatuSyoriBamei, ks::HatuSyoriGroup, 1)},
      {RecordType::KS, "SaikinJyusyo[2].Bamei",
       Nth(ks::SaikinJyusyoBamei, ks::SaikinJyusyoGroup, 2)},
      {RecordType::KS, "HonZenRuikei[0].SetYear", ks::HonZenRuikeiSetYear},
      {RecordType::KS, "HonZenRuikei[2].FukaSyokinSyogai",
       Nth(ks::HonZenRuikeiFukaSyokinSyogai, ks::HonZenRuikeiGroup, 2)},
      {RecordType::KS, "HonZenRuikei[1].ChakuKaisuJyo[119]",
       Nth(Nth(ks::HonZenRuikeiChakuKaisuJyo, ks::HonZenRuikeiGroup, 1),
           ks::ChakuKaisuJyoGroup, 119)},
      {RecordType::KS, "HonZenRuikei[2].ChakuKaisuKyori[35]",
       Nth(Nth(ks::HonZenRuikeiChakuKaisuKyori, ks::HonZenRuikeiGroup, 2),
           ks::ChakuKaisuKyoriGroup, 35)},
      {RecordType::KS, "RecordDelimiter", ks::RecordDelimiter},
      {RecordType::HR, "SyussoTosu", hr::SyussoTosu},
      {RecordType::HR, "HenkanDoWaku[7]", Nth(hr::HenkanDoWaku, hr::HenkanDoWakuGroup, 7)},
      {RecordType::HR, "PayTansyo[0].Umaban", hr::PayTansyoUmaban},
      {RecordType::HR, "PayFukusyo[4].Ninki", Nth(hr::PayFukusyoNinki, hr::PayFukusyoGroup, 4)},
      {RecordType::HR, "PayWakuren[0].Pay", hr::PayWakurenPay},
      {RecordType::HR, "PayUmaren[2].Kumi", Nth(hr::PayUmarenKumi, hr::PayUmarenGroup, 2)},
      {RecordType::HR, "PayWide[6].Ninki", Nth(hr::PayWideNinki, hr::PayWideGroup, 6)},
      {RecordType::HR, "PayUmatan[0].Pay", hr::PayUmatanPay},
      {RecordType::HR, "PaySanrenpuku[0].Ninki", hr::PaySanrenpukuNinki},
      {RecordType::HR, "PaySanrentan[5].Ninki",
       Nth(hr::PaySanrentanNinki, hr::PaySanrentanGroup, 5)},
      {RecordType::O1, "HappyoTime", o1::HappyoTime},
      {RecordType::O1, "FukuChakuBaraiKey", o1::FukuChakuBaraiKey},
      {RecordType::O1, "OddsTansyoInfo[27].Ninki",
       Nth(o1::OddsTansyoInfoNinki, o1::OddsTansyoInfoGroup, 27)},
      {RecordType::O1, "OddsFukusyoInfo[0].OddsHigh", o1::OddsFukusyoInfoOddsHigh},
      {RecordType::O1, "OddsWakurenInfo[35].Ninki",
       Nth(o1::OddsWakurenInfoNinki, o1::OddsWakurenInfoGroup, 35)},
      {RecordType::O1, "TotalHyosu[2]", Nth(o1::TotalHyosu, o1::TotalHyosuGroup, 2)},
      {RecordType::O2, "OddsUmarenInfo[152].Ninki",
       Nth(o2::OddsUmarenInfoNinki, o2::OddsUmarenInfoGroup, 152)},
      {RecordType::O2, "TotalHyosu", o2::TotalHyosu},
      {RecordType::O4, "OddsUmatanInfo[305].Ninki",
       Nth(o4::OddsUmatanInfoNinki, o4::OddsUmatanInfoGroup, 305)},
      {RecordType::O4, "TotalHyosu", o4::TotalHyosu},
      {RecordType::O5, "OddsSanrenInfo[815].Ninki",
       Nth(o5::OddsSanrenInfoNinki, o5::OddsSanrenInfoGroup, 815)},
      {RecordType::O5, "TotalHyosu", o5::TotalHyosu},
      {RecordType::O6, "OddsSanrentanInfo[4895].Ninki",
       Nth(o6::OddsSanrentanInfoNinki, o6::OddsSanrentanInfoGroup, 4895)},
      {RecordType::O6, "OddsSanrentanInfo[0].Odds", o6::OddsSanrentanInfoOdds},
      {RecordType::O6, "TotalHyosu", o6::TotalHyosu},
  };
  // FindField looks the name up in the type's table.
  for (const Named& c : cases) {
    const FieldDef* f = FindField(c.type, c.name);
    // ASSERT stops this case before a missing entry is dereferenced below.
    ASSERT_NE(f, nullptr) << TagOf(c.type) << " " << c.name;
    EXPECT_EQ(f->off, c.fld.off) << TagOf(c.type) << " " << c.name;
    EXPECT_EQ(f->len, c.fld.len) << TagOf(c.type) << " " << c.name;
  }
  // The received KS constants agree with the received layout.
  auto rl = ReceivedLayout(RecordType::KS);
  // A linear search of the received KS layout by name, giving null when no entry has that name.
  auto at = [&](std::string_view name) -> const FieldDef* {
    for (const FieldDef& f : rl)
      if (f.name == name) return &f;
    return nullptr;
  };
  // This entry exists, so the received constants shifted by Nth can be compared with it.
  ASSERT_NE(at("HonZenRuikei[1].ChakuKaisuKyori[0]"), nullptr);
  EXPECT_EQ(at("HonZenRuikei[1].ChakuKaisuKyori[0]")->off,
            Nth(ks::received::HonZenRuikeiChakuKaisuKyori, ks::received::HonZenRuikeiGroup, 1).off);
  EXPECT_EQ(at("HonZenRuikei[2].FukaSyokinSyogai")->off,
            Nth(ks::received::HonZenRuikeiFukaSyokinSyogai, ks::received::HonZenRuikeiGroup, 2).off);
  EXPECT_EQ(at("RecordDelimiter")->off, ks::received::RecordDelimiter.off);
}

// Parse then Pack must give back the received record unchanged, and so must ToStored.
TEST(RecordParsePack, EveryTypeRoundTripsByteForByte) {
  for (RecordType t : kAll) {
    // KS is skipped because its stored record is shorter than its received one; the next test
    // covers it.
    if (t == RecordType::KS) continue;
    std::string rec = BuildReceived(t);
    ASSERT_EQ(rec.size(), ReceivedLength(t));
    EXPECT_EQ(TypeOf(rec), t);
    auto fields = Parse(t, rec);
    ASSERT_EQ(fields.size(), Layout(t).size());
    EXPECT_EQ(Pack(t, fields), rec) << TagOf(t);
    // For these types the stored form equals the received form, byte for byte.
    EXPECT_EQ(ToStored(t, rec), rec) << TagOf(t);
  }
  // A double-byte name keeps its bytes.
  std::string se = BuildReceived(RecordType::SE);
  // The name keeps its bytes and is padded to the 36-byte Bamei field.
  EXPECT_EQ(Get(ToStored(RecordType::SE, se), se::Bamei), PadRight(Sj("ダイヤモンド"), 36));
}

TEST(RecordParsePack, KsMoneyFieldsAreCutToNineBytes) {
  std::string rec = BuildReceived(RecordType::KS);
  ASSERT_EQ(rec.size(), kKSReceivedLength);
  // Put ten-digit money values into every yearly group of the received record.
  for (std::size_t g = 0; g < 3; ++g) {
    for (Fld f : {ks::received::HonZenRuikeiHonSyokinHeichi, ks::received::HonZenRuikeiHonSyokinSyogai,
                  ks::received::HonZenRuikeiFukaSyokinHeichi, ks::received::HonZenRuikeiFukaSyokinSyogai}) {
      Fld e = Nth(f, ks::received::HonZenRuikeiGroup, g);
      rec.replace(e.off, e.len, "123456789" + std::to_string(g));
    }
    Fld first = Nth(ks::received::HonZenRuikeiChakuKaisuHeichi, ks::received::HonZenRuikeiGroup, g);
    // The first count of each group gets a value that shows its group, so a group landing at the
    // wrong offset would be seen.
    rec.replace(first.off, 6, "00000" + std::to_string(g));
  }
  std::string stored = ToStored(RecordType::KS, rec);
  ASSERT_EQ(stored.size(), kKSLength);
  // Parsing the received record and packing it must give the same stored record as ToStored.
  EXPECT_EQ(Pack(RecordType::KS, Parse(RecordType::KS, rec)), stored);
  // Everything before the first money field is unchanged.
  EXPECT_EQ(stored.substr(0, ks::HonZenRuikeiHonSyokinHeichi.off),
            rec.substr(0, ks::HonZenRuikeiHonSyokinHeichi.off));
  // Each money value keeps its first nine digits: "1234567890" is stored as "123456789".
  for (std::size_t g = 0; g < 3; ++g) {
    for (Fld f : {ks::HonZenRuikeiHonSyokinHeichi, ks::HonZenRuikeiHonSyokinSyogai,
                  ks::HonZenRuikeiFukaSyokinHeichi, ks::HonZenRuikeiFukaSyokinSyogai})
      EXPECT_EQ(Get(stored, Nth(f, ks::HonZenRuikeiGroup, g)), "123456789");
    Fld first = Nth(ks::HonZenRuikeiChakuKaisuHeichi, ks::HonZenRuikeiGroup, g);
    EXPECT_EQ(Get(stored, first), "00000" + std::to_string(g));
    // The year field is read with the stored and the received group strides, which differ, so it
    // checks that each group moved to its place.
    EXPECT_EQ(Get(stored, Nth(ks::HonZenRuikeiSetYear, ks::HonZenRuikeiGroup, g)),
              Get(rec, Nth(ks::HonZenRuikeiSetYear, ks::received::HonZenRuikeiGroup, g)));
  }
  // The last group's last count and the delimiter.
  Fld lastKyori = Nth(Nth(ks::HonZenRuikeiChakuKaisuKyori, ks::HonZenRuikeiGroup, 2),
                      ks::ChakuKaisuKyoriGroup, 35);
  // The very last count of the received and the stored record hold the same value, so the
  // shortened fields add up to the end.
  Fld lastKyoriRecv = Nth(Nth(ks::received::HonZenRuikeiChakuKaisuKyori, ks::received::HonZenRuikeiGroup, 2),
                          ks::ChakuKaisuKyoriGroup, 35);
  EXPECT_EQ(Get(stored, lastKyori), Get(rec, lastKyoriRecv));
  EXPECT_EQ(Get(stored, ks::RecordDelimiter), "\r\n");
}

// Missing bytes give blanks, in Parse and in ToStored.
TEST(RecordParsePack, ShortRecordsGiveBlanksAndNeverReadPastTheEnd) {
  std::string ra = BuildReceived(RecordType::RA);
  // Cut after the race identification: blanks in every later field, the
  // delimiter too.
  std::string cut = ra.substr(0, 27);
  auto fields = Parse(RecordType::RA, cut);
  ASSERT_EQ(fields.size(), Layout(RecordType::RA).size());
  // Field 8 is RaceNum, still whole in the cut record; field 9 has no bytes and parses as empty.
  EXPECT_EQ(fields[8], std::string(Get(ra, ra::RaceNum)));
  EXPECT_EQ(fields[9], "");
  std::string stored = ToStored(RecordType::RA, cut);
  EXPECT_EQ(Pack(RecordType::RA, fields), stored);
  // ToStored always returns the full stored length, even from 27 bytes.
  EXPECT_EQ(stored.size(), kRALength);
  EXPECT_EQ(stored.substr(0, 27), cut);
  // Every stored byte after the cut is a blank, the delimiter's two bytes included.
  EXPECT_EQ(stored.substr(27), std::string(kRALength - 27, ' '));
  // Cut inside a field: its available bytes, then blanks.
  std::string mid = ra.substr(0, ra::Kyori.off + 2);
  std::string s2 = ToStored(RecordType::RA, mid);
  // Kyori keeps its two available digits and is padded with two blanks; TrackCD, after it, is all
  // blanks.
  EXPECT_EQ(Get(s2, ra::Kyori), std::string(Get(ra, ra::Kyori)).substr(0, 2) + "  ");
  EXPECT_EQ(Get(s2, ra::TrackCD), "  ");
  // A short KS record and an empty one.
  std::string ks = BuildReceived(RecordType::KS).substr(0, 1030);
  std::string ksStored = ToStored(RecordType::KS, ks);
  EXPECT_EQ(ksStored.size(), kKSLength);
  EXPECT_EQ(ksStored.substr(0, 1028), ks.substr(0, 1028));  // up to the 2nd money field, cut at 9
  // An empty record stores as kSELength blanks.
  EXPECT_EQ(ToStored(RecordType::SE, ""), std::string(kSELength, ' '));
  // Bytes past the layout are ignored.
  EXPECT_EQ(ToStored(RecordType::HR, BuildReceived(RecordType::HR) + "XYZ"),
            BuildReceived(RecordType::HR));
  // Get cuts at the record's end.
  EXPECT_EQ(Get("RA7", ra::MakeDate), "");
  EXPECT_EQ(Get("RA720261", ra::MakeDate), "20261");
}

TEST(RecordParsePack, PackPadsAndCutsWithoutSplittingACharacter) {
  // All fields start empty; Pack fills the unset ones with blanks, as KettoNum shows.
  std::vector<std::string> fields(Layout(RecordType::SE).size());
  fields[0] = "SE";
  std::size_t bamei = 0;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (std::string_view(Layout(RecordType::SE)[i].name) == "Bamei") bamei = i;
  // Twenty characters of two bytes each are 40 bytes for a 36-byte field, so eighteen characters
  // remain.
  fields[bamei] = Sj("アイウエオカキクケコサシスセソタチツテト");  // 40 bytes into 36
  fields.back() = "\r\n";
  std::string rec = Pack(RecordType::SE, fields);
  ASSERT_EQ(rec.size(), kSELength);
  EXPECT_EQ(Get(rec, se::Bamei), Sj("アイウエオカキクケコサシスセソタチツ"));
  EXPECT_EQ(Get(rec, se::KettoNum), std::string(10, ' '));
  // Cut at an odd width: the half character becomes a blank.
  fields[bamei] = "X" + Sj("アイウエオカキクケコサシスセソタチツテト");
  EXPECT_EQ(Get(Pack(RecordType::SE, fields), se::Bamei),
            "X" + Sj("アイウエオカキクケコサシスセソタチ") + " ");
}

TEST(RecordKeys, TypeRaceIdAndRaceKey) {
  // TypeOf needs a known two-byte tag at the start: "O3" is not one of the tags, and "R" is too
  // short.
  EXPECT_EQ(TypeOf("RA7"), RecordType::RA);
  EXPECT_EQ(TypeOf("O6"), RecordType::O6);
  EXPECT_EQ(TypeOf("O3xxxx"), RecordType::Unknown);
  EXPECT_EQ(TypeOf("ZZ"), RecordType::Unknown);
  EXPECT_EQ(TypeOf("R"), RecordType::Unknown);
  // RaceId is the 16 bytes from offset 11; RaceKey keeps the id's first ten bytes and its last
  // two, dropping "0406".
  std::string se = std::string("SE720261212") + "2026121305040612" + "rest";
  EXPECT_EQ(RaceId(se), "2026121305040612");
  EXPECT_EQ(RaceKey(se), "202612130512");
  // A record too short to hold the whole id gives an empty id.
  EXPECT_EQ(RaceId("SE72026"), "");
}

}  // namespace
}  // namespace m8::jv
