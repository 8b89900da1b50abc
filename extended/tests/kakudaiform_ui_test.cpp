/*
 * Builds the Qt window for KakudaiForm through the form registry on a temporary folder with an
 * empty horse list. It checks the captions and that the three buttons run the previous-day fix,
 * the calculation and the close on the model.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "extended/kakudaiform.h"

namespace m8::ex {
namespace {

// One QApplication for the whole test binary, created on first call and never deleted. argc and
// argv are static because QApplication keeps referring to them for its lifetime.
QApplication& App() {
  static int argc = 1;
  static char name[] = "m8_extended_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::string S(const QString& q) { return q.toStdString(); }

TEST(KakudaiWindow, ShowsTheFormsCaptionsAndRunsItsButtons) {
  App();
  test::TempDataDir dir;
  WriteFileBytes(DataFile("KETTONUMTHISWEEKN.dat"), "");
  test::RecordingHost host;
  auto model = std::make_shared<KakudaiForm>();
  QWidget* w = m8::ui::CreateForm(model, host);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(S(w->windowTitle()), "拡大構造体展開　Ver.2025.8.31HT");
  auto* c3 = w->findChild<QPushButton*>("Command3");
  auto* c1 = w->findChild<QPushButton*>("Command1");
  auto* c2 = w->findChild<QPushButton*>("Command2");
  ASSERT_TRUE(c1 && c2 && c3);
  EXPECT_EQ(S(c3->text()), "④　　　　　　　前日固定");
  EXPECT_EQ(S(c1->text()), "⑤　計算(約１0分）");
  EXPECT_EQ(S(c2->text()), "拡大構造体処理終了");
  EXPECT_EQ(S(w->findChild<QLabel*>("Label4")->text()),
            "拡大構造体にレース・騎手・繁殖馬・過去走の上がり･ペース･走破速度を組み込む");

  c3->click();
  EXPECT_EQ(S(w->findChild<QPlainTextEdit*>("Text1")->toPlainText()), "前日固定終了");
  c1->click();
  EXPECT_EQ(S(w->findChild<QPlainTextEdit*>("Text3")->toPlainText()), "計算終了");
  // The calculate button is enabled again once its step has ended.
  EXPECT_TRUE(c1->isEnabled());

  w->show();
  c2->click();
  EXPECT_TRUE(model->closed);
  // Handles pending events, such as the close, before the test ends.
  App().processEvents();
}

}  // namespace
}  // namespace m8::ex
