#include "acquire/chusi.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "acquire/kouzoutai.h"
#include "acquire/realtime_results.h"
#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/textfile.h"
#include "jvlink/jvlink.h"
#include "jvlink/records.h"

namespace m8 {

namespace {

std::string_view F(std::string_view rec, jv::Fld f) { return FieldView(rec, f.off, f.len); }

bool IsKind(std::string_view rec, char kind) {
  auto k = F(rec, jv::ra::DataKubun);
  return k.size() == 1 && k[0] == kind;
}

// Writes every real-time record of kind "9" over the first working-copy
// record with the same key. A replacement keeps the key at its position, so
// the first position of each key stays what it was.
void ApplyCancelled(std::vector<std::string>& work, const std::vector<std::string>& realtime,
                    std::string (*key)(std::string_view)) {
  std::unordered_map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < work.size(); ++i) {
    EventLoop::Pace();
    first.emplace(key(work[i]), i);
  }
  for (const auto& rt : realtime) {
    EventLoop::Pace();
    if (!IsKind(rt, '9')) continue;
    auto it = first.find(key(rt));
    if (it != first.end()) work[it->second] = rt;
  }
}

std::vector<std::string> WithoutKinds19(const std::vector<std::string>& work) {
  std::vector<std::string> out;
  out.reserve(work.size());
  for (const auto& r : work) {
    EventLoop::Pace();
    if (!IsKind(r, '1') && !IsKind(r, '9')) out.push_back(r);
  }
  return out;
}

// Applies the kind-"9" records to one working copy and rebuilds its sorted
// file; false when a file could not be read or written (the step ends
// there, told in failures). A working copy that cannot be read never turns
// into an empty sorted file; no real-time file means no cancellation.
bool ApplyAndRebuild(const char* realtimeFile, const char* workFile, const char* sortedFile, std::size_t length,
                     std::string (*key)(std::string_view), std::vector<std::string>* rebuilt,
                     FileFailures& failures) {
  std::vector<std::string> work, realtime;
  if (!failures.Add(ReadRecordsChecked(DataFile(workFile), length, work))) return false;
  if (auto s = ReadRecordsChecked(DataFile(realtimeFile), length, realtime); !s && !s.missing) {
    failures.Add(s);
    return false;
  }
  ApplyCancelled(work, realtime, key);
  if (!failures.Add(WriteRecordsChecked(DataFile(workFile), work, length))) return false;
  auto sorted = WithoutKinds19(work);
  if (!failures.Add(WriteRecordsChecked(DataFile(sortedFile), sorted, length))) return false;
  if (rebuilt) *rebuilt = std::move(sorted);
  return true;
}

}  // namespace

std::string ChusiRaceKey(std::string_view rec) {
  std::string k;
  k.reserve(12);
  k += F(rec, jv::ra::JyoCD);
  k += F(rec, jv::ra::Year);
  k += F(rec, jv::ra::Kaiji);
  k += F(rec, jv::ra::Nichiji);
  k += F(rec, jv::ra::RaceNum);
  return k;
}

std::string ChusiUmaKey(std::string_view se) {
  std::string k = ChusiRaceKey(se);
  k += F(se, jv::se::Umaban);
  return k;
}

void ApplyChusiRecords(UiHost& host) {
  FileFailures failures;
  std::vector<std::string> se;
  FileStatus list;
  if (ApplyAndRebuild("RARIALTIME.dat", "RATHISWEEKNNEWd.dat", "RATHISWEEKNNEW.dat", jv::kRALength, &ChusiRaceKey,
                      nullptr, failures) &&
      ApplyAndRebuild("SERIALTIME.dat", "SETHISWEEKNNEWd.dat", "SETHISWEEKNNEW.dat", jv::kSELength, &ChusiUmaKey, &se,
                      failures)) {
    const auto horses = ItemReader::FromFile(DataFile("KETTONUMTHISWEEKN.dat"), &list).All();
    if (failures.Add(list)) RebuildUmagotoFiles(horses, std::vector<std::string_view>(se.begin(), se.end()), &failures);
  }
  if (!failures.Empty()) host.Failure(failures.Text("中止処理で読み書きできなかったファイルがあります。これらは以前のままです。"));
}

void ApplyChusi(jv::JVLink& link, UiHost& host) {
  FileFailures failures;
  FetchSokuhoResults(link, SokuhoResultsSid(), host, &failures);
  if (!failures.Empty()) host.Failure(failures.Text("速報の着順等を保存できなかったファイルがあります。"));
  ApplyChusiRecords(host);
}

ChusiForm::ChusiForm() : link_(jv::CreateJVLink()) {}
ChusiForm::~ChusiForm() = default;

void ChusiForm::Load(UiHost& host) {
  text1_ = "中止処理中。。";
  if (link_)
    ApplyChusi(*link_, host);
  else
    ApplyChusiRecords(host);
  text1_ = "中止処理終了コマンドボタンはソフトを完全に終了する時まではクリックしないで下さい。";
}

}  // namespace m8
