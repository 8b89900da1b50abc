// ① 今週開催取得: the weekly download of this week's meetings into the raw
// week record files RATHISWEEKN.dat, SETHISWEEKN.dat, UMTHISWEEKN.dat,
// KSTHISWEEKN.dat and HRTHISWEEKN.dat.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fsutil.h"
#include "common/uihost.h"
#include "jvlink/jvlink.h"

namespace m8 {

inline constexpr const char* kWeekRaFile = "RATHISWEEKN.dat";
inline constexpr const char* kWeekSeFile = "SETHISWEEKN.dat";
inline constexpr const char* kWeekUmFile = "UMTHISWEEKN.dat";
inline constexpr const char* kWeekKsFile = "KSTHISWEEKN.dat";
inline constexpr const char* kWeekHrFile = "HRTHISWEEKN.dat";

// The five raw week files while the records are read: each record is
// stored, in arrival order, as the next record of the file of its type.
// The records are kept in memory and each file is written whole at Close,
// checked to its end.
class WeekRecordFiles {
 public:
  // Deletes the five files and starts them anew, empty.
  void Open();
  // Routes one received record by its first two characters: RA, SE, KS and
  // HR are stored; UM too unless its data kind is "9"; any other type is
  // ignored. Returns true when the record was stored.
  bool Route(std::string_view received);
  // Writes the five files; the ones that could not be written are returned.
  FileFailures Close();

  // Running record counts.
  std::int32_t ra = 0, se = 0, um = 0, ks = 0, hr = 0;

 private:
  void Store(BlockBuffer& file, std::int32_t& count, std::string_view stored);
  // In blocks: a week's SE file is over a hundred megabytes.
  BlockBuffer raF_, seF_, umF_, ksF_, hrF_;
  bool open_ = false;
};

// Deletes the five week files (a missing file is no error).
void DeleteWeekRecordFiles();

// The click of ①: model check, start text, download and reading through the
// menu's JV-Link instance, end text. Uses the menu's DownloadCount and
// DialogResult.
void DownloadThisWeek(UiHost& host, jv::JVLink& link);

}  // namespace m8
