// Hand-built JV-Data records for the structure, cancellation and real-time
// tests: blanks everywhere except the fields a test sets, CR LF at the end.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed.h"
#include "jvlink/records.h"

namespace m8::test {

inline std::string Blank(std::size_t len, std::string_view tag) { return jv::BlankRecord(len, tag); }
using jv::Put;

struct Race {
  std::string kind = "2";
  std::string make = "20261210";
  std::string year = "2026";
  std::string monthDay = "1212";
  std::string jyo = "05";
  std::string kaiji = "05";
  std::string nichiji = "03";
  std::string raceNum = "01";
};

inline void PutRace(std::string& r, const Race& race) {
  Put(r, jv::ra::DataKubun, race.kind);
  Put(r, jv::ra::MakeDate, race.make);
  Put(r, jv::ra::Year, race.year);
  Put(r, jv::ra::MonthDay, race.monthDay);
  Put(r, jv::ra::JyoCD, race.jyo);
  Put(r, jv::ra::Kaiji, race.kaiji);
  Put(r, jv::ra::Nichiji, race.nichiji);
  Put(r, jv::ra::RaceNum, race.raceNum);
}

// An RA record; marker goes into Hondai so that tests can tell records of
// one key apart.
inline std::string RA(const Race& race, std::string_view marker = "") {
  std::string r = Blank(jv::kRALength, "RA");
  PutRace(r, race);
  Put(r, jv::ra::Hondai, marker);
  return r;
}

inline std::string SE(const Race& race, std::string_view umaban, std::string_view kettoNum,
                      std::string_view marker = "") {
  std::string r = Blank(jv::kSELength, "SE");
  PutRace(r, race);
  Put(r, jv::se::Umaban, umaban);
  Put(r, jv::se::KettoNum, kettoNum);
  Put(r, jv::se::Bamei, marker);
  return r;
}

inline std::string UM(std::string_view kettoNum, std::string_view dam, std::string_view marker = "",
                      std::string_view kind = "1") {
  std::string r = Blank(jv::kUMLength, "UM");
  Put(r, jv::um::DataKubun, kind);
  Put(r, jv::um::KettoNum, kettoNum);
  Put(r, jv::um::HahaHanNum, dam);
  Put(r, jv::um::Bamei, marker);
  return r;
}

// A field without its trailing blanks.
inline std::string Trimmed(std::string_view rec, jv::Fld f) {
  std::string v(jv::Get(rec, f));
  while (!v.empty() && v.back() == ' ') v.pop_back();
  return v;
}

}  // namespace m8::test
