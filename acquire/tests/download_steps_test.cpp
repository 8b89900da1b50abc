// The menu's download buttons and the steps of the steps runner, with the
// fault-injecting JV-Link behind jv::CreateJVLink().
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "acquire/download.h"
#include "acquire/oddsset.h"
#include "acquire/progressdialog.h"
#include "acquire/tests/download_scriptedjvlink.h"
#include "app/mainmenu.h"
#include "app/steps.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/numtext.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "jvlink/fakejvlink.h"
#include "jvlink/records.h"
#include "jvlink/standin.h"
#include "sample/sampleweek.h"

using namespace m8;
using test::MakeRecord;

namespace {

// Runs the progress dialog without a window and without sleeping; cancels
// it after its first tick when asked to.
class MenuHost : public test::RecordingHost {
 public:
  // Stands in for the host's modal loop. Every modal shown here must be the download progress
  // dialog. Its sleeper becomes a no-op so the polling loop never waits. With cancel set, the
  // dialog is initialised, its clock advanced once by 10 and then cancelled, so no download
  // completes. Otherwise the dialog runs to its end without a window.
  void ShowModal(std::shared_ptr<ModalForm> f) override {
    ++modals;
    auto d = std::dynamic_pointer_cast<DownloadProgressDialog>(f);
    ASSERT_TRUE(d);
    d->sleeper = [](int) {};
    if (cancel) {
      d->InitDownloadProgress();
      d->AdvanceClock(10);
      d->CancelDownload();
    } else {
      d->RunWithoutWindow();
    }
  }
  // cancel picks which branch ShowModal takes. modals counts the dialogs shown, which tells the
  // tests how many fetches opened a progress dialog.
  bool cancel = false;
  int modals = 0;
};

class MenuDownload : public ::testing::Test {
 protected:
  // Every test starts from reset globals and an OPTION1N folder holding one file. The fake serves
  // two weekly files in order: W1 (RA, SE, and a UM of data kind 9), then W2 (a second SE and an
  // HR). That order fixes the record numbers used by readErrorAt: records 1 to 3 come from W1 and
  // record 4 is se2.
  void SetUp() override {
    ResetGlobals();
    std::filesystem::create_directories(dir / "OPTION1N");
    WriteFileBytes(dir / "OPTION1N" / "STALLION.dat", "x");
    fake().AddFile(jv::kSpecWeekly, "W1", {ra, se1, um9});
    fake().AddFile(jv::kSpecWeekly, "W2", {se2, hr});
  }
  jv::FakeJVLink& fake() { return scope.fake(); }
  // Reads the stored file as fixed-length records of len bytes and returns how many there are.
  std::size_t Count(const char* file, std::size_t len) { return ReadRecords(dir / file, len).size(); }

  test::TempDataDir dir;
  jv::FakeJVLinkScope scope;
  MenuHost host;
  MainMenu menu{host};
  // Each record has its type's length. se1 and se2 differ only in their filler byte, so the two SE
  // records are distinct when compared.
  const std::string ra = MakeRecord("RA", '1', 1272);
  const std::string se1 = MakeRecord("SE", '1', 555, '1');
  const std::string se2 = MakeRecord("SE", '1', 555, '2');
  const std::string um9 = MakeRecord("UM", '9', 1609);
  const std::string hr = MakeRecord("HR", '1', 719);
};

// Both files are downloaded and status is polled at least twice. Every served record is stored
// except the kind 9 UM record, whose file stays at zero records.
TEST_F(MenuDownload, DialogCompletesThenEveryRecordIsStored) {
  menu.DownloadThisWeek();
  EXPECT_EQ(host.modals, 1);
  EXPECT_EQ(Menu().DownloadCount, 2);
  EXPECT_EQ(Menu().DialogResult, 0);
  EXPECT_GE(fake().CountCalls("JvLinkStatus"), 2);
  EXPECT_EQ(Count(kWeekRaFile, 1272), 1u);
  EXPECT_EQ(Count(kWeekSeFile, 555), 2u);
  EXPECT_EQ(Count(kWeekUmFile, 1609), 0u);
  EXPECT_EQ(Count(kWeekHrFile, 719), 1u);
  EXPECT_FALSE(fake().isOpen());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.status[1], "今週開催取得終了");
}

// The status call fails with -502 after one good answer. The failure becomes a message carrying
// the RC, yet reading still goes on: both SE records arrive.
TEST_F(MenuDownload, DownloadFailureIsReportedAndReadingFollows) {
  fake().statusFailure = -502;
  fake().statusFailAfter = 1;
  menu.DownloadThisWeek();
  EXPECT_EQ(host.messages, std::vector<std::string>{"ダウンロード失敗。RC=-502"});
  EXPECT_EQ(Count(kWeekSeFile, 555), 2u);
}

// A cancelled dialog leaves DialogResult at -1 and cancels the link. No JVRead follows, so the SE
// file is never created. The link is still closed and the end status text still shown.
TEST_F(MenuDownload, CancelReadsNothing) {
  host.cancel = true;
  menu.DownloadThisWeek();
  EXPECT_TRUE(fake().cancelled);
  EXPECT_EQ(Menu().DialogResult, -1);
  EXPECT_EQ(fake().CountCalls("JVRead"), 0);
  EXPECT_FALSE(FileExists(dir / kWeekSeFile));
  EXPECT_FALSE(fake().isOpen());
  EXPECT_EQ(host.status[1], "今週開催取得終了");
}

// The read of se2 fails with -403. W2 is deleted, JVOpen is called a second time, and the reopened
// download still stores both SE records and the HR without any message.
TEST_F(MenuDownload, BadFileIsDeletedAndReopened) {
  fake().readErrorCode = -403;
  fake().readErrorAt = 4;  // se2, the first record of W2
  menu.DownloadThisWeek();
  EXPECT_EQ(fake().deletedFiles, std::vector<std::string>{"W2"});
  EXPECT_EQ(fake().CountCalls("JVOpen"), 2);
  EXPECT_EQ(Count(kWeekSeFile, 555), 2u);
  EXPECT_EQ(Count(kWeekHrFile, 719), 1u);
  EXPECT_TRUE(host.messages.empty());
}

// odds-download stores only the O2 record and inits with JvInitSid(). trifecta-download stores the
// O6 record and inits with UNKNOWN.
TEST_F(MenuDownload, OddsStepsFetchBothButtonsWork) {
  const std::string o2 = MakeRecord("O2", '1', 2042);
  const std::string o6 = MakeRecord("O6", '1', 83285);
  fake().AddFile(jv::kSpecOdds, "D1", {o2, o6});
  FindStep("odds-download")->run(menu);
  EXPECT_EQ(test::FileBytes(dir / "O2THISWEEKN.dat"), o2);
  EXPECT_FALSE(FileExists(dir / "O6THISWEEKN.dat"));
  EXPECT_EQ(fake().calls.front(), "JVInit(" + jv::JvInitSid() + ")");
  fake().calls.clear();
  FindStep("trifecta-download")->run(menu);
  EXPECT_EQ(test::FileBytes(dir / "O6THISWEEKN.dat"), o6);
  EXPECT_EQ(fake().calls.front(), "JVInit(UNKNOWN)");
  // -402 is a read error for the odds.
  fake().readErrorCode = -402;
  // recordsServed counts every record the fake has served so far, so adding one makes the very
  // next read fail. That read error is reported and leaves the O2 file empty.
  fake().readErrorAt = fake().recordsServed + 1;
  FindStep("odds-download")->run(menu);
  EXPECT_EQ(host.messages, std::vector<std::string>{"JVReadエラー。 RC=-402"});
  EXPECT_EQ(test::FileBytes(dir / "O2THISWEEKN.dat"), "");
}

// Builds a week O2 record and a real-time copy that differ only in race number. The week file is
// named for race 11 and the real-time file for race 12, so each one shows which source its matrix
// came from.
TEST(MenuOddsSet, ButtonsSetTheFlagAndRebuildOnlyWhenTheFormIsClosed) {
  test::TempDataDir dir;
  ResetGlobals();
  ResetOddsMatrices();
  std::string o2 = MakeRecord("O2", '1', 2042, ' ');
  // Bytes 40 to 49 hold horses 01 and 02 and the odds field 000011, which the matrix line for that
  // pair shows as 1.1.
  o2.replace(40, 10, "0102000011");
  std::string o2rt = o2;
  o2rt.replace(25, 2, "12");  // race 12
  WriteFileBytes(dir / "O2THISWEEKN.dat", o2);
  WriteFileBytes(dir / "O2RIALTIME.dat", o2rt);
  const auto week = dir / "KAIME" / "202601030611UMARENODDS.dat";
  const auto realtime = dir / "KAIME" / "202601030612UMARENODDS.dat";
  test::RecordingHost host;
  MainMenu menu(host);

  // The week path leaves the flag at 0, writes the race 11 matrix and shows the MIZOLA8ODDSN form.
  menu.RunWeekOddsSet();
  EXPECT_EQ(RialtimeFlag(), 0);
  EXPECT_TRUE(FileExists(week));
  EXPECT_EQ(ReadLines(week)[PairLine(1, 2) - 1], "1.1");
  ASSERT_EQ(host.forms.size(), 1u);
  EXPECT_EQ(host.forms[0]->FormName(), "MIZOLA8ODDSN");
  EXPECT_EQ(host.status[2], "今週のオッズ処理終了");

  // Still open: only raised, nothing rebuilt.
  host.openForms.push_back("MIZOLA8ODDSN");
  menu.RunSokuhoOddsSet();
  EXPECT_EQ(RialtimeFlag(), 1);
  EXPECT_FALSE(FileExists(realtime));
  EXPECT_EQ(host.status[3], "速報オッズ処理終了");

  // Closed: the next press runs the step, from the real-time files.
  host.openForms.clear();
  // Once the form is closed, the step rebuilds from the RIALTIME file (race 12) and shows the form
  // a second time.
  FindStep("realtime-odds-set")->run(menu);
  EXPECT_TRUE(FileExists(realtime));
  EXPECT_EQ(host.forms.size(), 2u);
}

// The weekly road's first steps on the sample week, served by the stand-in.
TEST(DownloadSampleWeek, DownloadOddsDownloadAndOddsSet) {
  test::TempDataDir dir;
  ResetGlobals();
  ResetOddsMatrices();
  jv::SampleWeekInfo info;
  ASSERT_TRUE(jv::WriteSampleWeek(dir.Path(), jv::SampleOptions{}, &info));

  // Every record the stand-in serves, by type.
  std::map<std::string, std::vector<std::string>> served;
  // Collects the records of each spec folder's files in file-name order and groups them by their
  // two-character tag. The stored files are then compared against this in the order served.
  for (const char* spec : {jv::kSpecWeekly, jv::kSpecOdds}) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir / "JVDATA" / spec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
      for (auto& r : jv::SplitRecords(test::FileBytes(f))) served[r.substr(0, 2)].push_back(r);
  }
  std::size_t um = 0;
  // UM records of data kind 9 are not stored, as the menu test shows, so only the others are
  // counted.
  for (const auto& r : served["UM"]) um += r[2] != '9';

  MenuHost host;
  MainMenu menu(host);
  menu.StartUp();
  // Four steps but three dialogs: the two odds fetches and the weekly download each show one, and
  // odds-set shows none.
  for (const char* step : {"download", "odds-download", "trifecta-download", "odds-set"}) FindStep(step)->run(menu);
  EXPECT_EQ(host.modals, 3);  // the stand-in downloads for each fetch

  EXPECT_EQ(ReadRecords(dir / kWeekRaFile, 1272), served["RA"]);
  EXPECT_EQ(ReadRecords(dir / kWeekSeFile, 555), served["SE"]);
  EXPECT_EQ(ReadRecords(dir / kWeekUmFile, 1609).size(), um);
  EXPECT_EQ(ReadRecords(dir / kWeekKsFile, 4161).size(), served["KS"].size());
  EXPECT_EQ(ReadRecords(dir / kWeekHrFile, 719).size(), served["HR"].size());
  for (const char* t : {"O2", "O4", "O5", "O6"}) {
    std::string all;
    for (const auto& r : served[t]) all += r;
    EXPECT_EQ(test::FileBytes(dir / (std::string(t) + "THISWEEKN.dat")), all) << t;
  }

  // One matrix file per race and bet type; the first quinella entry of the
  // race's last O2 record sits at its line.
  ASSERT_FALSE(served["O2"].empty());
  for (const auto& rec : served["O2"]) {
    const std::string key = jv::RaceKey(rec);
    for (const char* tail : {"UMARENODDS.dat", "UMATANODDS.dat", "SANRENODDS.dat", "SANRENTANODDS.dat"})
      EXPECT_TRUE(FileExists(dir / "KAIME" / (key + tail))) << key << tail;
  }
  const std::string& last = served["O2"].back();
  // In the last O2 record, bytes 40 and 42 hold the two horse numbers and bytes 44 to 49 hold the
  // odds field, whose text must appear at the pair's line of a 361-line file.
  const int a = std::stoi(last.substr(40, 2)), b = std::stoi(last.substr(42, 2));
  auto lines = ReadLines(dir / "KAIME" / (jv::RaceKey(last) + "UMARENODDS.dat"));
  ASSERT_EQ(lines.size(), 361u);
  EXPECT_EQ(lines[PairLine(a, b) - 1], SingleText(OddsValue(last.substr(44, 6))));
  EXPECT_NE(lines[PairLine(a, b) - 1], "0");
  // No JV-Link error (the model is not installed here: its messages come).
  for (const auto& m : host.messages) {
    EXPECT_EQ(m.find("RC="), std::string::npos) << m;
    EXPECT_EQ(m.find("該当するデータがありません。"), std::string::npos) << m;
  }
}

}  // namespace
