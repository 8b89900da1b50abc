// What every window of the program gets before it shows: keyboard use,
// room for its caption, and Qt's own texts in Japanese.
#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QApplication;
class QScrollArea;

namespace m8::ui {

// Keyboard and look of a window's controls:
// - Return and Enter press the focused push button (as Space does);
// - push buttons and line edits paint their whole rectangle (the window's
//   colour behind their rounded corners), so that one drawn anew (a button
//   disabled and enabled with every step, a status text) is drawn alone;
// - read-only text boxes take the focus only from a click, so that the Tab
//   key and a disabled button never move the focus into them (and setting
//   their text never selects it);
// - progress bars show their percentage, so that an idle bar reads "0%"
//   rather than looking like an empty input field.
// Dialogs keep their own default-button handling.
void PrepareControls(QWidget* window);

// The width a window needs for its caption in the title bar (the caption's
// text plus room for the icon and the title-bar buttons).
int CaptionWidth(const QWidget* window);

// Gives the window at least its size hint (a window never resized: its size
// hint) and widens it to its caption width, within its screen's free area.
void FitToCaption(QWidget* window);

// The window manager's frame around the windows of the program (its title
// bar and borders): that of `window` where it is shown with its frame, else
// that of another shown window of the program (the window manager frames
// them alike), else an allowance of 8 pixels at the sides and the bottom and
// 32 at the top.
QMargins FrameMargins(const QWidget* window);

// The part of the window's screen (the primary screen for a window not
// shown yet) that the window itself may take: the screen's available
// geometry less the window manager's frame (FrameMargins).
QRect AvailableClientArea(const QWidget* window);

// Where a window whose client area has the given size and whose frame has
// the given margins stands (the top left corner of its frame) centred over
// `over`, moved the least to lie within `area`, frame included; a frame
// larger than the area keeps its top left corner (and title bar) within it.
QPoint FramePositionOver(QSize size, const QMargins& frame, const QRect& over, const QRect& area);

// Moves a window not shown yet over the middle of `over` (a shown window:
// its frame; else its rectangle), within the free area of over's screen,
// frame included.
void PlaceOver(QWidget* window, const QWidget& over);

// Makes `content` the whole of `window`, inside a scroll area, and gives the
// window the size `natural` (the content's size hint when empty), bounded by
// AvailableClientArea, its frame centred on the screen's free area. The
// content grows and shrinks with the window down to its minimum size; below
// that the area scrolls, so a window taller or wider than the screen still
// opens within it.
QScrollArea* FitWithinScreen(QWidget* window, QWidget* content, QSize natural = {});

// The column width that shows `text` whole in a cell of `view` (the text,
// the style's margins on both sides and the grid line). A cell that does not
// wrap its text cuts it by its whole width, trailing blanks included.
int CellWidthFor(const QAbstractItemView* view, const QString& text);

// A cell of the view whose text its column cuts (the user narrowed it, or
// the window is small) shows the whole text as its tooltip; a cell shown
// whole shows none. Replaces the view's item delegate.
void ShowCutTextAsTooltip(QAbstractItemView* view);

// Calls onLast once no window of the program is visible any more (checked
// after every window hides). The main menu's forms are its child windows,
// which Qt's own last-window rule leaves out; with this rule closing the
// menu closes the menu only, and the program ends with its last window.
// The desktop program turns Qt's rule off and passes QCoreApplication::quit.
void CallWhenLastWindowCloses(QApplication& app, std::function<void()> onLast);

// Loads Qt's own Japanese translations (qtbase_ja from Qt's translations
// folder), so that standard dialogs and buttons speak Japanese. Returns
// false when they are not installed.
bool InstallJapaneseQtTexts(QApplication& app);

}  // namespace m8::ui
