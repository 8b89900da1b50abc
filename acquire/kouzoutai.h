// The structure step KOUZOUTAIQX (button ② of the main menu).
//
// Turns this week's raw record files into the sorted record files (one
// record per key), the working copies the cancellation step edits, the
// lists of this week's horses and dams, and one run file per horse under
// UMAGOTOTHISWEEKN.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fsutil.h"
#include "common/uihost.h"

namespace m8 {

// Sort keys, joined from fixed-width fields as stored (no trimming).
// RA: Year MonthDay DataKubun JyoCD RaceNum (13).
std::string RaKouzouKey(std::string_view ra);
// SE: Year MonthDay DataKubun JyoCD RaceNum Umaban KettoNum (25).
std::string SeKouzouKey(std::string_view se);

// Sorts the records by key with the exact quicksort and keeps one record per
// key: of several records with one key the one the sort leaves last. With
// dropCancelled, records of data kind "1" or "9" are left out.
std::vector<std::string_view> SortAndReduce(const std::vector<std::string_view>& records,
                                            std::string (*key)(std::string_view), bool dropCancelled);

// Adds one SE record to a horse's runs as the per-horse file keeps them.
// A run is identified by Year MonthDay RaceNum Umaban KettoNum (course and
// data kind are not part of it): the first of the first 200 stored runs with
// the same identity and a make date not later than the new one is replaced,
// otherwise the record is added at the end.
void UpsertRun(std::vector<std::string_view>& runs, std::string_view se);

// Resets and fills UMAGOTOTHISWEEKN\<KettoNum>.dat for every horse of the
// list from the sorted SE records (in their order). Horse ids that are not
// exactly 10 digits are skipped. Serves the event loop paced
// (common/eventloop.h). Files that cannot be written stay as they were and
// are added to failures.
void RebuildUmagotoFiles(const std::vector<std::string>& horses, const std::vector<std::string_view>& seSorted,
                         FileFailures* failures = nullptr);

// The records of a record file, read once: views into one buffer.
class RecordBytes {
 public:
  RecordBytes(const std::filesystem::path& path, std::size_t recordLength);
  const std::vector<std::string_view>& Records() const { return records_; }
  // Whether the file could be read (missing, a folder in its place...).
  const FileStatus& Status() const { return status_; }

 private:
  FileStatus status_;
  std::string bytes_;
  std::vector<std::string_view> records_;
};

// Writes the records, each padded with zero bytes or cut to recordLength,
// into a temporary file renamed over path when complete.
FileStatus WriteRecordViewsAtomic(const std::filesystem::path& path, const std::vector<std::string_view>& records,
                                  std::size_t recordLength);

// BuildKouzoutai: the whole step; returns the form's Text1 end text. When a
// week file cannot be read (an empty one is an empty week, a missing one is
// not) nothing is rebuilt and every earlier output stays; outputs that
// cannot be written stay as they were. Both are told in one failure
// message.
std::string BuildKouzoutai(UiHost& host);

// The structure form: showing it runs the step.
class KouzoutaiForm : public FormModel {
 public:
  static constexpr const char* kFormName = "KOUZOUTAIQX";
  std::string FormName() const override { return kFormName; }

  // Load event: runs the step.
  void Load(UiHost& host);
  // Command1 "構造体処理終了".
  void CloseKouzou();

  const std::string& Caption() const { return caption_; }
  const std::string& Text1() const { return text1_; }
  bool Closed() const { return closed_; }

 private:
  std::string caption_ = "Ver.2024.8.12A　構造体";
  std::string text1_;
  bool closed_ = false;
};

}  // namespace m8
