// A core colour as the colour Qt draws with.
#pragma once

#include <QColor>

#include "common/uihost.h"

namespace m8::ui {

inline QColor QtColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace m8::ui
