// The Qt windows of the structure, cancellation and real-time forms show
// their models and hand their buttons to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "acquire/chusi.h"
#include "acquire/kouzoutai.h"
#include "acquire/realtime_odds.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "jvlink/fakejvlink.h"

using namespace m8;

namespace {
// One QApplication for the whole test binary, built on the first call and kept in function
// statics, because widgets need an application object; argc and argv are static since QApplication
// keeps referring to them.
QApplication& App() {
  static int argc = 1;
  static char name[] = "structure_ui_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}
// Reads the child that every structure window names Text1, which these windows build as a
// QPlainTextEdit.
QString Text1(QWidget* w) { return w->findChild<QPlainTextEdit*>("Text1")->toPlainText(); }
}  // namespace

// The model is loaded against the host before its window is built, so the window shows the text
// Load left; the click on Command1 must reach the model and close it.
TEST(StructureWindows, KouzoutaiShowsItsEndTextAndClosesOnItsButton) {
  App();
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  test::RecordingHost host;
  auto model = std::make_shared<KouzoutaiForm>();
  model->Load(host);
  QWidget* w = ui::CreateForm(model, host);
  ASSERT_NE(w, nullptr);
  w->show();
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Ver.2024.8.12A　構造体"));
  EXPECT_EQ(Text1(w), QString::fromUtf8("中止処理を選択した場合、中止処理終了が出ますので暫くお待ち下さい。"));
  w->findChild<QPushButton*>("Command1")->click();
  EXPECT_TRUE(model->Closed());
  QApplication::processEvents();
}

// Buttons are clicked as odds, settings, results; the panel's box shows each operation's end text
// through the model's text hook, and the results button leaves one form with the host, which the
// registry can build.
TEST(StructureWindows, PanelButtonsRunTheirOperations) {
  App();
  test::TempDataDir dir;
  test::RecordingHost host;
  jv::FakeJVLinkScope scope;
  auto panel = std::make_shared<SokuhoPanel>();
  QWidget* w = ui::CreateForm(panel, host);
  ASSERT_NE(w, nullptr);
  w->findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(Text1(w), QString::fromUtf8("速報オッズ取得完了"));
  w->findChild<QPushButton*>("Command3")->click();
  EXPECT_EQ(scope.fake().CountCalls("JvLinkSettings"), 1);
  w->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(Text1(w), QString::fromUtf8("速報払戻等取得及び処理完了"));
  ASSERT_EQ(host.forms.size(), 1u);
  QWidget* results = ui::CreateForm(host.forms[0], host);
  ASSERT_NE(results, nullptr);
  // The windows are deleted directly; this fires destroyed, which clears the panel's hook while
  // the model lives on in the lambdas' copies and the test.
  delete results;
  delete w;

  // The cancellation window is built from a fresh ChusiForm with no Load call, its caption taken
  // from the model.
  auto chusi = std::make_shared<ChusiForm>();
  QWidget* c = ui::CreateForm(chusi, host);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->windowTitle(), QString::fromUtf8("中止処理 Ver.2024.6.29Z"));
  delete c;
}
