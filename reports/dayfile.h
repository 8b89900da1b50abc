// The files of a day report across the races of one prediction run.
//
// The first race of a day in the run starts the day's text (its head lines
// are due); every later race of that day adds to it, also when the day comes
// back after races of another day. The key becomes part of the file name
// only after it passed its digit check. The lines of a race are gathered
// and handed to the run's day files when the holder closes (also when it
// goes away, whatever ended the writer); the run writes each day file once,
// whole, when its day is over, and tells a file it cannot write.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "reports/reportline.h"

namespace m8 {

struct ExporterState;

inline constexpr std::size_t kKaisaiDayKeyLength = 14;

class DayFiles {
 public:
  DayFiles() = default;
  ~DayFiles() { Close(); }
  DayFiles(const DayFiles&) = delete;
  DayFiles& operator=(const DayFiles&) = delete;

  struct Name {
    std::filesystem::path folder;  // relative to the data folder, e.g. "TEKICHU"
    std::string suffix;            // e.g. "lup.txt"
  };

  // Opens the day files <folder>/<key><suffix> of every name, in order.
  // False (nothing opened, nothing remembered) when the key is not
  // keyLength ASCII digits. lastKey is the writer's own key of the day it
  // writes (set to key on success).
  bool Open(ExporterState& state, std::string& lastKey, std::string_view key, const std::vector<Name>& names,
            std::size_t keyLength = kKaisaiDayKeyLength);

  bool IsOpen() const { return !files_.empty(); }
  // True when file i was started by this call (its head lines are due).
  bool IsNew(std::size_t i) const { return i < files_.size() && files_[i].fresh; }
  // Writes one whole line to file i.
  void Write(std::size_t i, const ReportLine& line);
  void Write(std::size_t i, std::string_view text);
  // Hands the race's lines of every file to the run's day files (also done
  // by the destructor).
  void Close();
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
  std::string scope_;  // the race-key prefix of the day
  ExporterState* state_ = nullptr;
};

}  // namespace m8
