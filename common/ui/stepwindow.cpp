/*
 * Shows a wait note over a window and makes a window follow the step lock. StepFollower hears
 * every step change through its StepLock subscription and watches its window's close events
 * through an event filter. At a step's start it asks a served drawing to disable the buttons, so
 * they are only disabled at the next serve, nested loop or step end. When the step ends, it
 * re-enables them, gives focus back, and retries a held-back close as a queued call.
 */
#include "common/ui/stepwindow.h"

#include "common/ui/serveddrawing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMetaObject>
#include <QToolTip>

namespace m8::ui {

namespace {

// The object name lets ShowStepWait and HideStepWait find the single note among the window's
// direct children.
constexpr const char* kWaitNoteName = "StepWaitNote";

// The note along the bottom edge of a window, kept there as the window
// changes size; while it exists the program shows a wait cursor.
class WaitNote : public QLabel {
 public:
  explicit WaitNote(QWidget* window) : QLabel(window), window_(window) {
    setObjectName(kWaitNoteName);
    setWordWrap(true);
    setMargin(6);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setPalette(QToolTip::palette());
    // Lets the note follow the window's resizes.
    window->installEventFilter(this);
    // Each note pushes one override cursor and its destructor pops it, so the cursor stack stays
    // balanced.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitNote() override { QApplication::restoreOverrideCursor(); }

  void Place() {
    // Height of the word-wrapped text at the window's full width; when the note is taller than the
    // window its top stays at 0.
    const int h = heightForWidth(window_->width());
    setGeometry(0, std::max(0, window_->height() - h), window_->width(), h);
    // Keeps the note above the window's other children.
    raise();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Resize) Place();
    // Only observes; the window still handles its resize.
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

QString CloseWaitText() {
  return QString::fromUtf8("実行中の処理が終わるのを待っています。終わるとこのウィンドウを閉じます。");
}

void ShowStepWait(QWidget* window, const QString& text) {
  if (!window) return;
  auto* found = window->findChild<QLabel*>(kWaitNoteName, Qt::FindDirectChildrenOnly);
  // Only this function makes a label with this name, always as a WaitNote, so the cast holds.
  auto* note = found ? static_cast<WaitNote*>(found) : new WaitNote(window);
  note->setText(text);
  note->Place();
  note->show();
  // Painted now: the step keeps the event loop busy.
  note->repaint();
}

void HideStepWait(QWidget* window) {
  if (!window) return;
  // Deleting the note also restores the cursor; with no note this deletes nullptr and does
  // nothing.
  delete window->findChild<QLabel*>(kWaitNoteName, Qt::FindDirectChildrenOnly);
}

StepFollower::StepFollower(QWidget* window, const void* owner, QList<QAbstractButton*> stepButtons)
    : QObject(window), window_(window), owner_(owner), disabling_(DrawServed(window, [this] { DisableButtons(); })) {
  window_->installEventFilter(this);
  subscription_ = StepLock::Subscribe([this] { Update(); });
  AddButtons(stepButtons);
}

void StepFollower::AddButtons(const QList<QAbstractButton*>& buttons) {
  for (auto* b : buttons)
    if (b) buttons_.append(b);
  const bool running = StepLock::Running();
  // Buttons added during a step are disabled at once and counted as disabled, so the step's end
  // re-enables them.
  disabled_ = running;
  for (auto& b : buttons_)
    if (b) b->setEnabled(!running);
}

// With an owner, only that owner's step holds a close back.
bool StepFollower::MustWait() const { return owner_ ? StepLock::RunningFor(owner_) : StepLock::Running(); }

void StepFollower::DisableButtons() {
  // A step that ended before this deferred call leaves the buttons as they were.
  if (!StepLock::Running() || disabled_) return;
  // Disabling the focused button moves the focus on; remember it.
  QWidget* f = window_->focusWidget();
  savedFocus_ = nullptr;
  for (auto& b : buttons_)
    if (b && b == f) savedFocus_ = f;
  for (auto& b : buttons_)
    if (b) b->setEnabled(false);
  disabled_ = true;
}

void StepFollower::Update() {
  const bool running = StepLock::Running();
  // Only the transition into a step queues the disabling; later notifications during the same step
  // do nothing here.
  if (running && !wasRunning_) disabling_->Changed();  // at the step's first serve
  wasRunning_ = running;
  if (running) return;

  if (disabled_) {
    disabled_ = false;
    for (auto& b : buttons_)
      if (b) b->setEnabled(true);
    if (savedFocus_ && savedFocus_->isEnabled()) {
      QWidget* now = window_->focusWidget();
      // Focus goes back only if nothing else useful took it: no focus, the same button, or a
      // widget that is not tab-focusable or is disabled.
      if (!now || now == savedFocus_ || !(now->focusPolicy() & Qt::TabFocus) || !now->isEnabled())
        savedFocus_->setFocus(Qt::OtherFocusReason);
    }
  }
  savedFocus_ = nullptr;
  if (closePending_) {
    closePending_ = false;
    HideStepWait(window_);
    // After the step's handler has returned to the event loop.
    QMetaObject::invokeMethod(window_, "close", Qt::QueuedConnection);
  }
}

bool StepFollower::eventFilter(QObject* watched, QEvent* event) {
  // A close during a waited-for step is recorded and answered with the wait note.
  if (watched == window_ && event->type() == QEvent::Close && MustWait()) {
    closePending_ = true;
    ShowStepWait(window_, CloseWaitText());
    // Ignoring and consuming the event keeps the window open until Update closes it.
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

StepFollower* FollowStepLock(QWidget* window, const void* owner, QList<QAbstractButton*> stepButtons) {
  return new StepFollower(window, owner, std::move(stepButtons));
}

}  // namespace m8::ui
