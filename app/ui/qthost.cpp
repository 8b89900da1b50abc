#include "app/ui/qthost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>
#include <QVBoxLayout>

#include "app/mainmenu.h"
#include "app/ui/mainmenuwindow.h"
#include "common/ui/formregistry.h"

namespace m8::ui {

void QtHost::SetStatus(StatusBox box, const std::string& text) {
  if (auto* e = window_.StatusBoxWidget(box)) {
    e->setText(Q(text));
    e->setToolTip(Q(text));  // the whole text where the box is narrow
    e->setCursorPosition(0);
  }
}

void QtHost::SetLabel1(const std::string& text, Rgb back) {
  QLabel* l = window_.Label1();
  l->setText(Q(text));
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(back.r, back.g, back.b));
  l->setPalette(p);
}

void QtHost::Message(const std::string& text) {
  if (messageHook) {
    messageHook(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("MIZOLA8"), Q(text), QMessageBox::Ok,
                  window_.isVisible() ? &window_ : nullptr);
  box.exec();
}

void QtHost::Yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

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

void QtHost::ShowForm(std::shared_ptr<FormModel> form) {
  if (!form) return;
  QWidget* w = CreateForm(form, *this);
  if (!w) return;  // no window for this form in this program
  // Forget windows that are gone.
  for (auto it = forms_.begin(); it != forms_.end();) it = it->second ? std::next(it) : forms_.erase(it);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowFlag(Qt::Window);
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
  dialog->exec();
  if (dialog) delete dialog.data();
}

void QtHost::Quit() {
  quitRequested_ = true;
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
