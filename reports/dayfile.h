// The files of a day report across the races of one prediction run.
//
// The first race of a day in the run starts the day's file (an old file of
// an earlier run is replaced); every later race of that day appends, also
// when the day comes back after races of another day. A day is remembered
// as started only once its file was created. The key becomes part of the
// file name only after it passed its digit check. The lines of a race are
// gathered and written through the file layer when the holder closes (also
// when it goes away, whatever ended the writer): a started file is replaced
// whole, a continued one appended to, never through a symbolic link; a file
// that cannot be written is told in the run's failures.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "reports/reportline.h"

namespace m8 {

struct ExporterState;
class FileFailures;

inline constexpr std::size_t kKaisaiDayKeyLength = 14;

class DayFiles {
 public:
  // failures: where a file that cannot be written is told (none: dropped).
  explicit DayFiles(FileFailures* failures = nullptr) : failures_(failures) {}
  ~DayFiles() { Close(); }
  DayFiles(const DayFiles&) = delete;
  DayFiles& operator=(const DayFiles&) = delete;

  struct Name {
    std::filesystem::path folder;  // relative to the data folder, e.g. "TEKICHU"
    std::string suffix;            // e.g. "lup.txt"
  };

  // Opens the day files <folder>/<key><suffix> of every name, in order.
  // False (nothing opened, nothing remembered) when the key is not
  // keyLength ASCII digits or a file's folder is missing. lastKey is the
  // writer's own key of the day it writes (set to key on success).
  bool Open(ExporterState& state, std::string& lastKey, std::string_view key, const std::vector<Name>& names,
            std::size_t keyLength = kKaisaiDayKeyLength);

  bool IsOpen() const { return !files_.empty(); }
  // True when file i was started by this call (its head lines are due).
  bool IsNew(std::size_t i) const { return i < files_.size() && files_[i].fresh; }
  // Writes one whole line to file i.
  void Write(std::size_t i, const ReportLine& line);
  void Write(std::size_t i, std::string_view text);
  // Writes and closes every file (also done by the destructor); false when
  // one could not be written.
  bool Close();
  // Path of file i.
  const std::filesystem::path& Path(std::size_t i) const { return files_.at(i).path; }

 private:
  struct File {
    std::filesystem::path path;
    std::string id;  // path relative to the data folder
    std::string text;
    bool fresh = false;
  };
  std::vector<File> files_;
  ExporterState* state_ = nullptr;
  FileFailures* failures_ = nullptr;
};

}  // namespace m8
