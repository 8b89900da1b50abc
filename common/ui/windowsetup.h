// What every window of the program gets before it shows: keyboard use,
// room for its caption, and Qt's own texts in Japanese.
#pragma once

#include <QWidget>
#include <functional>

class QApplication;

namespace m8::ui {

// Keyboard and look of a window's controls:
// - Return and Enter press the focused push button (as Space does);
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
