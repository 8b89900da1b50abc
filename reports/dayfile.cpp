#include "reports/dayfile.h"

#include <system_error>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "prediction/exporters.h"

namespace m8 {

bool DayFiles::Open(ExporterState& state, std::string& lastKey, std::string_view key, const std::vector<Name>& names,
                    std::size_t keyLength) {
  Close();
  if (!IsDigitKey(key, keyLength)) return false;
  std::vector<File> files;
  for (const auto& n : names) {
    File f;
    const std::filesystem::path rel = n.folder / (std::string(key) + n.suffix);
    f.path = DataFile(rel);
    std::error_code ec;
    if (!std::filesystem::is_directory(f.path.parent_path(), ec)) return false;
    f.id = rel.generic_string();
    f.fresh = state.StartedDayFiles.count(f.id) == 0;
    files.push_back(std::move(f));
  }
  lastKey = std::string(key);
  state_ = &state;
  files_ = std::move(files);
  return true;
}

void DayFiles::Write(std::size_t i, const ReportLine& line) { Write(i, line.Text()); }

void DayFiles::Write(std::size_t i, std::string_view text) {
  if (i >= files_.size()) return;
  files_[i].text.append(text);
}

bool DayFiles::Close() {
  bool ok = true;
  for (auto& f : files_) {
    const FileStatus s = f.fresh ? ReplaceFileChecked(f.path, f.text) : AppendFileChecked(f.path, f.text);
    if (s.ok && f.fresh && state_) state_->StartedDayFiles.insert(f.id);
    if (!s.ok) {
      ok = false;
      if (failures_) failures_->Add(s);
    }
  }
  files_.clear();
  return ok;
}

}  // namespace m8
