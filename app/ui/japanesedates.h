// Dates in Japanese, as the program's texts are (InstallJapaneseQtTexts).
#pragma once

namespace m8::ui {

// Call before the QApplication is made. Qt's own dialogs write dates in the
// format of the system's locale (the date column of the file dialog), the
// program's windows in the default locale: both become Japanese, so that a
// date reads "2026/12/14 17:40" rather than "14 Dec 2026".
void UseJapaneseDates();

}  // namespace m8::ui
