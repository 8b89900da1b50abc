#include "common/ui/gridview.h"

#include <QPalette>

namespace m8::ui::detail {

bool SameWhenActive(const QWidget* view, const QEvent* event) {
  const auto type = event->type();
  return (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) &&
         view->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

}  // namespace m8::ui::detail
