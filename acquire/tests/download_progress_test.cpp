// The download progress dialog's logic, driven by its clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "acquire/progressdialog.h"
#include "acquire/tests/download_scriptedjvlink.h"
#include "common/testing/testsupport.h"

using namespace m8;
using test::ScriptedJVLink;

namespace {

class ProgressDialog : public ::testing::Test {
 protected:
  // Each poll issues one JvLinkStatus call, so this counts the polls.
  long StatusPolls() const { return std::count(link.calls.begin(), link.calls.end(), "JvLinkStatus"); }

  test::RecordingHost host;
  ScriptedJVLink link;
  // It starts at 7, so a test can tell that the dialog wrote 0 on completion or -1 on cancel.
  std::int16_t dialogResult = 7;  // the opener's value; the dialog sets it
};

// Polls fall on every 10 ms tick: nothing at 9 ms, the first at 10. With statuses 1,2,3 against a
// count of 3, the third poll completes the download. The dialog closes and stops its timer, so the
// rest of the 100 ms brings no further polls.
TEST_F(ProgressDialog, PollsEveryTenMillisecondsUntilComplete) {
  link.downloadCount = 3;
  link.statuses = {1, 2, 3};
  DownloadProgressDialog d(host, link, 3, dialogResult);
  d.InitDownloadProgress();
  EXPECT_EQ(d.BarMinimum(), 0);
  EXPECT_EQ(d.BarMaximum(), 3);
  EXPECT_EQ(d.BarValue(), 0);
  EXPECT_TRUE(d.TimerOn());

  d.AdvanceClock(9);
  EXPECT_EQ(StatusPolls(), 0);
  d.AdvanceClock(1);
  EXPECT_EQ(StatusPolls(), 1);
  EXPECT_EQ(d.BarValue(), 1);
  EXPECT_EQ(d.Label1(), "1 / 3");
  EXPECT_FALSE(d.Closed());

  d.AdvanceClock(100);  // ticks until it closes, then no more
  EXPECT_EQ(StatusPolls(), 3);
  EXPECT_EQ(d.Label1(), "3 / 3");
  EXPECT_TRUE(d.Closed());
  EXPECT_FALSE(d.TimerOn());
  EXPECT_EQ(dialogResult, 0);
  EXPECT_TRUE(host.messages.empty());
}

// A negative status shows its code, closes the dialog and leaves the opener's result at 0. The
// label keeps the last good count, and no polling follows the failure.
TEST_F(ProgressDialog, FailureShowsTheCodeAndLeavesTheResult) {
  link.statuses = {2, -201};
  std::int16_t opener = 0;
  DownloadProgressDialog d(host, link, 5, opener);
  d.InitDownloadProgress();
  d.AdvanceClock(10);
  EXPECT_EQ(d.Label1(), "2 / 5");
  d.AdvanceClock(50);
  EXPECT_EQ(host.messages, std::vector<std::string>{"ダウンロード失敗。RC=-201"});
  EXPECT_TRUE(d.Closed());
  EXPECT_EQ(opener, 0);  // the opener goes on to read
  EXPECT_EQ(d.Label1(), "2 / 5");
  EXPECT_EQ(StatusPolls(), 2);
}

// Cancelling after three polls calls JvLinkCancel once and sets -1. The timer stops, so the poll
// count stays at 3.
TEST_F(ProgressDialog, CancelStopsTheDownload) {
  link.statuses = {1};
  DownloadProgressDialog d(host, link, 4, dialogResult);
  d.InitDownloadProgress();
  d.AdvanceClock(30);
  d.CancelDownload();
  EXPECT_TRUE(d.Closed());
  EXPECT_EQ(dialogResult, -1);
  EXPECT_EQ(std::count(link.calls.begin(), link.calls.end(), "JvLinkCancel"), 1);
  d.AdvanceClock(100);
  EXPECT_EQ(StatusPolls(), 3);
}

// The windowed dialog has no stall limit. A status stuck at 1 gives 60000/10 = 6000 polls and the
// dialog stays open.
TEST_F(ProgressDialog, AStalledDownloadStaysOpen) {
  link.statuses = {1};
  DownloadProgressDialog d(host, link, 4, dialogResult);
  d.InitDownloadProgress();
  d.AdvanceClock(60 * 1000);
  EXPECT_FALSE(d.Closed());
  EXPECT_EQ(d.Label1(), "1 / 4");
  EXPECT_EQ(StatusPolls(), 6000);
}

// Each of the four polls (0,0,1,2) is preceded by a 10 ms sleep, 40 ms in all. The dialog closes
// once status reaches the count of 2.
TEST_F(ProgressDialog, WithoutWindowRunsTheSameLoopToItsEnd) {
  link.statuses = {0, 0, 1, 2};
  DownloadProgressDialog d(host, link, 2, dialogResult);
  int slept = 0;
  d.sleeper = [&](int ms) { slept += ms; };
  d.RunWithoutWindow();
  EXPECT_TRUE(d.Closed());
  EXPECT_EQ(dialogResult, 0);
  EXPECT_EQ(slept, 40);
  EXPECT_EQ(d.Label1(), "2 / 2");
}

// Headless, a status stuck below the count is cancelled once the total sleep passes
// kHeadlessStallMs by one 10 ms tick, giving -1 and one JvLinkCancel.
TEST_F(ProgressDialog, WithoutWindowAStalledDownloadIsCancelled) {
  link.statuses = {1};
  DownloadProgressDialog d(host, link, 2, dialogResult);
  long long slept = 0;
  d.sleeper = [&](int ms) { slept += ms; };
  d.RunWithoutWindow();
  EXPECT_TRUE(d.Closed());
  EXPECT_EQ(dialogResult, -1);
  EXPECT_EQ(std::count(link.calls.begin(), link.calls.end(), "JvLinkCancel"), 1);
  EXPECT_EQ(slept, DownloadProgressDialog::kHeadlessStallMs + 10);
}

}  // namespace
