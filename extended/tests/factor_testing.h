// Records and statistics tables for the classifier tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "extended/factors.h"
#include "extended/kakudai.h"
#include "extended/stats.h"

namespace m8::ex::test {

using Fields = std::vector<std::pair<Fld, std::string>>;

// A run record: a plain turf run on 26 May 2024 with the given fields set
// on top.
inline std::string RunRec(const Fields& fields = {}) {
  std::string r = NewKakudaiRecord();
  const Fields base = {
      {kk::DataKubun, "7"},        {kk::Year, "2024"},         {kk::MonthDay, "0526"},
      {kk::JyoCD, "05"},           {kk::Kaiji, "02"},          {kk::Nichiji, "08"},
      {kk::Wakuban, "3"},          {kk::Umaban, "05"},         {kk::KettoNum, "2021100001"},
      {kk::BirthDate, "20210401"}, {kk::SireNum, "1110000001"}, {kk::HahaHanNum, "2220000002"},
      {kk::UmaKigoCD, "00"},       {kk::SexCD, "1"},           {kk::ChokyosiCode, "01001"},
      {kk::Futan, "550"},          {kk::KisyuCode, "01100"},   {kk::KisyuBirthYear, "1990"},
      {kk::MinaraiCD, "0"},        {kk::BaTaijyu, "480"},      {kk::IJyoCD, "0"},
      {kk::NyusenJyuni, "05"},     {kk::ChakusaCD, "1  "},     {kk::Odds, "0035"},
      {kk::Honsyokin, "00000000"}, {kk::TimeDiff, "+005"},     {kk::GradeCD, "E"},
      {kk::KigoCD, "A00"},         {kk::JyokenCD, "000000000000703"}, {kk::Kyori, "1600"},
      {kk::TrackCD, "11"},         {kk::CourseKubunCD, "A "},  {kk::HassoTime, "1505"},
      {kk::TorokuTosu, "16"},      {kk::TenkoCD, "1"},         {kk::SibaBabaCD, "1"},
      {kk::DirtBabaCD, "0"},
  };
  for (const auto& [f, v] : base) Put(r, f, v);
  for (const auto& [f, v] : fields) Put(r, f, v);
  return r;
}

// Label of factor n for a horse whose only run is given.
inline std::string LabelOf(int n, const Fields& fields, const FactorStats& stats = {}) {
  std::vector<std::string> recs{RunRec(fields)};
  return ClassifyFactor(n, recs, 1, stats);
}

// A statistics record of the given length: blanks, the key, the numeric
// fields, CR LF.
inline std::string StatsRecord(std::size_t length, Fld key, std::string_view keyText,
                               const std::vector<std::pair<Fld, std::string>>& fields) {
  std::string r(length, ' ');
  r[length - 2] = '\r';
  r[length - 1] = '\n';
  Put(r, key, keyText);
  for (const auto& [f, v] : fields) Put(r, f, v);
  return r;
}

// A STALLION/MARE-style table with one record for key, fields by number.
inline StatsTable HansyokuTable(std::string_view key, const std::vector<std::pair<int, std::string>>& fields) {
  std::vector<std::pair<Fld, std::string>> f;
  for (const auto& [n, v] : fields) f.push_back({hs::Field(n), v});
  return StatsTable::FromRecords({StatsRecord(kHansyokuStatsLength, hs::Key, key, f)}, 0, 10);
}
inline StatsTable KyosobaTable(std::string_view key, const std::vector<std::pair<int, std::string>>& fields) {
  std::vector<std::pair<Fld, std::string>> f;
  for (const auto& [n, v] : fields) f.push_back({kb::Field(n), v});
  return StatsTable::FromRecords({StatsRecord(kKyosobaStatsLength, kb::Key, key, f)}, 0, 10);
}
inline StatsTable JinbutsuTable(std::string_view key, const std::vector<std::pair<int, std::string>>& fields) {
  std::vector<std::pair<Fld, std::string>> f;
  for (const auto& [n, v] : fields) f.push_back({jb::Field(n), v});
  return StatsTable::FromRecords({StatsRecord(kJinbutsuStatsLength, jb::Key, key, f)}, 0, 5);
}

// One record with the given fields and the label it must get.
struct Case {
  Fields fields;
  const char* want;
};

inline void ExpectLabels(int factor, const std::vector<Case>& cases, const FactorStats& stats = {}) {
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(LabelOf(factor, cases[i].fields, stats), cases[i].want) << "factor " << factor << " case " << i;
}

// A horse's runs, and the label of its last run.
inline std::string LastLabel(int factor, const std::vector<Fields>& runs, const FactorStats& stats = {}) {
  std::vector<std::string> recs;
  for (const auto& f : runs) recs.push_back(RunRec(f));
  return ClassifyFactor(factor, recs, recs.size(), stats);
}

}  // namespace m8::ex::test
