/*
 * Tests of the desktop main menu window, all run inside one QApplication that App() builds on
 * first use. Each test makes a temporary data folder and a MainMenuWindow, and sets the window
 * host's messageHook (and, where needed, urlHook) so messages and web addresses are collected in
 * vectors instead of shown. The tests check the window's captions, frames, layout and start-up
 * texts; what the buttons run and which buttons are off during a step; how the host opens
 * single-instance and modal forms; the factor viewers; and the JV-Data folder chooser. Two test
 * forms are registered while the program starts, before any test runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>

#include "app/ui/japanesedates.h"
#include "app/ui/mainmenuwindow.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/settings.h"
#include "common/testing/testsupport.h"
#include "common/ui/formregistry.h"
#include "jvlink/standin.h"
#include "sample/samplemodel.h"

using namespace m8;
using m8::ui::MainMenuWindow;

namespace {

// The statics are set up once, in order: the comma expression runs UseJapaneseDates before the
// QApplication is built, and argc and argv are static because QApplication keeps using them for as
// long as it lives.
QApplication& App() {
  static int argc = 1;
  static char name[] = "m8_app_ui_tests";
  static char* argv[] = {name, nullptr};
  // As the desktop program starts: dates in Japanese.
  static const bool dates = (ui::UseJapaneseDates(), true);
  // Never destroyed: a QApplication must not be torn down by exit handlers.
  static QApplication* app = dates ? new QApplication(argc, argv) : nullptr;
  return *app;
}

// Converts to a UTF-8 std::string, so EXPECT_EQ can compare against the Japanese literals and
// prints readable text when a check fails.
std::string S(const QString& q) { return q.toStdString(); }

// A missing button is reported as a non-fatal failure and nullptr is returned; only the caption
// loop checks for null, and the other tests click the result straight away.
QPushButton* Button(MainMenuWindow& w, const char* name) {
  auto* b = w.findChild<QPushButton*>(name);
  EXPECT_NE(b, nullptr) << name;
  return b;
}

// Makes a one-byte OPTION1N/KYOSOBA.dat dated now; with it, start-up shows no message and Label1
// turns green, while without it (second test) there is one message and the label stays pink.
void InstallModel(const test::TempDataDir& dir) {
  std::filesystem::create_directories(dir / "OPTION1N");
  WriteFileBytes(dir / "OPTION1N/KYOSOBA.dat", "x");
  SetFileModified(dir / "OPTION1N/KYOSOBA.dat", NowLocal());
}

// A ModalForm whose name each test chooses; runsWithoutWindow counts the fallback runs, so
// ShowModal can be seen to pick the registered dialog or the form's own logic.
class TestForm : public ModalForm {
 public:
  explicit TestForm(std::string name) : name_(std::move(name)) {}
  std::string FormName() const override { return name_; }
  void RunWithoutWindow() override { ++runsWithoutWindow; }
  int runsWithoutWindow = 0;

 private:
  std::string name_;
};

// Runs while the program starts, before any test. M8TESTFORM builds a plain widget. M8TESTDIALOG
// builds a dialog that accepts itself on the first turn of its event loop, so ShowModal returns
// with no user action; the timer is tied to the dialog, so it is dropped if the dialog is deleted
// first.
const bool registered = [] {
  ui::RegisterForm("M8TESTFORM", [](std::shared_ptr<FormModel>, UiHost&) -> QWidget* { return new QWidget; });
  ui::RegisterForm("M8TESTDIALOG", [](std::shared_ptr<FormModel>, UiHost&) -> QWidget* {
    auto* d = new QDialog;
    QTimer::singleShot(0, d, &QDialog::accept);
    return d;
  });
  return true;
}();

}  // namespace

TEST(MainMenuWindow, ArrangementCaptionsAndScreenshot) {
  App();
  test::TempDataDir dir;
  InstallModel(dir);
  MainMenuWindow w;
  std::vector<std::string> messages;
  w.Host().messageHook = [&](const std::string& m) { messages.push_back(m); };
  w.RunStartUp();
  w.show();
  QApplication::processEvents();

  // The expected title holds full-width spaces and is compared byte for byte.
  EXPECT_EQ(S(w.windowTitle()), "MIZOLA8QX グラフ　今週予想    Ver.2025.8.31 (2014.1.1-2025.1130　BASE)");
  const std::pair<const char*, const char*> buttons[] = {
      {"Command1", "設定"},
      {"Command14", "回収率・的中率の検証ブログ"},
      {"Command16", "最新予想因子ウエイトへの更新サイト"},
      {"Command2", "①　　今週開催取得"},
      {"Command4", "②　構造・中止処理"},
      {"Command6", "③ 拡大構造体展開"},
      {"Command3", "今週オッズ取得"},
      {"Command7", "オッズ処理"},
      {"Command8", "⑥　***　予想・結果　***"},
      {"Command5", "芝予想因子ウエイト"},
      {"Command9", "ダート予想因子ウエイト"},
      {"Command10", "障害予想因子ウエイト"},
      {"Command11", "過去予想成績"},
      {"Command15", "万馬券リスト"},
      {"Command12", "Ⅰ　速報情報(一括）"},
      {"Command13", "Ⅳ　速報処理(一括）"},
  };
  // Buttons that Button() did not find are already reported, so only the found ones have their
  // captions compared.
  for (const auto& [name, caption] : buttons) {
    auto* b = Button(w, name);
    if (b) {
      EXPECT_EQ(S(b->text()), caption) << name;
    }
  }

  std::vector<std::string> frames;
  // The list follows the order findChildren returns the group boxes, so creating the frames in
  // another order fails this check even when the titles are right.
  for (auto* g : w.findChildren<QGroupBox*>()) frames.push_back(S(g->title()));
  const std::vector<std::string> wantFrames = {"今週の予想  (金曜12時以降）", "随時  (予想支援の参考として使用）",
                                               "今週のオッズ （月曜14時以降）", "予想", "速報　（予想・結果表示後使用）"};
  EXPECT_EQ(frames, wantFrames);
  // ① ② ③ sit in the left frame, the odds buttons and Text2 in the right one.
  auto frameOf = [&](const char* name) { return S(qobject_cast<QGroupBox*>(w.findChild<QWidget*>(name)->parentWidget())->title()); };
  EXPECT_EQ(frameOf("Command4"), wantFrames[0]);
  EXPECT_EQ(frameOf("Command15"), wantFrames[1]);
  EXPECT_EQ(frameOf("Text2"), wantFrames[2]);
  EXPECT_EQ(frameOf("Command8"), wantFrames[3]);
  EXPECT_EQ(frameOf("Text3"), wantFrames[4]);
  EXPECT_EQ(S(w.findChild<QLabel*>("LabelResults")->text()), "今週の結果　(月曜14時以降）");
  EXPECT_EQ(S(w.findChild<QLabel*>("LabelOddsNote")->text()), "　注：オッズ情報が必要であれば行う");
  EXPECT_EQ(S(w.Option1()->text()), " 中止処理を選択。通常は何もしないでください。");
  // Text1 to Text6 must all exist as line edits.
  for (int i = 1; i <= 6; ++i) EXPECT_NE(w.findChild<QLineEdit*>(QString("Text%1").arg(i)), nullptr) << i;

  // StartUp's texts and colour.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(S(w.StatusBoxWidget(StatusBox::Text2)->text()), "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。");
  EXPECT_TRUE(w.Label1()->text().startsWith(QString::fromUtf8("予想因子ウエイトは展開されています。作成日は ")));
  // Green here, with the model installed; the second test checks the pink start-up colour when the
  // model is missing.
  EXPECT_EQ(w.Label1()->palette().color(QPalette::Window), QColor(128, 255, 128));
  EXPECT_TRUE(w.Label1()->wordWrap());

  // Label1 at the bottom left, the picture at the bottom right.
  auto* pic = w.findChild<QWidget*>("Picture1");
  ASSERT_NE(pic, nullptr);
  // Only relative positions are checked, so the layout can move a few pixels without failing.
  EXPECT_GT(pic->geometry().left(), w.Label1()->geometry().left());
  EXPECT_GT(w.Label1()->geometry().top(), w.StatusBoxWidget(StatusBox::Text4)->geometry().top());

  // The screenshot goes under the build folder; the size check only guards against an almost empty
  // file.
  const std::filesystem::path shots = std::filesystem::path(M8_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  const auto png = shots / "mainmenu.png";
  EXPECT_TRUE(w.grab().save(QString::fromStdString(png.string()), "PNG"));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// No model here. The message hook also records whether ① and ⑥ were off at the moment of each
// message; the flag is overwritten each time, so at the end it describes the third message, from
// ③.
TEST(MainMenuWindow, ButtonsRunTheirHandlersWithStepButtonsDisabled) {
  App();
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  MainMenuWindow w;
  std::vector<std::string> messages;
  bool disabledDuringStep = false;
  w.Host().messageHook = [&](const std::string& m) {
    messages.push_back(m);
    disabledDuringStep = !Button(w, "Command2")->isEnabled() && !Button(w, "Command8")->isEnabled();
  };
  w.RunStartUp();  // no model: one message, label stays pink
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(w.Label1()->palette().color(QPalette::Window), QColor(255, 128, 255));
  w.show();

  // Command7 finishes, writes its end text to Text2 and leaves its own button enabled again.
  Button(w, "Command7")->click();
  EXPECT_EQ(S(w.StatusBoxWidget(StatusBox::Text2)->text()), "今週のオッズ処理終了");
  EXPECT_TRUE(Button(w, "Command7")->isEnabled());

  // ⑥ clears the option.
  w.Option1()->click();
  EXPECT_TRUE(w.Option1()->isChecked());
  // After ⑥ the option is unchecked even though it was checked before the click.
  Button(w, "Command8")->click();
  EXPECT_EQ(S(w.StatusBoxWidget(StatusBox::Text5)->text()), "予想･結果終了");
  EXPECT_FALSE(w.Option1()->isChecked());

  // ② reads the option into ZansaFlag; its structure step asks for the
  // missing model.
  w.Option1()->click();
  // With the option checked, ② leaves ZansaFlag at 0, keeps the option checked and adds the
  // missing-model message.
  Button(w, "Command4")->click();
  EXPECT_EQ(Menu().ZansaFlag, 0);
  EXPECT_TRUE(w.Option1()->isChecked());
  ASSERT_EQ(messages.size(), 2u);
  // Dropping that message brings the count back to one, so the next check sees exactly one more
  // message, from the web button.
  messages.pop_back();

  // Web buttons: nothing set, so a message and no address handed out.
  std::vector<std::string> urls;
  w.Host().urlHook = [&](const std::string& u) { urls.push_back(u); };
  Button(w, "Command16")->click();
  EXPECT_TRUE(urls.empty());
  ASSERT_EQ(messages.size(), 2u);
  // The address is written between two clicks, and the second click hands it out, so the setting
  // is read at click time.
  WriteFileBytes(dir / "mizola8.ini", "SupportSiteAddress=https://support.example.com/new\r\n");
  Button(w, "Command16")->click();
  EXPECT_EQ(urls, std::vector<std::string>{"https://support.example.com/new"});

  // ③ without the model: its message comes while the step buttons are off,
  // then the program ends.
  Button(w, "Command6")->click();
  // ③'s missing-model message is the third; the program then asks to quit and the window is
  // hidden.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(disabledDuringStep);
  EXPECT_TRUE(w.Host().QuitRequested());
  EXPECT_FALSE(w.isVisible());
  // Resets the shared globals, which these clicks changed, before the next test.
  ResetGlobals();
}

TEST(MainMenuWindow, SingleInstanceFormsAndModalForms) {
  App();
  test::TempDataDir dir;
  MainMenuWindow w;
  auto& host = w.Host();
  EXPECT_FALSE(host.RaiseIfOpen("M8TESTFORM"));
  host.ShowForm(std::make_shared<TestForm>("M8TESTFORM"));
  EXPECT_TRUE(host.RaiseIfOpen("M8TESTFORM"));
  // OpenForm returns the open window, which is then closed; processEvents lets the close finish
  // before RaiseIfOpen is asked again.
  QWidget* open = host.OpenForm("M8TESTFORM");
  ASSERT_NE(open, nullptr);
  open->close();  // deletes itself
  QApplication::processEvents();
  EXPECT_FALSE(host.RaiseIfOpen("M8TESTFORM"));

  // A form without a window in this program shows nothing.
  host.ShowForm(std::make_shared<TestForm>("NOWINDOWQX"));
  EXPECT_FALSE(host.RaiseIfOpen("NOWINDOWQX"));

  // Modal: with a registered dialog it runs the dialog, without one the
  // form's own logic runs to its end.
  auto withWindow = std::make_shared<TestForm>("M8TESTDIALOG");
  // The self-accepting dialog runs, so the fallback count stays 0; the unregistered name runs the
  // fallback exactly once.
  host.ShowModal(withWindow);
  EXPECT_EQ(withWindow->runsWithoutWindow, 0);
  auto without = std::make_shared<TestForm>("NOWINDOWMODAL");
  host.ShowModal(without);
  EXPECT_EQ(without->runsWithoutWindow, 1);
}

TEST(MainMenuWindow, ViewerButtonsOpenOneWindowEach) {
  App();
  test::TempDataDir dir;
  MainMenuWindow w;
  std::vector<std::string> messages;
  w.Host().messageHook = [&](const std::string& m) { messages.push_back(m); };
  w.show();
  auto windowsNamed = [](const char* name) {
    int n = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == name && t->isVisible()) ++n;
    return n;
  };

  // No model: one message, nothing opens, the menu stays.
  Button(w, "Command10")->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("QA1ShogTotalData201901N2025.dat"), std::string::npos) << messages[0];
  EXPECT_EQ(windowsNamed("FactorHURDQW"), 0);
  EXPECT_FALSE(w.Host().QuitRequested());
  EXPECT_TRUE(w.isVisible());

  // With a sample model each viewer button is clicked twice; the second click must bring the open
  // window forward, so one visible window per form and no new messages.
  ASSERT_TRUE(ex::WriteSampleModel(dir.Path()));
  const std::pair<const char*, const char*> buttons[] = {
      {"Command5", "FactorTURFQW"}, {"Command9", "FactorDIRTQW"}, {"Command10", "FactorHURDQW"}};
  for (const auto& [button, form] : buttons) {
    Button(w, button)->click();
    Button(w, button)->click();  // brought forward, not opened again
    QApplication::processEvents();
    EXPECT_EQ(windowsNamed(form), 1) << form;
  }
  EXPECT_EQ(messages.size(), 1u);
  // Only the chosen page's button looks chosen: the keyboard focus is on it,
  // on opening and after another page is picked.
  for (const auto& [button, form] : buttons) {
    SCOPED_TRACE(form);
    QWidget* v = w.Host().OpenForm(form);
    ASSERT_NE(v, nullptr);
    v->activateWindow();
    QApplication::setActiveWindow(v);
    QApplication::processEvents();
    auto pageButtons = v->findChildren<QAbstractButton*>(QRegularExpression("^SSTab1Tab\\d+$"));
    ASSERT_GT(pageButtons.size(), 2);
    auto expectFocusOnChosen = [&] {
      for (QAbstractButton* b : pageButtons)
        EXPECT_EQ(b->hasFocus(), b->isChecked()) << S(b->objectName()) << " " << S(b->text());
    };
    expectFocusOnChosen();
    // Picks page button 2 unless it is already chosen, then button 3, so the click always changes
    // the page.
    QAbstractButton* other = pageButtons[pageButtons[2]->isChecked() ? 3 : 2];
    other->click();
    QApplication::processEvents();
    EXPECT_TRUE(other->isChecked());
    expectFocusOnChosen();
  }
  // Closes the viewers so they do not stay open in later tests.
  for (const auto& [button, form] : buttons) {
    if (QWidget* v = w.Host().OpenForm(form)) v->close();
  }
  QApplication::processEvents();
}

// The JV-Data folder chooser: Qt's folder dialog with Japanese dates; a
// folder inside the data folder is saved relative to it, any other as it is.
TEST(MainMenuWindow, JvDataFolderChooserWritesFoldersOfTheDataFolderRelative) {
  App();
  test::TempDataDir dir;
  test::TempDataDir outside;  // a folder elsewhere
  // The data path is the temporary folder, so a folder under it is saved relative to it and the
  // other temporary folder is saved whole.
  SetDataPath(dir.Path());
  std::filesystem::create_directories(dir / "JVDATA" / "week2");
  ASSERT_TRUE(WriteFileBytes(dir / "JVDATA" / "week2" / "dated.txt", "x"));
  struct Case {
    std::filesystem::path choose;
    std::string saved;
  };
  const Case cases[] = {
      {dir / "JVDATA" / "week2", (std::filesystem::path("JVDATA") / "week2").string()},
      {outside.Path(), outside.Path().string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choose.string());
    std::string dateText;
    // The zero timer fires once JvLinkSettings has the folder dialog running modally, so it finds
    // the dialog as the active modal widget and answers it.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (c.choose.filename() == "week2") {
        // The date column of a file, once the dialog's model has read it.
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, false);
        dialog->setDirectory(QString::fromStdString(c.choose.string()));
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QString file = QString::fromStdString((c.choose / "dated.txt").string());
        QElapsedTimer t;
        t.start();
        // QFileSystemModel fills in the background, so the date column (column 3) is polled for up
        // to five seconds before it is read.
        while (t.elapsed() < 5000 && model->data(model->index(file, 3)).toString().isEmpty())
          QApplication::processEvents(QEventLoop::AllEvents, 50);
        dateText = S(model->data(model->index(file, 3)).toString());
      }
      dialog->setDirectory(QString::fromStdString(c.choose.string()));
      dialog->selectFile(QString::fromStdString(c.choose.string()));
      static_cast<QDialog*>(dialog)->accept();
    });
    jv::StandInJVLink jv;
    jv.JVInit("x");
    // JvLinkSettings returns 0 after the accepted choice; the saved setting and JvDataFolder then
    // show the relative and the whole form.
    EXPECT_EQ(jv.JvLinkSettings(), 0);
    EXPECT_EQ(Setting("JvDataFolder", ""), c.saved);
    EXPECT_EQ(jv::JvDataFolder(), c.choose);
    if (c.choose.filename() == "week2") {
      // rfind from 0 checks that the date text starts with today's yyyy/MM/dd, since dated.txt was
      // written just now.
      EXPECT_EQ(dateText.rfind(S(QDate::currentDate().toString("yyyy/MM/dd")), 0), 0u) << dateText;
    }
  }
}
