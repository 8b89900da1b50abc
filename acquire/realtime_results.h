// Real-time results MZLHRRIALTIME: the day's win odds and results as they
// are announced, and their update of slot 0 of the runner structure files.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/fsutil.h"
#include "common/uihost.h"

namespace m8 {

namespace jv {
class JVLink;
}

// Reads a request gives at most before it is given up (a component that
// keeps answering "read again" never holds the program).
inline constexpr int kMaxReadsPerRequest = 100000;
// Reads of one race's real-time odds.
inline constexpr int kOddsReadsPerRace = 6;
// Races requested at most, newest first.
inline constexpr std::size_t kMaxRealtimeRaces = 97;

// JVInit with the given identification; a non-zero result is shown as
// "JVInitエラー。RC=" & code and the caller goes on.
void JvInitOrReport(jv::JVLink& link, const std::string& sid, UiHost& host);

// The record a read returned (res > 0), as received.
std::string ReceivedRecord(const std::string& buffer, int res);

// The real-time odds ("0B30") of the races of an RA record file, newest
// record first, at most kMaxRealtimeRaces races and kOddsReadsPerRace reads
// each: every record received is handed to onRecord.
void FetchRealtimeOdds(jv::JVLink& link, const std::string& sid, UiHost& host, const std::string& raFile,
                       const std::function<void(const std::string&)>& onRecord);

// Slots 1..5 of the race dates (Year MonthDay) requested by the results
// fetch, from the last records of RATHISWEEKNNEW.dat, newest first; element
// 0 is unused, empty slots hold "".
std::array<std::string, 6> SokuhoDateList();

// The real-time results of up to three race dates: every RA, SE and HR
// record received is appended to RARIALTIME.dat, SERIALTIME.dat and
// HRRIALTIME.dat. Also run by the cancellation step with its own link.
void FetchSokuhoResults(jv::JVLink& link, const std::string& sid, UiHost& host,
                        FileFailures* failures = nullptr);

// The win odds (O1) of every race of the raw RA file, newest first, as
// lines of O1RIALTIME.dat.
void FetchSokuhoTansho(jv::JVLink& link, const std::string& sid, UiHost& host,
                       FileFailures* failures = nullptr);

// Writes arrival order, time, last 3 furlongs, popularity and odds of every
// runner of SERIALTIME.dat and the O1 lines into slot 0 of its runner
// structure record. Only existing race files and existing records change.
// Runner structure files that cannot be read or written stay as they were
// and are added to failures.
void UpdateRaceKouzouSlot0(FileFailures* failures = nullptr);

// The identification string of the real-time results form.
std::string SokuhoResultsSid();

class SokuhoResultsForm : public FormModel {
 public:
  static constexpr const char* kFormName = "MZLHRRIALTIME";
  SokuhoResultsForm();
  ~SokuhoResultsForm() override;
  std::string FormName() const override { return kFormName; }

  // Load event ApplySokuhoToRaceFiles: the three steps.
  void Load(UiHost& host);
  // Command1 "速報払戻単勝着順所得完了".
  void CloseSokuhoResults() { closed_ = true; }

  std::string Caption() const { return "2024.6.29Z"; }
  std::string Label() const { return "速報払戻・単勝･着順取得"; }
  std::string ButtonText() const { return "速報払戻単勝着順所得完了"; }
  bool Closed() const { return closed_; }

 private:
  std::unique_ptr<jv::JVLink> link_;
  bool closed_ = false;
};

}  // namespace m8
