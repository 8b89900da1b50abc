// Small JV-Data and list fixtures for the tests of the extended-record steps.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/textfile.h"
#include "jvlink/records.h"

namespace m8::ex::fixtures {

using jv::BlankRecord;
// Writes v into field f of rec through jv::Put, so the builders below read as a list of field
// assignments.
inline void Set(std::string& rec, jv::Fld f, std::string_view v) { jv::Put(rec, f, v); }

// The SE fields a test varies, kept as text and written as-is into the record; Se gives every
// other SE field a fixed value.
struct SeRun {
  std::string ketto = "2019100001";
  std::string makeDate = "20240101";
  std::string year = "2024";
  std::string monthDay = "0106";
  std::string jyo = "05";
  std::string raceNum = "11";
  std::string umaban = "03";
  std::string kind = "7";
  std::string kisyu = "01001";
  std::string kisyuBefore = "00000";
  std::string kisyuName = "Rider";
  std::string kisyuNameBefore = "Before";
  std::string futan = "550";
  std::string futanBefore = "000";
  std::string weight = "480";
  std::string timeDiff = "0012";
  std::string sohaTime = "1360";
  std::string haronL3 = "345";
};

// Starts from a blank record of jv::kSELength and writes the record type, the SeRun fields and
// fixed values for the rest. Two runs built from different SeRun values therefore differ only in
// those fields.
inline std::string Se(const SeRun& r) {
  std::string rec = BlankRecord(jv::kSELength);
  Set(rec, jv::se::RecordSpec, "SE");
  Set(rec, jv::se::DataKubun, r.kind);
  Set(rec, jv::se::MakeDate, r.makeDate);
  Set(rec, jv::se::Year, r.year);
  Set(rec, jv::se::MonthDay, r.monthDay);
  Set(rec, jv::se::JyoCD, r.jyo);
  Set(rec, jv::se::Kaiji, "01");
  Set(rec, jv::se::Nichiji, "02");
  Set(rec, jv::se::RaceNum, r.raceNum);
  Set(rec, jv::se::Wakuban, "2");
  Set(rec, jv::se::Umaban, r.umaban);
  Set(rec, jv::se::KettoNum, r.ketto);
  // The horse name carries the KettoNum, so runs of different horses differ in Bamei as well.
  Set(rec, jv::se::Bamei, "Horse" + r.ketto);
  Set(rec, jv::se::SexCD, "1");
  Set(rec, jv::se::ChokyosiCode, "05001");
  Set(rec, jv::se::BanusiName, "OwnerName");
  Set(rec, jv::se::Futan, r.futan);
  Set(rec, jv::se::FutanBefore, r.futanBefore);
  Set(rec, jv::se::KisyuCode, r.kisyu);
  Set(rec, jv::se::KisyuCodeBefore, r.kisyuBefore);
  Set(rec, jv::se::KisyuRyakusyo, r.kisyuName);
  Set(rec, jv::se::KisyuRyakusyoBefore, r.kisyuNameBefore);
  Set(rec, jv::se::MinaraiCD, "0");
  Set(rec, jv::se::BaTaijyu, r.weight);
  Set(rec, jv::se::IJyoCD, "0");
  Set(rec, jv::se::NyusenJyuni, "02");
  Set(rec, jv::se::KakuteiJyuni, "02");
  Set(rec, jv::se::SohaTime, r.sohaTime);
  Set(rec, jv::se::Odds, "0055");
  Set(rec, jv::se::Honsyokin, "00001000");
  Set(rec, jv::se::HaronTimeL3, r.haronL3);
  Set(rec, jv::se::TimeDiff, r.timeDiff);
  return rec;
}

// The defaults of year, monthDay, jyo and raceNum equal those of SeRun, so a default race and a
// default run share these fields.
struct RaRace {
  std::string year = "2024";
  std::string monthDay = "0106";
  std::string jyo = "05";
  std::string raceNum = "11";
  // kind goes to DataKubun; the tests use "2" for a race card and "7" for a result.
  std::string kind = "2";
  std::string youbi = "6";
  std::string track = "11";
  std::string kyori = "1600";
  std::string tenko = "2";
  std::string siba = "3";
  std::string dirt = "4";
  std::string hondai = "RaRace";
};

inline std::string Ra(const RaRace& r) {
  std::string rec = BlankRecord(jv::kRALength);
  Set(rec, jv::ra::RecordSpec, "RA");
  Set(rec, jv::ra::DataKubun, r.kind);
  Set(rec, jv::ra::MakeDate, "20240101");
  Set(rec, jv::ra::Year, r.year);
  Set(rec, jv::ra::MonthDay, r.monthDay);
  Set(rec, jv::ra::JyoCD, r.jyo);
  Set(rec, jv::ra::Kaiji, "01");
  Set(rec, jv::ra::Nichiji, "02");
  Set(rec, jv::ra::RaceNum, r.raceNum);
  Set(rec, jv::ra::YoubiCD, r.youbi);
  Set(rec, jv::ra::Hondai, r.hondai);
  Set(rec, jv::ra::GradeCD, "E");
  Set(rec, jv::ra::SyubetuCD, "13");
  Set(rec, jv::ra::KigoCD, "000");
  Set(rec, jv::ra::JyokenCD, "000");
  // Writes "703" into the JyokenCD group entry at Nth index 4, which the builder test expects at
  // kk::JyokenCDEntry(5).
  Set(rec, jv::Nth(jv::ra::JyokenCD, jv::ra::JyokenCDGroup, 4), "703");
  Set(rec, jv::ra::JyokenName, "CondName");
  Set(rec, jv::ra::Kyori, r.kyori);
  Set(rec, jv::ra::TrackCD, r.track);
  Set(rec, jv::ra::CourseKubunCD, "A ");
  Set(rec, jv::ra::HassoTime, "1525");
  Set(rec, jv::ra::TorokuTosu, "16");
  Set(rec, jv::ra::SyussoTosu, "16");
  Set(rec, jv::ra::TenkoCD, r.tenko);
  Set(rec, jv::ra::SibaBabaCD, r.siba);
  Set(rec, jv::ra::DirtBabaCD, r.dirt);
  // The builder test expects this text at the start of kk::CornerJyuni(1).
  Set(rec, jv::ra::CornerInfoJyuni, "(1,2)-3");
  Set(rec, jv::ra::RecordUpKubun, "0");
  return rec;
}

// A UM record of horse ketto with dam number dam. Birth date and breeder have defaults, so two UM
// rows of one horse can be told apart by breeder.
inline std::string Um(std::string_view ketto, std::string_view dam, std::string_view birth = "20200315",
                      std::string_view breeder = "Breeder") {
  std::string rec = BlankRecord(jv::kUMLength);
  Set(rec, jv::um::RecordSpec, "UM");
  Set(rec, jv::um::DataKubun, "1");
  Set(rec, jv::um::KettoNum, ketto);
  Set(rec, jv::um::BirthDate, birth);
  Set(rec, jv::um::ChichiHanNum, "1110000001");
  Set(rec, jv::um::ChichiBamei, "Sire");
  Set(rec, jv::um::HahaHanNum, dam);
  Set(rec, jv::um::HahaBamei, "Dam");
  // The third Ketto3Info name, which the builder test expects in kk::Ketto3Bamei3.
  Set(rec, jv::Nth(jv::um::Ketto3InfoBamei, jv::um::Ketto3InfoGroup, 3), "DamSire");
  Set(rec, jv::um::Syotai, "Region");
  Set(rec, jv::um::BreederCode, "00000123");
  Set(rec, jv::um::BreederName, breeder);
  Set(rec, jv::um::SanchiName, "District");
  return rec;
}

// A KS record with only code, BirthDate, SexCD, SikakuCD and Syotai set; every other field stays
// as BlankRecord left it.
inline std::string Ks(std::string_view code, std::string_view birth, std::string_view sex = "1",
                      std::string_view sikaku = "1", std::string_view syotai = "Kanto") {
  std::string rec = BlankRecord(jv::kKSLength);
  Set(rec, jv::ks::RecordSpec, "KS");
  Set(rec, jv::ks::KisyuCode, code);
  Set(rec, jv::ks::BirthDate, birth);
  Set(rec, jv::ks::SexCD, sex);
  Set(rec, jv::ks::SikakuCD, sikaku);
  Set(rec, jv::ks::Syotai, syotai);
  return rec;
}

// Joins the records with no separator, as each already has its fixed length. The parent folders
// are created first, so a fixture can write into a folder that does not exist yet.
inline void WriteAll(const std::filesystem::path& path, const std::vector<std::string>& recs) {
  std::string all;
  for (const auto& r : recs) all += r;
  std::filesystem::create_directories(path.parent_path());
  WriteFileBytes(path, all);
}

// Writes one line per item as TextLine builds it. Unlike WriteAll it creates no folder, so the
// parent must already exist.
inline void WriteList(const std::filesystem::path& path, const std::vector<std::string>& items) {
  std::string all;
  for (const auto& i : items) all += TextLine().Str(i).Line();
  WriteFileBytes(path, all);
}

}  // namespace m8::ex::fixtures
