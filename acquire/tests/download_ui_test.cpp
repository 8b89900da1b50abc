// The Qt windows of the download forms: they only show the core's dialog and
// forms; closing the progress dialog's window counts as cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "acquire/oddsdownload.h"
#include "acquire/progressdialog.h"
#include "acquire/tests/download_scriptedjvlink.h"
#include "acquire/ui/progressdialog.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"

using namespace m8;
using test::ScriptedJVLink;

namespace {

// QApplication is created once per process. argc and argv are static because Qt keeps referring to
// them for the application's lifetime. Each test calls App() before creating any widget.
QApplication& App() {
  static int argc = 1;
  static char arg0[] = "m8_acquire_download_ui_tests";
  static char* argv[] = {arg0, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// A single status of 1 repeats forever, so the download of 4 files never completes. The loop pumps
// events until the model's label is set, or for up to 5 seconds. The window must then show 1 of 4
// on both label and bar.
TEST(ProgressDialogWindow, ClosingTheWindowCancels) {
  App();
  test::RecordingHost host;
  ScriptedJVLink link;
  link.statuses = {1};  // never completes
  std::int16_t result = 0;
  auto model = std::make_shared<DownloadProgressDialog>(host, link, 4, result);
  std::unique_ptr<QWidget> w(ui::CreateForm(model, host));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "MZLF2THISWEEKN:ダウンロード 2024.8.12A");
  w->show();
  QElapsedTimer t;
  t.start();
  while (model->Label1().empty() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), "1 / 4");
  EXPECT_EQ(w->findChild<QProgressBar*>("ProgressBar1")->maximum(), 4);
  EXPECT_EQ(w->findChild<QProgressBar*>("ProgressBar1")->value(), 1);

  // Closing the window cancels: the result becomes -1 and JvLinkCancel is called exactly once.
  w->close();
  EXPECT_TRUE(model->Closed());
  EXPECT_EQ(result, -1);
  EXPECT_EQ(std::count(link.calls.begin(), link.calls.end(), "JvLinkCancel"), 1);
}

// Statuses 1, 2 and 3 reach the total of 3, so exec returns by itself. result starts at 9 so that
// reading 0 afterwards proves it was written, and no cancel is issued.
TEST(ProgressDialogWindow, ClosesItselfAtCompletion) {
  App();
  test::RecordingHost host;
  ScriptedJVLink link;
  link.statuses = {1, 2, 3};
  std::int16_t result = 9;
  auto model = std::make_shared<DownloadProgressDialog>(host, link, 3, result);
  std::unique_ptr<QWidget> w(ui::CreateForm(model, host));
  auto* dialog = qobject_cast<QDialog*>(w.get());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->exec(), QDialog::Accepted);  // the modal loop ends by itself
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::count(link.calls.begin(), link.calls.end(), "JvLinkCancel"), 0);
}

// Command1 is the cancel button. One click sets the result to -1 and closes the model, with no
// event loop running.
TEST(ProgressDialogWindow, CancelButton) {
  App();
  test::RecordingHost host;
  ScriptedJVLink link;
  link.statuses = {0};
  std::int16_t result = 0;
  auto model = std::make_shared<DownloadProgressDialog>(host, link, 2, result);
  std::unique_ptr<QWidget> w(ui::CreateForm(model, host));
  auto* cancel = w->findChild<QPushButton*>("Command1");
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->text(), "キャンセル");
  cancel->click();
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(model->Closed());
}

TEST(OddsDownloadWindow, ButtonsRunTheFetches) {
  App();
  test::TempDataDir dir;
  test::RecordingHost host;
  // The form takes ownership of the link, so a raw pointer is kept to script it. Its one delivered
  // O6 record is what Command3's fetch writes whole.
  auto l = std::make_unique<ScriptedJVLink>();
  auto* link = l.get();
  link->Deliver(test::MakeRecord("O6", '1', 83285));
  auto model = std::make_shared<OddsDownloadForm>(host, std::move(l));
  std::unique_ptr<QWidget> w(ui::CreateForm(model, host));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "今週のオッズ Ver.2024.8.12A");
  EXPECT_EQ(w->findChild<QPushButton*>("Command1")->text(), "設定ＯＤＤＳ");
  EXPECT_EQ(w->findChild<QPushButton*>("Command2")->text(), "今週のオッズ");
  w->findChild<QPushButton*>("Command3")->click();
  EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), "3連単オッズ取得完了");
  EXPECT_EQ(test::FileBytes(dir / "O6THISWEEKN.dat").size(), 83285u);
}

}  // namespace
