#include "app/ui/qthost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "app/mainmenu.h"
#include "app/ui/mainmenuwindow.h"
#include "common/ui/formregistry.h"
#include "common/ui/serveddrawing.h"
#include "common/ui/stepwindow.h"
#include "common/ui/windowsetup.h"

namespace m8::ui {

void QtHost::SetStatus(StatusBox box, const std::string& text) {
  const int i = static_cast<int>(box);
  if (i < 1 || i > 6) return;
  status_[i] = {text, true};
  drawing_->Changed();
}

void QtHost::SetLabel1(const std::string& text, Rgb back) {
  label1_ = {text, true};
  label1Back_ = back;
  drawing_->Changed();
}

void QtHost::DrawMenu() {
  for (int i = 1; i <= 6; ++i) {
    if (!status_[i].changed) continue;
    status_[i].changed = false;
    if (auto* e = window_.StatusBoxWidget(static_cast<StatusBox>(i))) {
      const QString text = Q(status_[i].text);
      e->setText(text);
      e->setToolTip(text);  // the whole text where the box is narrow
      e->setCursorPosition(0);
    }
  }
  if (label1_.changed) {
    label1_.changed = false;
    QLabel* l = window_.Label1();
    l->setText(Q(label1_.text));
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(label1Back_.r, label1Back_.g, label1Back_.b));
    l->setPalette(p);
  }
}

void QtHost::Message(const std::string& text) {
  if (messageHook) {
    // As when the box opens: the windows behind it are up to date.
    DrawChangedWindows();
    messageHook(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("MIZOLA8"), Q(text), QMessageBox::Ok,
                  window_.isVisible() ? &window_ : nullptr);
  const EventLoop::NestedLoop boxLoop;
  box.exec();
}

QWidget* QtHost::OpenForm(std::string_view formName) const {
  auto [first, last] = forms_.equal_range(formName);
  for (auto it = first; it != last; ++it)
    if (it->second && it->second->isVisible()) return it->second;
  return nullptr;
}

bool QtHost::RaiseIfOpen(std::string_view formName) {
  QWidget* w = OpenForm(formName);
  if (!w) return false;
  if (w->isMinimized()) w->showNormal();
  w->raise();
  w->activateWindow();
  return true;
}

QtHost::QtHost(MainMenuWindow& window) : window_(window) {
  drawing_ = DrawServed(&window_, [this] { DrawMenu(); });
  serveHook_ = EventLoop::Install(&ServeWindows);
  stepSubscription_ = StepLock::Subscribe([this] {
    if (!quitPending_ || StepLock::Running()) return;
    quitPending_ = false;
    HideStepWait(&window_);
    // The step has ended: its handler only returns from here on.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
  });
}

QtHost::~QtHost() = default;

void QtHost::ShowForm(std::shared_ptr<FormModel> form) {
  if (!form) return;
  QWidget* w = CreateForm(form, *this);
  if (!w) return;  // no window for this form in this program
  // Forget windows that are gone.
  for (auto it = forms_.begin(); it != forms_.end();) it = it->second ? std::next(it) : forms_.erase(it);
  // A window of its own, owned by the menu and opened over it.
  w->setParent(&window_, w->windowFlags() | Qt::Window);
  w->setAttribute(Qt::WA_DeleteOnClose);
  PrepareControls(w);
  FitToCaption(w);
  PlaceOver(w, window_);
  forms_.emplace(form->FormName(), QPointer<QWidget>(w));
  w->show();
}

void QtHost::ShowModal(std::shared_ptr<ModalForm> form) {
  if (!form) return;
  QWidget* w = CreateForm(form, *this);
  if (!w) {
    form->RunWithoutWindow();
    return;
  }
  QPointer<QDialog> dialog = qobject_cast<QDialog*>(w);
  if (!dialog) {
    auto* wrapper = new QDialog(window_.isVisible() ? &window_ : nullptr);
    auto* layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    w->setParent(wrapper);
    layout->addWidget(w);
    wrapper->setWindowTitle(w->windowTitle());
    dialog = wrapper;
  }
  dialog->setWindowModality(Qt::ApplicationModal);
  PrepareControls(dialog);
  FitToCaption(dialog);
  {
    const EventLoop::NestedLoop dialogLoop;
    dialog->exec();
  }
  if (dialog) delete dialog.data();
  // The area the dialog covered is repainted at the step's next serve of
  // the event loop, one interval after the dialog's loop has ended.
}

void QtHost::Quit() {
  quitRequested_ = true;
  // A running step ends first, so that its files are whole; then every
  // window closes.
  if (StepLock::Running()) {
    quitPending_ = true;
    ShowStepWait(&window_, QString::fromUtf8("実行中の処理が終わるのを待っています。終わるとプログラムを終了します。"));
    return;
  }
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

void QtHost::OpenUrl(const std::string& url) {
  // The core passes checked https addresses only; check once more here,
  // where the address leaves the program.
  const QUrl u(Q(url), QUrl::StrictMode);
  if (!IsSafeWebAddress(url) || !u.isValid() || u.scheme() != QStringLiteral("https")) return;
  if (urlHook) {
    urlHook(url);
    return;
  }
  if (!QDesktopServices::openUrl(u)) Message(url + " を開けませんでした。");
}

}  // namespace m8::ui
