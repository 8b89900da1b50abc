// The prediction-and-result window: the week's races in List1. The race view
// of a picked race is not part of this program yet.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "common/ui/formregistry.h"
#include "prediction/yosokekka.h"

namespace {

QWidget* CreateYosoKekka(std::shared_ptr<m8::FormModel> model, m8::UiHost&) {
  auto form = std::dynamic_pointer_cast<m8::YosoKekkaForm>(model);
  if (!form) return nullptr;
  auto* w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setObjectName("YOSOKEKKATHISWEEKNQX");
  w->setWindowTitle(m8::ui::Q(m8::YosoKekkaForm::kCaption));
  auto* layout = new QVBoxLayout(w);
  auto* list = new QListWidget(w);
  list->setObjectName("List1");
  for (const auto& item : form->ListItems()) list->addItem(m8::ui::Q(item));
  layout->addWidget(list);
  auto* close = new QPushButton(m8::ui::Q("閉じる"), w);
  QObject::connect(close, &QPushButton::clicked, w, &QWidget::close);
  layout->addWidget(close);
  // The window keeps the run's state while it is open.
  auto keep = new std::shared_ptr<m8::YosoKekkaForm>(form);
  QObject::connect(w, &QObject::destroyed, [keep]() { delete keep; });
  w->resize(520, 640);
  return w;
}

const bool registered = m8::ui::RegisterForm("YOSOKEKKATHISWEEKNQX", CreateYosoKekka);

}  // namespace
