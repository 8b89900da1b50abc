#include "app/ui/japanesedates.h"

#include <QLocale>
#include <QtGlobal>

namespace m8::ui {

void UseJapaneseDates() {
  // Qt reads the system's locale for times from the environment once, when
  // the application starts.
  qputenv("LC_TIME", "ja_JP.UTF-8");
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

}  // namespace m8::ui
