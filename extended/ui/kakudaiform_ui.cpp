// The window of the extended-record form MIZOLA8EXPDTHISWEEKNQX: draws the
// form model and passes the clicks of ④, ⑤ and the close button to it.
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "common/ui/formregistry.h"
#include "common/ui/serveddrawing.h"
#include "common/ui/stepwindow.h"
#include "extended/kakudaiform.h"

namespace m8::ex::ui {

namespace {

using m8::ui::Q;

class KakudaiWindow : public QWidget {
 public:
  KakudaiWindow(std::shared_ptr<KakudaiForm> model, UiHost& host) : model_(std::move(model)), host_(host) {
    // The window deletes itself when closed. Its destructor then clears the model's change hook,
    // so the model cannot call into a freed window.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(kKakudaiFormName);
    setWindowTitle(Q(kakudai_text::kCaption));

    command3_ = new QPushButton(Q(kakudai_text::kCommand3), this);
    command3_->setObjectName("Command3");
    auto* label2 = new QLabel(Q(kakudai_text::kLabel2), this);
    label2->setObjectName("Label2");
    label2->setWordWrap(true);
    bar1_ = MakeBar("ProgressBar1");
    text1_ = MakeText("Text1");

    command1_ = new QPushButton(Q(kakudai_text::kCommand1), this);
    command1_->setObjectName("Command1");
    auto* label4 = new QLabel(Q(kakudai_text::kLabel4), this);
    label4->setObjectName("Label4");
    label4->setWordWrap(true);
    bar3_ = MakeBar("ProgressBar3");
    bar4_ = MakeBar("ProgressBar4");
    text3_ = MakeText("Text3");

    command2_ = new QPushButton(Q(kakudai_text::kCommand2), this);
    command2_->setObjectName("Command2");

    // Rows 0 to 2 hold step ④: its button, label, bar and text. Rows 3 to 6 hold step ⑤ with two
    // bars. The close button spans the last row.
    auto* grid = new QGridLayout(this);
    grid->addWidget(command3_, 0, 0);
    grid->addWidget(label2, 0, 1);
    grid->addWidget(bar1_, 1, 0, 1, 2);
    grid->addWidget(text1_, 2, 0, 1, 2);
    grid->addWidget(command1_, 3, 0);
    grid->addWidget(label4, 3, 1);
    grid->addWidget(bar3_, 4, 0, 1, 2);
    grid->addWidget(bar4_, 5, 0, 1, 2);
    grid->addWidget(text3_, 6, 0, 1, 2);
    grid->addWidget(command2_, 7, 0, 1, 2);
    // Column 1 takes the spare width, so the word-wrapped labels widen with the window.
    grid->setColumnStretch(1, 1);
    resize(640, 480);

    // The steps take the program's step lock; the buttons follow it, and
    // closing the window while ④ or ⑤ runs waits for the step's end.
    connect(command3_, &QPushButton::clicked, this, [this] {
      // The step returns when it ends; Refresh then draws its final bars and texts.
      model_->RunZenjitsuKotei(host_);
      Refresh();
    });
    connect(command1_, &QPushButton::clicked, this, [this] {
      model_->RunKakudaiKeisan(host_);
      Refresh();
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
      // A click while a step runs does nothing; the model is told to close only when no step runs.
      if (KakudaiForm::StepRunning()) return;
      model_->CloseKakudaiForm();
      close();
    });

    m8::ui::FollowStepLock(this, model_.get(), {command1_, command2_, command3_});
    // Drawn once per serve of the event loop, not at every move of a bar.
    model_->onChange = m8::ui::DrawServed(this, [this] { Refresh(); })->ChangeHook();
    Refresh();
  }

  ~KakudaiWindow() override { model_->onChange = nullptr; }

 private:
  QProgressBar* MakeBar(const char* name) {
    auto* bar = new QProgressBar(this);
    bar->setObjectName(name);
    // The percentage, so that an idle bar reads 0%.
    bar->setTextVisible(true);
    bar->setFormat(QStringLiteral("%p%"));
    return bar;
  }
  QPlainTextEdit* MakeText(const char* name) {
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(name);
    text->setReadOnly(true);
    return text;
  }
  // The range is set first because QProgressBar ignores a value outside its current range.
  static void SetBar(QProgressBar* bar, const ProgressBar& b) {
    bar->setRange(b.minimum, b.maximum);
    bar->setValue(b.value);
  }
  static void SetText(QPlainTextEdit* edit, const std::string& text) {
    QString q = Q(text);
    // The text is replaced only when it differs, because setPlainText resets the cursor, scroll
    // position and undo history.
    if (edit->toPlainText() != q) edit->setPlainText(q);
  }

  void Refresh() {
    SetBar(bar1_, model_->progressBar1);
    SetBar(bar3_, model_->progressBar3);
    SetBar(bar4_, model_->progressBar4);
    SetText(text1_, model_->text1);
    SetText(text3_, model_->text3);
  }

  std::shared_ptr<KakudaiForm> model_;
  UiHost& host_;
  QPushButton *command1_, *command2_, *command3_;
  QProgressBar *bar1_, *bar3_, *bar4_;
  QPlainTextEdit *text1_, *text3_;
};

// Registration runs during static initialisation. The factory gives no window when the model is
// not a KakudaiForm.
const bool registered = m8::ui::RegisterForm(
    kKakudaiFormName, [](std::shared_ptr<FormModel> m, UiHost& host) -> QWidget* {
      auto model = std::dynamic_pointer_cast<KakudaiForm>(m);
      if (!model) return nullptr;
      return new KakudaiWindow(std::move(model), host);
    });

}  // namespace

}  // namespace m8::ex::ui
