/*
 * Builds the YosoKekka window through the form registry from a form whose List1 holds two CP932
 * entries. It checks the window's caption and list texts, then saves a screenshot under the build
 * folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <filesystem>

#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "prediction/yosokekka.h"

using namespace m8;

namespace {
QApplication& App() {
  // argc and argv are static because QApplication keeps references to them for its whole life.
  static int argc = 1;
  static char name[] = "m8_prediction_ui_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication must not be torn down by exit handlers.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
}  // namespace

TEST(YosoKekkaWindow, ShowsTheRaceListUnderItsCaption) {
  // A QApplication must exist before any widget is made.
  App();
  test::RecordingHost host;
  auto form = std::make_shared<YosoKekkaForm>();
  form->state.List1 = {ToCp932("2026/12/19 中山 1R 202612190601"), ToCp932("2026/12/19 中山 2R 202612190602")};
  QWidget* w = ui::CreateForm(form, host);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "予想・結果  Ver.2024.8.12A");
  auto* list = w->findChild<QListWidget*>("List1");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text().toStdString(), "2026/12/19 中山 2R 202612190602");
  w->show();
  const auto dir = std::filesystem::path(M8_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(w->grab().save(QString::fromStdString((dir / "yosokekka.png").string())));
  w->close();
}
