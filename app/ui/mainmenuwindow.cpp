/*
 * Builds the main menu window and routes each button to a MainMenu handler. The constructor lays
 * out a scrollable content widget of group boxes, the status boxes Text1–Text6, Label1 and the
 * picture. It then sets the tab order and ties the buttons to the step lock. Each click goes
 * through Run, which skips it while the core is busy, copies Option1 into the core, calls the
 * handler and copies the option back. The QtHost is created first and handed to the core; it later
 * fills the status boxes and Label1 through StatusBoxWidget and Label1.
 */
#include "app/ui/mainmenuwindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/picturebox.h"
#include "common/ui/formregistry.h"
#include "common/ui/stepwindow.h"
#include "common/ui/windowsetup.h"

namespace m8::ui {

namespace {

// Read-only, so a box shows only what the program sets.
QLineEdit* MakeStatusBox(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setMinimumWidth(200);
  return e;
}

QLabel* MakeLabel(const char* text, QWidget* parent) {
  auto* l = new QLabel(Q(text), parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

MainMenuWindow::MainMenuWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("MZLF1THISWEEKNQX");
  setWindowTitle(Q(kMainMenuCaption));
  // The host is made before the core because the core is built on a reference to it; being
  // declared first, it is also destroyed after the core.
  host_ = std::make_unique<QtHost>(*this);
  menu_ = std::make_unique<MainMenu>(*host_);

  // The menu keeps its arrangement at its natural size; on a smaller screen
  // the window can shrink below it and scrolls.
  auto* content = new QWidget;
  content->setObjectName("MenuContent");
  auto* root = new QVBoxLayout(content);

  // Three wide buttons across the top.
  auto* top = new QHBoxLayout;
  top->addWidget(AddButton("Command1", "設定", &MainMenu::ShowJVLinkSettings));
  top->addWidget(AddButton("Command14", "回収率・的中率の検証ブログ", &MainMenu::OpenVerifyBlog));
  top->addWidget(AddButton("Command16", "最新予想因子ウエイトへの更新サイト", &MainMenu::OpenSupportSite));
  root->addLayout(top);

  // Three columns of frames.
  auto* columns = new QHBoxLayout;
  auto* left = new QGroupBox(Q("今週の予想  (金曜12時以降）"), this);
  {
    auto* v = new QVBoxLayout(left);
    v->addWidget(AddButton("Command2", "①　　今週開催取得", &MainMenu::DownloadThisWeek));
    v->addWidget(AddButton("Command4", "②　構造・中止処理", &MainMenu::RunKouzouChusi));
    v->addWidget(AddButton("Command6", "③ 拡大構造体展開", &MainMenu::OpenKakudaiKouzou));
    auto* l = MakeLabel("今週の結果　(月曜14時以降）", left);
    l->setObjectName("LabelResults");
    v->addWidget(l);
    v->addStretch();
  }
  auto* middle = new QGroupBox(Q("随時  (予想支援の参考として使用）"), this);
  {
    auto* v = new QVBoxLayout(middle);
    v->addWidget(AddButton("Command11", "過去予想成績", &MainMenu::OpenKakoSeiseki));
    v->addWidget(AddButton("Command15", "万馬券リスト", &MainMenu::OpenTekichuList));
    v->addWidget(AddButton("Command5", "芝予想因子ウエイト", &MainMenu::OpenFactorTurf));
    v->addWidget(AddButton("Command9", "ダート予想因子ウエイト", &MainMenu::OpenFactorDirt));
    v->addWidget(AddButton("Command10", "障害予想因子ウエイト", &MainMenu::OpenFactorHurd));
    v->addStretch();
  }
  auto* right = new QGroupBox(Q("今週のオッズ （月曜14時以降）"), this);
  {
    auto* v = new QVBoxLayout(right);
    v->addWidget(AddButton("Command3", "今週オッズ取得", &MainMenu::OpenOddsDownload));
    text_[2] = MakeStatusBox("Text2", right);
    // Wide enough for the start-up reminder.
    text_[2]->setMinimumWidth(text_[2]->fontMetrics().horizontalAdvance(Q(kStartUpReminder)) + 16);
    v->addWidget(text_[2]);
    v->addWidget(AddButton("Command7", "オッズ処理", &MainMenu::RunWeekOddsSet));
    auto* l = MakeLabel("　注：オッズ情報が必要であれば行う", right);
    l->setObjectName("LabelOddsNote");
    v->addWidget(l);
    v->addStretch();
  }
  columns->addWidget(left, 1);
  columns->addWidget(middle, 1);
  columns->addWidget(right, 1);
  root->addLayout(columns);

  // The cancellation option, the prediction frame and the real-time frame.
  option1_ = new QRadioButton(Q(" 中止処理を選択。通常は何もしないでください。"), this);
  option1_->setObjectName("Option1");
  root->addWidget(option1_);

  auto* middleRow = new QHBoxLayout;
  auto* yoso = new QGroupBox(Q("予想"), this);
  {
    auto* v = new QVBoxLayout(yoso);
    v->addWidget(AddButton("Command8", "⑥　***　予想・結果　***", &MainMenu::OpenYosoKekka));
    v->addStretch();
  }
  auto* sokuho = new QGroupBox(Q("速報　（予想・結果表示後使用）"), this);
  {
    auto* v = new QVBoxLayout(sokuho);
    v->addWidget(AddButton("Command12", "Ⅰ　速報情報(一括）", &MainMenu::OpenSokuhoPanel));
    text_[3] = MakeStatusBox("Text3", sokuho);
    v->addWidget(text_[3]);
    v->addWidget(AddButton("Command13", "Ⅳ　速報処理(一括）", &MainMenu::RunSokuhoOddsSet));
  }
  middleRow->addWidget(yoso, 1);
  middleRow->addWidget(sokuho, 2);
  root->addLayout(middleRow);

  // Status boxes: Text1 and Text4 on the left, Text5 and Text6 on the right.
  auto* status = new QGridLayout;
  // Only indices 1–6 of text_ are filled, so a StatusBox value indexes the array directly and
  // text_[0] stays null.
  text_[1] = MakeStatusBox("Text1", this);
  text_[4] = MakeStatusBox("Text4", this);
  text_[5] = MakeStatusBox("Text5", this);
  text_[6] = MakeStatusBox("Text6", this);
  status->addWidget(text_[1], 0, 0);
  status->addWidget(text_[5], 0, 1);
  status->addWidget(text_[4], 1, 0);
  status->addWidget(text_[6], 1, 1);
  root->addLayout(status);

  // Label1 at the bottom left, the picture at the bottom right.
  auto* bottom = new QHBoxLayout;
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  label1_->setWordWrap(true);
  label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label1_->setMargin(4);
  // Without auto-fill the palette's window color would not be painted, and the background colors
  // that QtHost sets would not show.
  label1_->setAutoFillBackground(true);
  label1_->setMinimumHeight(110);
  {
    QPalette p = label1_->palette();
    // The label starts in the not-installed color; QtHost replaces the text and the color later.
    p.setColor(QPalette::Window, QColor(kLabelNotInstalled.r, kLabelNotInstalled.g, kLabelNotInstalled.b));
    p.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(p);
  }
  picture1_ = new PictureBox(this);
  picture1_->setObjectName("Picture1");
  // A click on the picture asks the core to end the program.
  connect(picture1_, &PictureBox::clicked, this, [this] { menu_->QuitProgram(); });
  bottom->addWidget(label1_, 1);
  bottom->addWidget(picture1_, 0, Qt::AlignBottom);
  root->addLayout(bottom);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("MenuScroll");
  // Resizable, so the content grows with a larger window; below its size hint, the area scrolls.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  // Tab order: the buttons in their order, the option after the odds frame.
  QList<QWidget*> chain;
  // buttons_ is in the order AddButton was called, so the tab order follows the build order above,
  // with the option placed right after Command7.
  for (auto* b : buttons_) {
    chain.append(b);
    if (b->objectName() == QLatin1String("Command7")) chain.append(option1_);
  }
  // Each widget is chained to the one before it.
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

  PrepareControls(this);
  // Every step button and the option wait while any step of the program
  // runs; closing the menu waits for a step of its own buttons.
  QList<QAbstractButton*> stepButtons(buttons_.begin(), buttons_.end());
  stepButtons.append(option1_);
  FollowStepLock(this, menu_.get(), stepButtons);

  // The first size comes from NaturalSize, which can fall below the content's hint on a small
  // screen.
  resize(NaturalSize());
  setWindowIcon(ProgramIcon());
}

QSize MainMenuWindow::NaturalSize() const {
  // The content's hint, raised to at least 900 × 640.
  QSize natural = scroll_->widget()->sizeHint().expandedTo(QSize(900, 640));
  // Before the window is shown it may have no screen, so the primary screen serves instead; with
  // neither, the size stays unbounded.
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    // Room for the title bar and the frame.
    const QRect free = screen->availableGeometry().adjusted(0, 0, -16, -40);
    // Example: an available area of 1366 × 728 becomes 1350 × 688, so a 1000 × 700 hint gives 1000
    // × 688.
    natural = natural.boundedTo(free.size());
  }
  return natural;
}

QIcon MainMenuWindow::ProgramIcon() {
  QIcon icon;
  // Six square sizes from 16 to 256 pixels; Render draws the name only on the 128 and 256 ones.
  for (int side : {16, 32, 48, 64, 128, 256}) icon.addPixmap(PictureBox::Render(QSize(side, side)));
  return icon;
}

MainMenuWindow::~MainMenuWindow() = default;

QPushButton* MainMenuWindow::AddButton(const char* name, const char* caption, void (MainMenu::*handler)()) {
  auto* b = new QPushButton(Q(caption), this);
  b->setObjectName(name);
  b->setMinimumHeight(32);
  // The handler pointer is captured by value, so each button keeps its own.
  connect(b, &QPushButton::clicked, this, [this, handler] { Run(handler); });
  // Collected for the tab order and the step lock set up at the end of the constructor.
  buttons_.append(b);
  return b;
}

void MainMenuWindow::RunStartUp() { menu_->StartUp(); }

QLineEdit* MainMenuWindow::StatusBoxWidget(StatusBox box) const {
  int i = static_cast<int>(box);
  // Any value outside 1–6 gives null, so callers must check the result.
  return (i >= 1 && i <= 6) ? text_[i] : nullptr;
}

void MainMenuWindow::Run(void (MainMenu::*handler)()) {
  // The handler takes the step lock; the buttons follow it.
  if (menu_->Busy()) return;
  // The core reads the option during the handler, and the handler may change it;
  // SyncOption1FromCore carries that change back.
  menu_->option1 = option1_->isChecked();
  (menu_.get()->*handler)();
  SyncOption1FromCore();
}

void MainMenuWindow::SyncOption1FromCore() {
  // Nothing to do when the widget and the core already agree.
  if (option1_->isChecked() == menu_->option1) return;
  // A lone option button cannot be cleared while it is auto-exclusive.
  option1_->setAutoExclusive(false);
  option1_->setChecked(menu_->option1);
  // Restored so that a user's click still behaves as a radio button's.
  option1_->setAutoExclusive(true);
}

}  // namespace m8::ui
