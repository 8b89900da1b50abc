// The prediction-and-result window: the week's races in List1, and the race
// view of a picked race when one is installed.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "common/ui/formregistry.h"
#include "common/ui/gridview.h"
#include "prediction/ui/yosokekkaform.h"
#include "prediction/yosokekka.h"

namespace m8::ui {

namespace {
RaceViewInstaller& Installer() {
  static RaceViewInstaller installer;
  return installer;
}
}  // namespace

void SetRaceViewInstaller(RaceViewInstaller installer) { Installer() = std::move(installer); }

}  // namespace m8::ui

namespace {

QWidget* CreateYosoKekka(std::shared_ptr<m8::FormModel> model, m8::UiHost& host) {
  auto form = std::dynamic_pointer_cast<m8::YosoKekkaForm>(model);
  if (!form) return nullptr;
  auto* w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setObjectName("YOSOKEKKATHISWEEKNQX");
  w->setWindowTitle(m8::ui::Q(m8::YosoKekkaForm::kCaption));
  auto* list = new m8::ui::ListView(w);
  list->setObjectName("List1");
  for (const auto& item : form->ListItems()) list->addItem(m8::ui::Q(item));
  // The window keeps the run's state while it is open.
  auto keep = new std::shared_ptr<m8::YosoKekkaForm>(form);
  QObject::connect(w, &QObject::destroyed, [keep]() { delete keep; });
  if (const auto& install = m8::ui::Installer()) {
    install(w, list, form, host);
    return w;
  }
  auto* layout = new QVBoxLayout(w);
  layout->addWidget(list);
  auto* close = new QPushButton(m8::ui::Q("閉じる"), w);
  QObject::connect(close, &QPushButton::clicked, w, &QWidget::close);
  layout->addWidget(close);
  w->resize(520, 640);
  return w;
}

const bool registered = m8::ui::RegisterForm("YOSOKEKKATHISWEEKNQX", CreateYosoKekka);

}  // namespace
