// Unfinished steps: a step stopped midway (killed, a power cut, ended from
// the desktop, Ctrl-C) never passes for a finished one.
//
// A step changes its outputs file by file, pass by pass; stopped in between,
// it leaves a mix of new and old files that look whole. So every step that
// changes the data folder first leaves a mark named after it in the folder
// kStepMarkFolder, on the disk before its first change. At its end the mark
// is renamed into a finished one, whose name holds the system's boot and
// the time: while the system that wrote the files runs, they are what the
// step wrote, whether on the disk yet or not. A flush of the file system in
// the background, recorded in the same folder, then confirms every step
// finished before it; a finished mark that no flush confirmed before the
// system restarted (a power cut) counts as unfinished again. So the steps
// never wait for the disk, and the marks themselves are only ever created,
// renamed and removed (a power cut never leaves half of one).
//
// A step, or a window, that reads the outputs of an unfinished step does
// nothing but tell the user, in one message, to run that step again;
// running it again to its end finishes it.
//
// The steps take part through their StepGuard (common/steplock.h), which
// names the step: the guard refuses the step when a step it reads from is
// unfinished, and arms a StepMarkScope that marks the step unfinished
// before its first change through the file layer (common/fsutil.h) and
// finishes it when the guard goes. A step that ends without having changed
// anything leaves the marks as they were. (A step killed before its first
// change is asked for once more: its mark was already there.)
#pragma once

#include <future>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fsutil.h"
#include "common/uihost.h"

namespace m8 {

// The folder of the marks in the data folder: an empty file "<name>" for a
// step that is unfinished, "<name>.<boot id>.<time>" for one that finished
// at that time of that boot and is not yet known to be on the disk, and the
// file "flushed", "<boot id> <time>": every change made before the time in
// that boot is on the disk. Marks are changed only by a step holding the
// data folder's lock.
inline constexpr const char* kStepMarkFolder = "mizola8.steps";

// The steps that change the data folder, in the order of the weekly road.
enum class StepId {
  Download,          // ① 今週開催取得
  OddsDownload,      // 今週オッズ取得: 今週のオッズ
  TrifectaDownload,  // 今週オッズ取得: 今週の3連単
  Structure,         // ② 構造・中止処理 (with or without the cancellation)
  ZenjitsuKotei,     // ④ 前日固定
  Kakudai,           // ⑤ 計算
  OddsSet,           // オッズ処理
  Predict,           // ⑥ 予想・結果
  RealtimeOdds,      // Ⅱ 速報オッズ情報
  RealtimeResults,   // Ⅲ 速報着順等情報
  RealtimeOddsSet,   // Ⅳ 速報処理(一括）
  History,           // 過去予想成績
  LongshotList,      // 万馬券リスト
};

struct StepInfo {
  StepId id;
  const char* name;     // the name of its mark (the steps runner's name)
  const char* caption;  // the button as the user knows it (UTF-8)
  // The steps whose outputs this step, or a window it opens, reads; each
  // comes earlier on the road.
  std::vector<StepId> reads;
};

// Every step, in road order.
const std::vector<StepInfo>& MarkedSteps();
const StepInfo& InfoOf(StepId id);

// The unfinished steps, in road order: those marked unfinished, and those
// marked finished in an earlier boot of the system without a flush after
// them (marks of names it does not know are passed over).
std::vector<StepId> UnfinishedSteps();

// The message that refuses a step or window reading the outputs of the
// given steps while one of them is unfinished ("" when none is): it names
// the first of them on the road as the step to run again.
std::string UnfinishedInputText(std::initializer_list<StepId> reads);
std::string UnfinishedInputText(const std::vector<StepId>& reads);
// The same for a step: over the steps it reads (InfoOf(id).reads).
std::string RefusalOf(StepId id);

// The notice at start-up: every unfinished step, to be run again ("" when
// none).
std::string UnfinishedNotice();

// Removes the finished marks that a flush has confirmed (only by a holder
// of the data folder's lock). Start-up and every marked step do this first.
void TidyStepMarks();

// Flushes the file system of the data folder to the disk and records it in
// the marks' folder. With wait false it runs in a process of its own, in
// the background, and the caller goes on at once: that flush waits until no
// step is at work on the folder (half a minute at the most), and is left
// out when a flush begun after `finished` (a time of BootTime's clock, the
// end of the step that asks) is recorded meanwhile.
void FlushDataFolder(bool wait, long long finished = 0);

// A flush in the background at the end of every step that changed
// something (on by default). Tests turn it off: their folders go away while
// a flush might still write into them.
void SetBackgroundFlush(bool on);

// Marks and finishes one step around its work (StepGuard holds one). It
// makes the step's unfinished mark at once and puts it on the disk while
// the step reads; the first change through the file layer waits until it is
// there. A mark that cannot be made makes that change, and every later one,
// fail (nothing is changed unmarked). When it goes at the end of the step's
// handler:
// - after a change: the mark becomes a finished one and a flush is started
//   in the background (a step that came to its end with failures has told
//   them itself);
// - without a change the marks are as they were before: an unfinished mark
//   left by an earlier, stopped run stays (the outputs are still that run's
//   mix), one made by this step goes;
// - when an exception leaves the handler: the step stays unfinished.
// Failures of the marks themselves are told through the host.
class StepMarkScope {
 public:
  StepMarkScope(StepId id, UiHost& host);
  ~StepMarkScope();
  StepMarkScope(const StepMarkScope&) = delete;
  StepMarkScope& operator=(const StepMarkScope&) = delete;

  // True once the step has changed something (its mark is set).
  bool Changed() const { return changed_; }

 private:
  int BeforeChange();
  // Waits (serving the event loop) until the unfinished mark is on the
  // disk; 0 or the errno of its flush.
  int WaitForMark();

  StepId id_;
  UiHost& host_;
  int uncaught_;
  bool made_ = false;  // the unfinished mark was made by this step
  bool changed_ = false;
  bool marking_ = false;
  std::future<int> synced_;
  std::optional<FileStatus> prepareFailure_;
  std::optional<FileStatus> markFailure_;
};

}  // namespace m8
