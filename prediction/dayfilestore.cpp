#include "prediction/dayfilestore.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"

namespace m8 {

void DayFileStore::Plan(const std::vector<std::string>& raceKeys, const std::vector<std::string>& unbuiltRaces) {
  lastRace_.clear();
  for (std::size_t i = 1; i < raceKeys.size(); ++i) {
    for (std::size_t len : {kMeetingDay, kRaceDate})
      if (raceKeys[i].size() >= len) lastRace_[raceKeys[i].substr(0, len)] = static_cast<int>(i);
  }
  unbuilt_ = unbuiltRaces;
  planned_ = true;
  for (auto& [rel, f] : files_)
    for (const auto& s : f.scopes) f.lastRace = std::max(f.lastRace, LastRaceOf(s));
}

int DayFileStore::LastRaceOf(std::string_view scope) const {
  if (!planned_) return INT_MAX;
  const auto it = lastRace_.find(std::string(scope));
  // A scope no listed race has: the file waits for the end of the run.
  return it == lastRace_.end() ? INT_MAX : it->second;
}

DayFileStore::File& DayFileStore::Open(const std::string& rel, std::string_view scope) {
  File& f = files_[rel];
  bool known = false;
  for (const auto& s : f.scopes) known = known || s == scope;
  if (!known) {
    f.scopes.emplace_back(scope);
    f.lastRace = std::max(f.lastRace, LastRaceOf(scope));
  }
  if (f.written) {
    // Only a file name that two days share comes back after it was put in
    // place: it goes on from what was written.
    if (!f.kept) {
      std::string bytes;
      if (ReadFileChecked(DataFile(rel), bytes)) f.text = std::move(bytes);
    }
    f.written = false;
    f.kept = false;
  }
  return f;
}

void DayFileStore::Append(const std::string& rel, std::string_view scope, std::string_view bytes) {
  Open(rel, scope).text.append(bytes);
}

void DayFileStore::Replace(const std::string& rel, std::string_view scope, std::string_view bytes) {
  Open(rel, scope).text.assign(bytes);
}

const std::string& DayFileStore::Text(const std::string& rel) const {
  static const std::string kNone;
  const auto it = files_.find(rel);
  return it == files_.end() ? kNone : it->second.text;
}

void DayFileStore::Write(const std::string& rel, File& f, FileFailures& failures) {
  const auto path = DataFile(rel);
  std::string unbuilt;
  for (const auto& race : unbuilt_)
    for (const auto& s : f.scopes)
      if (unbuilt.empty() && race.compare(0, s.size(), s) == 0) unbuilt = race;
  f.written = true;
  std::error_code ec;
  if (!unbuilt.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    // The day lacks a race: its earlier file stays whole.
    f.kept = true;
    failures.Add(path.string() + ": レース " + unbuilt + " の出走馬ファイルを作れなかったため、以前のままです");
    return;
  }
  if (failures.Add(ReplaceFileChecked(path, f.text))) std::string().swap(f.text);
  else f.kept = true;  // the text stays for a later race that adds to it
}

void DayFileStore::WriteFinished(int done, FileFailures& failures) {
  for (auto& [rel, f] : files_) {
    EventLoop::Pace();
    if (!f.written && f.lastRace <= done) Write(rel, f, failures);
  }
}

void DayFileStore::WriteAll(FileFailures& failures) {
  for (auto& [rel, f] : files_) {
    EventLoop::Pace();
    if (!f.written) Write(rel, f, failures);
  }
}

}  // namespace m8
