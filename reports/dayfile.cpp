#include "reports/dayfile.h"

#include "common/datapath.h"
#include "common/keys.h"
#include "prediction/exporters.h"

namespace m8 {

bool DayFiles::Open(ExporterState& state, std::string& lastKey, std::string_view key, const std::vector<Name>& names,
                    std::size_t keyLength) {
  Close();
  if (!IsDigitKey(key, keyLength)) return false;
  std::vector<File> files;
  std::vector<std::string> started;
  for (const auto& n : names) {
    File f;
    const std::filesystem::path rel = n.folder / (std::string(key) + n.suffix);
    f.path = DataFile(rel);
    const std::string id = rel.generic_string();
    f.fresh = state.StartedDayFiles.count(id) == 0;
    const auto mode = std::ios::binary | (f.fresh ? std::ios::trunc : std::ios::app);
    f.out = std::make_unique<std::ofstream>(f.path, std::ios::out | mode);
    if (!*f.out) return false;
    if (f.fresh) started.push_back(id);
    files.push_back(std::move(f));
  }
  for (auto& id : started) state.StartedDayFiles.insert(std::move(id));
  lastKey = std::string(key);
  files_ = std::move(files);
  return true;
}

void DayFiles::Write(std::size_t i, const ReportLine& line) { Write(i, line.Text()); }

void DayFiles::Write(std::size_t i, std::string_view text) {
  if (i >= files_.size()) return;
  files_[i].out->write(text.data(), static_cast<std::streamsize>(text.size()));
}

void DayFiles::Close() {
  for (auto& f : files_) {
    if (f.out) f.out->close();
  }
  files_.clear();
}

}  // namespace m8
