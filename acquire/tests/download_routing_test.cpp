// The weekly download: routing of the received records into the five week
// files, and every way out of the download.
#include <gtest/gtest.h>

#include <algorithm>

#include "acquire/download.h"
#include "acquire/downloadsession.h"
#include "acquire/progressdialog.h"
#include "acquire/tests/download_scriptedjvlink.h"
#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/testing/testsupport.h"

using namespace m8;
using test::MakeRecord;
using test::ScriptedJVLink;

namespace {

// A host whose modal dialogs are handled by a test action (default: run the
// dialog's own loop without sleeping).
class DialogHost : public test::RecordingHost {
 public:
  // Every modal is counted and its sleeper stubbed. The test's action handles the dialog if set,
  // otherwise its headless loop runs.
  void ShowModal(std::shared_ptr<ModalForm> form) override {
    ++modals;
    auto d = std::dynamic_pointer_cast<DownloadProgressDialog>(form);
    ASSERT_TRUE(d);
    d->sleeper = [](int) {};
    if (action)
      action(*d);
    else
      d->RunWithoutWindow();
  }
  std::function<void(DownloadProgressDialog&)> action;
  int modals = 0;
};

class WeeklyDownload : public ::testing::Test {
 protected:
  // STALLION.dat is created because its absence triggers the model message (see MissingModelIs…).
  // Its presence keeps that message out of every other test.
  void SetUp() override {
    ResetGlobals();
    std::filesystem::create_directories(dir / "OPTION1N");
    WriteFileBytes(dir / "OPTION1N" / "STALLION.dat", "x");
  }
  std::vector<std::string> Records(const char* file, std::size_t len) { return ReadRecords(dir / file, len); }
  bool Exists(const char* file) { return FileExists(dir / file); }

  test::TempDataDir dir;
  DialogHost host;
  ScriptedJVLink link;
};

const char* const kFiles[] = {kWeekRaFile, kWeekSeFile, kWeekUmFile, kWeekKsFile, kWeekHrFile};

// Each type is stored at its own record length: RA 1272, SE 555, UM 1609, HR 719. KS is received
// at 4173 bytes and stored at 4161. UM kind 9 records, types outside these five, unknown tags and
// a 1-byte record are all dropped.
TEST_F(WeeklyDownload, RoutesAMixedStreamIntoTheFiveFiles) {
  const std::string ra1 = MakeRecord("RA", '1', 1272, '1');
  const std::string ra2 = MakeRecord("RA", '7', 1272, '2');
  const std::string se1 = MakeRecord("SE", '1', 555, '3');
  const std::string seShort = MakeRecord("SE", '2', 555).substr(0, 40);  // cut after the race identification
  const std::string um9 = MakeRecord("UM", '9', 1609, '9');
  const std::string um1 = MakeRecord("UM", '1', 1609, '4');
  std::string ks = MakeRecord("KS", '1', 4173, '6');
  // The first money field of the first yearly group: ten digits received,
  // its first nine stored.
  ks.replace(1015 + 4, 10, "1234567890");
  const std::string hr = MakeRecord("HR", '2', 719, '7');
  // Shift-JIS name bytes (including a trail byte 0x5C) stay as they are.
  std::string se2 = MakeRecord("SE", '1', 555, '8');
  se2.replace(40, 4, "\x95\x5C\x83\x8A");

  link.Deliver(ra1);
  link.Deliver(um9);  // kind "9": dropped, takes no number
  link.Deliver(se1);
  link.Deliver(MakeRecord("O1", '1', 962));  // not a week record type
  link.Deliver("XX1234");                    // unknown type
  link.Deliver("S");                         // too short to carry a type
  link.Result(-1);                           // next file
  link.Deliver(um1);
  link.Deliver(ks);
  link.Deliver(hr);
  link.Deliver(seShort);
  link.Deliver(se2);
  link.Deliver(ra2);

  DownloadThisWeek(host, link);

  auto ras = Records(kWeekRaFile, 1272);
  ASSERT_EQ(ras.size(), 2u);
  EXPECT_EQ(ras[0], ra1);
  EXPECT_EQ(ras[1], ra2);

  auto ses = Records(kWeekSeFile, 555);
  ASSERT_EQ(ses.size(), 3u);
  EXPECT_EQ(ses[0], se1);
  EXPECT_EQ(ses[1].substr(0, 40), seShort);
  EXPECT_EQ(ses[1].substr(40), std::string(515, ' '));  // blanks, the delimiter too
  EXPECT_EQ(ses[2], se2);

  auto ums = Records(kWeekUmFile, 1609);
  ASSERT_EQ(ums.size(), 1u);
  EXPECT_EQ(ums[0], um1);

  // The KS file is exactly 4161 bytes, so it holds one stored record, which ends in CR LF.
  auto kss = Records(kWeekKsFile, 4161);
  ASSERT_EQ(kss.size(), 1u);
  EXPECT_EQ(kss[0].substr(1015 + 4, 9), "123456789");
  EXPECT_EQ(kss[0].substr(4159), "\r\n");
  EXPECT_EQ(test::FileBytes(dir / kWeekKsFile).size(), 4161u);

  EXPECT_EQ(Records(kWeekHrFile, 719), std::vector<std::string>{hr});

  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.modals, 0);  // nothing to download: no dialog
  EXPECT_EQ(link.lastSid, jv::JvInitSid());
  EXPECT_EQ(link.calls.front(), "JVInit");
  // The open follows JVInit directly, with its data-spec text compared whole.
  EXPECT_EQ(link.calls[1], "JVOpen TOKURACETCVNRCVN");
  EXPECT_EQ(link.calls.back(), "JvLinkClose");
  EXPECT_EQ(host.log.front(), "Text1: 今週開催取得開始しました。しばらくお待ち下さい。。。。。");
  EXPECT_EQ(host.log.back(), "Text1: 今週開催取得終了");
  EXPECT_EQ(host.yields, 1);
}

// Every run recreates all five files. The two old RA records give way to the one delivered, and
// the HR file is emptied though no HR record arrived.
TEST_F(WeeklyDownload, EachDownloadReplacesTheFiles) {
  WriteFileBytes(dir / kWeekRaFile, MakeRecord("RA", '1', 1272) + MakeRecord("RA", '1', 1272));
  WriteFileBytes(dir / kWeekHrFile, MakeRecord("HR", '1', 719));
  link.Deliver(MakeRecord("RA", '2', 1272, '2'));
  DownloadThisWeek(host, link);
  EXPECT_EQ(Records(kWeekRaFile, 1272).size(), 1u);
  EXPECT_TRUE(Exists(kWeekHrFile));
  EXPECT_EQ(test::FileBytes(dir / kWeekHrFile), "");
}

// Ways out before any reading: the message, no files, the data set
// closed and the end text.
TEST_F(WeeklyDownload, OpenErrorNoDataAndCancelLeaveNoFiles) {
  struct Case {
    const char* name;
    int openResult;
    int readCount;
    int downloadCount;
    bool cancel;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {"open error", -111, 5, 0, false, "JVOpenエラー。RC=-111"},
      {"no data", 0, 0, 0, false, "該当するデータがありません。"},
      {"cancel", 0, 5, 3, true, nullptr},
  };
  // Each case uses its own host and link. The old files must be gone, not just emptied, and JVRead
  // is never called. downloadCount 3 makes the cancel case show the dialog.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : kFiles) WriteFileBytes(dir / f, "old");
    DialogHost h;
    if (c.cancel) h.action = [](DownloadProgressDialog& d) { d.CancelDownload(); };
    ScriptedJVLink l;
    l.openResult = c.openResult;
    l.readCount = c.readCount;
    l.downloadCount = c.downloadCount;
    l.statuses = {1};
    l.Deliver(MakeRecord("RA", '1', 1272));

    DownloadThisWeek(h, l);

    for (const char* f : kFiles) EXPECT_FALSE(Exists(f)) << f;
    if (c.message)
      EXPECT_EQ(h.messages, std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(std::count(l.calls.begin(), l.calls.end(), "JVRead"), 0);
    EXPECT_EQ(l.calls.back(), "JvLinkClose");
    EXPECT_EQ(h.status[1], "今週開催取得終了");
    if (c.cancel) {
      EXPECT_EQ(Menu().DialogResult, -1);
      EXPECT_EQ(std::count(l.calls.begin(), l.calls.end(), "JvLinkCancel"), 1);
    }
  }
}

// A nonzero download count shows the dialog once. The count and the dialog's result 0 are kept in
// Menu(), then reading stores the HR record.
TEST_F(WeeklyDownload, DownloadWithDialogThenReads) {
  link.downloadCount = 2;
  link.statuses = {0, 1, 2};
  link.Deliver(MakeRecord("HR", '1', 719));
  DownloadThisWeek(host, link);
  EXPECT_EQ(host.modals, 1);
  EXPECT_EQ(Menu().DownloadCount, 2);
  EXPECT_EQ(Menu().DialogResult, 0);
  EXPECT_EQ(Records(kWeekHrFile, 719).size(), 1u);
}

// A failure reported by the dialog still leads into reading, so the RA record is stored.
TEST_F(WeeklyDownload, DownloadFailureInTheDialogStillReads) {
  link.downloadCount = 4;
  link.statuses = {1, -502};
  link.Deliver(MakeRecord("RA", '1', 1272));
  DownloadThisWeek(host, link);
  EXPECT_EQ(host.messages, std::vector<std::string>{"ダウンロード失敗。RC=-502"});
  EXPECT_EQ(Records(kWeekRaFile, 1272).size(), 1u);
}

// Unlike the odds form, here -402 reopens like -403. File B is deleted, the data set is opened
// twice and the record after the reopen is stored second.
TEST_F(WeeklyDownload, BadFileInTheMiddleReopensAndNumberingGoesOn) {
  for (int code : {-403, -402}) {
    SCOPED_TRACE(code);
    ScriptedJVLink l;
    l.Deliver(MakeRecord("SE", '1', 555, '1'), "A");
    l.Result(code, "B");
    l.Deliver(MakeRecord("SE", '1', 555, '2'), "C");
    DialogHost h;
    DownloadThisWeek(h, l);
    auto ses = Records(kWeekSeFile, 555);
    ASSERT_EQ(ses.size(), 2u);
    EXPECT_EQ(ses[1][40], '2');
    EXPECT_EQ(l.deleted, std::vector<std::string>{"B"});
    EXPECT_EQ(l.opens, 2);
    EXPECT_TRUE(h.messages.empty());
  }
}

// A file that keeps failing is reopened kMaxReopensPerFile times. Then the read error is shown,
// the record stored before is kept, and the link is closed with the end text.
TEST_F(WeeklyDownload, AFileThatStaysBadEndsWithTheReadError) {
  link.Deliver(MakeRecord("RA", '1', 1272));
  for (int i = 0; i < 50; ++i) link.Result(-403, "BAD");
  DownloadThisWeek(host, link);
  EXPECT_EQ(host.messages, std::vector<std::string>{"JVReadエラー。 RC=-403"});
  EXPECT_EQ(link.opens, 1 + kMaxReopensPerFile);
  EXPECT_EQ(Records(kWeekRaFile, 1272).size(), 1u);
  EXPECT_EQ(link.calls.back(), "JvLinkClose");
  EXPECT_EQ(host.status[1], "今週開催取得終了");
}

// A -502 ends reading at once. Records already stored stay, and files opened for types not yet
// seen remain empty.
TEST_F(WeeklyDownload, ReadErrorKeepsWhatWasStored) {
  link.Deliver(MakeRecord("RA", '1', 1272));
  link.Deliver(MakeRecord("UM", '1', 1609));
  link.Result(-502);
  link.Deliver(MakeRecord("RA", '1', 1272));
  DownloadThisWeek(host, link);
  EXPECT_EQ(host.messages, std::vector<std::string>{"JVReadエラー。 RC=-502"});
  EXPECT_EQ(Records(kWeekRaFile, 1272).size(), 1u);
  EXPECT_EQ(Records(kWeekUmFile, 1609).size(), 1u);
  EXPECT_TRUE(Exists(kWeekKsFile));  // opened empty
  EXPECT_EQ(link.reads.size(), 1u);   // nothing read after the error
}

// A failed JVInit is reported, yet opening and reading go on.
TEST_F(WeeklyDownload, InitErrorIsReportedAndTheDownloadGoesOn) {
  link.initResult = -101;
  link.Deliver(MakeRecord("RA", '1', 1272));
  DownloadThisWeek(host, link);
  EXPECT_EQ(host.messages, std::vector<std::string>{"JVInitエラー。RC=-101"});
  EXPECT_EQ(Records(kWeekRaFile, 1272).size(), 1u);
}

// Without STALLION.dat, the message and the label are logged before JVInit. The snapshot taken at
// init sees exactly these two plus the start text. The download still stores its record.
TEST_F(WeeklyDownload, MissingModelIsReportedBeforeJVLinkAndTheDownloadRuns) {
  RemoveFileQuiet(dir / "OPTION1N" / "STALLION.dat");
  std::size_t logAtInit = 0;
  link.onInit = [&] { logAtInit = host.log.size(); };
  link.Deliver(MakeRecord("RA", '1', 1272));
  DownloadThisWeek(host, link);
  ASSERT_GE(host.log.size(), 3u);
  EXPECT_EQ(host.log[0], "MESSAGE: " + GetDataPath() +
                             "に参照場所(展開フォルダ）に合わせてOKをクリックして初回予想因子パラメータをセットして下さい。");
  EXPECT_EQ(host.log[1],
            "Label1: まだ、予想因子ウエイトが展開されていません。タスクバーにある展開先の指定をクリックして自己解凍EXEを起動させて下さい。");
  EXPECT_EQ(logAtInit, 3u);  // message, label, start text
  EXPECT_EQ(Records(kWeekRaFile, 1272).size(), 1u);
  // The model archive is never started: nothing but the message.
  EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
