#include "common/ui/windowsetup.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTranslator>

namespace m8::ui {

void PrepareControls(QWidget* window) {
  if (!window) return;
  const bool dialog = qobject_cast<QDialog*>(window) != nullptr;
  for (auto* b : window->findChildren<QPushButton*>()) {
    // A push button outside a dialog ignores Return unless it is an
    // auto-default button; inside a dialog the dialog decides.
    if (!dialog) b->setAutoDefault(true);
  }
  for (auto* e : window->findChildren<QLineEdit*>())
    if (e->isReadOnly()) e->setFocusPolicy(Qt::ClickFocus);
  for (auto* e : window->findChildren<QPlainTextEdit*>())
    if (e->isReadOnly()) e->setFocusPolicy(Qt::ClickFocus);
  for (auto* e : window->findChildren<QTextEdit*>())
    if (e->isReadOnly()) e->setFocusPolicy(Qt::ClickFocus);
  for (auto* p : window->findChildren<QProgressBar*>()) {
    p->setTextVisible(true);
    p->setFormat(QStringLiteral("%p%"));
    p->setAlignment(Qt::AlignCenter);
  }
}

int CaptionWidth(const QWidget* window) {
  if (!window) return 0;
  // Window managers draw the caption in a bold face, often larger than the
  // application's; the icon and the title-bar buttons take up to about 200
  // pixels more.
  QFont f = QApplication::font();
  f.setBold(true);
  const QFontMetrics fm(f);
  return fm.horizontalAdvance(window->windowTitle()) * 5 / 4 + 200;
}

void FitToCaption(QWidget* window) {
  if (!window) return;
  // A window that was never resized starts from its size hint (not from
  // Qt's default of 640x480).
  QSize size = window->testAttribute(Qt::WA_Resized) ? window->size().expandedTo(window->sizeHint())
                                                     : window->sizeHint();
  int want = std::max(size.width(), CaptionWidth(window));
  if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    want = std::min(want, free.width());
    size.setHeight(std::min(size.height(), free.height()));
  }
  size.setWidth(std::max(want, window->minimumWidth()));
  window->resize(size);
}

namespace {

class LastWindowWatcher : public QObject {
 public:
  LastWindowWatcher(QObject* parent, std::function<void()> onLast) : QObject(parent), onLast_(std::move(onLast)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
        !pending_) {
      pending_ = true;
      // Once the hiding is done (a window may close several at once).
      QMetaObject::invokeMethod(this, [this] { Check(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Check() {
    pending_ = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const auto type = w->windowType();
      if (w->isVisible() && type != Qt::ToolTip && type != Qt::Popup && type != Qt::Desktop) return;
    }
    if (onLast_) onLast_();
  }
  std::function<void()> onLast_;
  bool pending_ = false;
};

}  // namespace

void CallWhenLastWindowCloses(QApplication& app, std::function<void()> onLast) {
  app.installEventFilter(new LastWindowWatcher(&app, std::move(onLast)));
}

bool InstallJapaneseQtTexts(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  app.installTranslator(translator);
  return true;
}

}  // namespace m8::ui
