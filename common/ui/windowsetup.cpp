#include "common/ui/windowsetup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QDialog>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QTextEdit>
#include <QTranslator>
#include <optional>

#include "common/ui/gridview.h"

namespace m8::ui {

void PrepareControls(QWidget* window) {
  if (!window) return;
  const bool dialog = qobject_cast<QDialog*>(window) != nullptr;
  for (auto* b : window->findChildren<QPushButton*>()) {
    // A push button outside a dialog ignores Return unless it is an
    // auto-default button; inside a dialog the dialog decides.
    if (!dialog) b->setAutoDefault(true);
    // Filled with the window's colour behind its rounded corners, so that a
    // button drawn anew (disabled and enabled with every step) is drawn
    // alone, not with its frame and group box beneath it.
    b->setBackgroundRole(QPalette::Window);
    b->setAutoFillBackground(true);
  }
  for (auto* e : window->findChildren<QLineEdit*>()) {
    if (e->isReadOnly()) e->setFocusPolicy(Qt::ClickFocus);
    // As the buttons: a status text drawn anew is drawn alone.
    e->setBackgroundRole(QPalette::Window);
    e->setAutoFillBackground(true);
  }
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
  if (const QRect free = AvailableClientArea(window); !free.isEmpty()) {
    want = std::min(want, free.width());
    size.setHeight(std::min(size.height(), free.height()));
  }
  size.setWidth(std::max(want, window->minimumWidth()));
  window->resize(size);
}

namespace {

// The frame of a shown window, when the window manager has told it.
std::optional<QMargins> ShownFrame(const QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible()) return std::nullopt;
  const QRect frame = w->frameGeometry(), client = w->geometry();
  if (frame == client) return std::nullopt;
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

}  // namespace

QMargins FrameMargins(const QWidget* window) {
  if (auto own = ShownFrame(window)) return *own;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::Window)
      if (auto other = ShownFrame(w)) return *other;
  return QMargins(8, 32, 8, 8);
}

QRect AvailableClientArea(const QWidget* window) {
  const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->availableGeometry().marginsRemoved(FrameMargins(window));
}

QPoint FramePositionOver(QSize size, const QMargins& frame, const QRect& over, const QRect& area) {
  QRect r(QPoint(0, 0), size.grownBy(frame));
  r.moveCenter(over.center());
  if (area.isEmpty()) return r.topLeft();
  // Right and bottom first, so that a frame larger than the area keeps its
  // top left corner within it.
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r.topLeft();
}

void PlaceOver(QWidget* window, const QWidget& over) {
  if (!window) return;
  const QRect centre = over.isVisible() ? over.frameGeometry() : QRect(QPoint(0, 0), over.size());
  const QScreen* screen = over.screen() ? over.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  // A window's position is that of its frame.
  window->move(FramePositionOver(window->size(), FrameMargins(window), centre, area));
}

QScrollArea* FitWithinScreen(QWidget* window, QWidget* content, QSize natural) {
  if (!window || !content) return nullptr;
  if (natural.isEmpty()) natural = content->sizeHint();
  auto* scroll = new QScrollArea(window);
  scroll->setObjectName(QStringLiteral("WindowScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  const QRect area = AvailableClientArea(window);
  const QSize size = area.isEmpty() ? natural : natural.boundedTo(area.size());
  window->resize(size);
  if (!area.isEmpty()) {
    const QMargins frame = FrameMargins(window);
    const QRect free = area.marginsAdded(frame);
    window->move(FramePositionOver(size, frame, free, free));
  }
  return scroll;
}

namespace {

class CutTextTips : public TextCellDelegate {
 public:
  using TextCellDelegate::TextCellDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = index.data(Qt::ToolTipRole).toString();
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool cut = !text.isEmpty() &&
                     TextAdvance(option.fontMetrics, text) + 2 * ItemTextMargin(view) > option.rect.width();
    const QString show = !tip.isEmpty() ? tip : (cut ? text : QString());
    if (show.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
      return false;
    }
    QToolTip::showText(event->globalPos(), show, view->viewport(), option.rect);
    return true;
  }
};

}  // namespace

int CellWidthFor(const QAbstractItemView* view, const QString& text) {
  if (!view) return 0;
  // Two more pixels for the fraction the rounded advance leaves out.
  return TextAdvance(view->fontMetrics(), text) + 2 * ItemTextMargin(view) + 1 + 2;
}

void ShowCutTextAsTooltip(QAbstractItemView* view) {
  if (view) view->setItemDelegate(new CutTextTips(view));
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
