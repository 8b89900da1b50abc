// The odds download form: its two fetches into the odds text files.
#include <gtest/gtest.h>

#include "acquire/oddsdownload.h"
#include "acquire/progressdialog.h"
#include "acquire/tests/download_scriptedjvlink.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"

using namespace m8;
using test::MakeRecord;
using test::ScriptedJVLink;

namespace {

// Cancels the progress dialog when asked to.
class CancellingHost : public test::RecordingHost {
 public:
  // Every wait is stubbed to take no time. With cancelDialog set, the dialog starts, the clock
  // moves one 10 ms tick (one status poll), and the download is then cancelled. Otherwise the
  // dialog's headless loop runs to its end.
  void ShowModal(std::shared_ptr<ModalForm> f) override {
    auto d = std::dynamic_pointer_cast<DownloadProgressDialog>(f);
    ASSERT_TRUE(d);
    d->sleeper = [](int) {};
    if (cancelDialog) {
      d->InitDownloadProgress();
      d->AdvanceClock(10);
      d->CancelDownload();
    } else {
      d->RunWithoutWindow();
    }
  }
  bool cancelDialog = false;
};

class OddsDownload : public ::testing::Test {
 protected:
  // A raw pointer to the scripted link is kept before ownership moves into the form, so tests can
  // script deliveries and read the recorded calls afterwards. It stays valid while the form lives.
  OddsDownload() {
    auto l = std::make_unique<ScriptedJVLink>();
    link = l.get();
    form = std::make_unique<OddsDownloadForm>(host, std::move(l));
    form->InitOddsDownload();
  }
  std::string File(const char* name) { return test::FileBytes(dir / name); }

  test::TempDataDir dir;
  CancellingHost host;
  ScriptedJVLink* link = nullptr;
  std::unique_ptr<OddsDownloadForm> form;
};

// O1, O6 and RA records in the stream are dropped. The two O2 records land in order in one file,
// replacing its old line. The -1 result between deliveries does not stop reading.
TEST_F(OddsDownload, WeekOddsWritesO2O4O5OneLinePerRecord) {
  WriteFileBytes(dir / "O2THISWEEKN.dat", "old\r\n");
  WriteFileBytes(dir / "O6THISWEEKN.dat", "trifecta\r\n");
  const std::string o2a = MakeRecord("O2", '1', 2042, '1');
  const std::string o2b = MakeRecord("O2", '3', 2042, '2');
  const std::string o4 = MakeRecord("O4", '1', 4031);
  const std::string o5 = MakeRecord("O5", '1', 12293);
  link->Deliver(o2a);
  link->Deliver(MakeRecord("O1", '1', 962));
  link->Deliver(o4);
  link->Deliver(MakeRecord("O6", '1', 83285));
  link->Result(-1);
  link->Deliver(o5);
  link->Deliver(MakeRecord("RA", '1', 1272));
  link->Deliver(o2b);

  form->DownloadThisWeekOdds();

  EXPECT_EQ(File("O2THISWEEKN.dat"), o2a + o2b);
  EXPECT_EQ(File("O4THISWEEKN.dat"), o4);
  EXPECT_EQ(File("O5THISWEEKN.dat"), o5);
  EXPECT_EQ(File("O6THISWEEKN.dat"), "trifecta\r\n");  // the other button's file
  EXPECT_EQ(form->Text1(), "オッズ取得完了");
  EXPECT_EQ(link->lastSid, jv::JvInitSid());
  // calls[0] is the init, so the open is the second call. Its data-spec text is compared whole.
  EXPECT_EQ(link->calls[1], "JVOpen TOKURACETCOVRCOV");
  EXPECT_EQ(link->calls.back(), "JvLinkClose");
  EXPECT_TRUE(host.messages.empty());
}

// The trifecta button writes only O6, ignores the O2 record, creates no O4 file and opens under a
// session id different from JvInitSid().
TEST_F(OddsDownload, SanrentanWritesOnlyO6WithItsOwnIdentification) {
  WriteFileBytes(dir / "O2THISWEEKN.dat", "quinella\r\n");
  const std::string o6 = MakeRecord("O6", '1', 83285);
  link->Deliver(MakeRecord("O2", '1', 2042));
  link->Deliver(o6);
  form->DownloadThisWeekSanrentan();
  EXPECT_EQ(File("O6THISWEEKN.dat"), o6);
  EXPECT_EQ(File("O2THISWEEKN.dat"), "quinella\r\n");
  EXPECT_FALSE(FileExists(dir / "O4THISWEEKN.dat"));
  EXPECT_EQ(link->lastSid, "UNKNOWN");
  EXPECT_EQ(form->Text1(), "3連単オッズ取得完了");
}

// With nothing to read, the message appears once. Each of the three files still exists, emptied of
// its old content, and the end text is set as on success.
TEST_F(OddsDownload, NoDataLeavesEmptyFiles) {
  WriteFileBytes(dir / "O4THISWEEKN.dat", "old\r\n");
  link->readCount = 0;
  form->DownloadThisWeekOdds();
  EXPECT_EQ(host.messages, std::vector<std::string>{"該当するデータがありません。"});
  for (const char* f : {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat"}) {
    EXPECT_TRUE(FileExists(dir / f)) << f;
    EXPECT_EQ(File(f), "") << f;
  }
  EXPECT_EQ(form->Text1(), "オッズ取得完了");
}

// -403 deletes the named file, F403, reopens and reads on, so the second O2 arrives. -402 is
// reported and ends the reading, so the third O2 is never written: the file holds exactly two.
TEST_F(OddsDownload, Only403ReopensAnd402IsAReadError) {
  const std::string o2 = MakeRecord("O2", '1', 2042);
  link->Deliver(o2);
  link->Result(-403, "F403");
  link->Deliver(o2);
  link->Result(-402, "F402");
  link->Deliver(o2);
  form->DownloadThisWeekOdds();
  EXPECT_EQ(link->deleted, std::vector<std::string>{"F403"});
  EXPECT_EQ(host.messages, std::vector<std::string>{"JVReadエラー。 RC=-402"});
  EXPECT_EQ(File("O2THISWEEKN.dat"), o2 + o2);
  EXPECT_EQ(form->Text1(), "オッズ取得完了");
}

// The 100-byte fragment gets CR LF appended. The whole record that follows is written as
// delivered.
TEST_F(OddsDownload, ARecordCutShortStillEndsItsLine) {
  const std::string cut = MakeRecord("O2", '1', 2042).substr(0, 100);
  const std::string whole = MakeRecord("O2", '1', 2042);
  link->Deliver(cut);
  link->Deliver(whole);
  form->DownloadThisWeekOdds();
  EXPECT_EQ(File("O2THISWEEKN.dat"), cut + "\r\n" + whole);
}

// downloadCount 2 makes the form show the progress dialog, which the host cancels. The result is
// -1, the O6 file is created empty, the link is closed and the end text still appears.
TEST_F(OddsDownload, CancelLeavesTheFilesEmpty) {
  host.cancelDialog = true;
  link->downloadCount = 2;
  link->statuses = {1};
  link->Deliver(MakeRecord("O6", '1', 83285));
  form->DownloadThisWeekSanrentan();
  EXPECT_EQ(form->dialogResult, -1);
  EXPECT_EQ(File("O6THISWEEKN.dat"), "");
  EXPECT_TRUE(FileExists(dir / "O6THISWEEKN.dat"));
  EXPECT_EQ(link->calls.back(), "JvLinkClose");
  EXPECT_EQ(form->Text1(), "3連単オッズ取得完了");
}

// The form is looked up by name in host.openForms, so the second call adds no form. The factory is
// reset at the end so later tests do not get the scripted link.
TEST(OddsDownloadForm, OpensOnceWhileOpen) {
  test::TempDataDir dir;
  test::RecordingHost host;
  jv::SetJVLinkFactory([] { return std::make_unique<ScriptedJVLink>(); });
  OpenOddsDownloadForm(host);
  ASSERT_EQ(host.forms.size(), 1u);
  EXPECT_EQ(host.forms[0]->FormName(), "MZLFOTHISWEEKNQX");
  host.openForms.push_back("MZLFOTHISWEEKNQX");
  OpenOddsDownloadForm(host);
  EXPECT_EQ(host.forms.size(), 1u);
  jv::SetJVLinkFactory(nullptr);
}

}  // namespace
