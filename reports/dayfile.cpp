/*
 * Gathers a race's lines for each day file in memory and hands them to the run's gathered day text
 * when the holder closes or is destroyed.
 */
#include "reports/dayfile.h"

#include <algorithm>

#include "common/datapath.h"
#include "common/keys.h"
#include "prediction/exporters.h"

namespace m8 {

// Close runs first, so any earlier race's lines are handed over before new files open. A file is
// fresh when the run's Gathered store has not yet started its id, which is the path relative to
// the data folder.
bool DayFiles::Open(ExporterState& state, std::string& lastKey, std::string_view key, const std::vector<Name>& names,
                    std::size_t keyLength) {
  Close();
  if (!IsDigitKey(key, keyLength)) return false;
  std::vector<File> files;
  for (const auto& n : names) {
    File f;
    const std::filesystem::path rel = n.folder / (std::string(key) + n.suffix);
    f.path = DataFile(rel);
    f.id = rel.generic_string();
    f.fresh = !state.Gathered.Started(f.id);
    files.push_back(std::move(f));
  }
  lastKey = std::string(key);
  // A day key starts with the date and the course of its races' keys.
  scope_ = std::string(key.substr(0, std::min(key.size(), DayFileStore::kMeetingDay)));
  state_ = &state;
  files_ = std::move(files);
  return true;
}

void DayFiles::Write(std::size_t i, const ReportLine& line) { Write(i, line.Text()); }

void DayFiles::Write(std::size_t i, std::string_view text) {
  // An index past the opened files is ignored.
  if (i >= files_.size()) return;
  files_[i].text.append(text);
}

void DayFiles::Close() {
  // Without a successful Open there is no state and nothing is handed over. Clearing files_ keeps
  // the destructor's Close from handing the same lines over a second time.
  if (state_)
    for (const auto& f : files_) state_->Gathered.Append(f.id, scope_, f.text);
  files_.clear();
}

}  // namespace m8
