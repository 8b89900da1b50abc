// The Qt windows of the odds download form MZLFOTHISWEEKNQX and the odds-set
// form MIZOLA8ODDSN.
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "acquire/oddsdownload.h"
#include "acquire/oddsset.h"
#include "common/ui/formregistry.h"
#include "common/ui/serveddrawing.h"
#include "common/ui/stepwindow.h"

namespace m8::ui {
namespace {

// Builds the odds download window: three buttons and a read-only line showing the model's Text1,
// named Command1 to Command3 and Text1 so callers and tests can find them by name. Each button
// runs one model operation, and the window deletes itself when closed.
QWidget* OddsDownloadWindow(const std::shared_ptr<OddsDownloadForm>& model) {
  auto* w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setObjectName(kOddsDownloadFormName);
  w->setWindowTitle(Q(OddsDownloadForm::Caption()));
  auto* layout = new QVBoxLayout(w);
  auto* settings = new QPushButton(Q(OddsDownloadForm::Command1Caption()), w);
  settings->setObjectName("Command1");
  auto* odds = new QPushButton(Q(OddsDownloadForm::Command2Caption()), w);
  odds->setObjectName("Command2");
  auto* sanrentan = new QPushButton(Q(OddsDownloadForm::Command3Caption()), w);
  sanrentan->setObjectName("Command3");
  auto* text1 = new QLineEdit(w);
  text1->setObjectName("Text1");
  text1->setReadOnly(true);
  layout->addWidget(settings);
  layout->addWidget(odds);
  layout->addWidget(sanrentan);
  layout->addWidget(text1);

  // The window owns the model for as long as it is open.
  model->onText1 = DrawServed(w, [text1, raw = model.get()] { text1->setText(Q(raw->Text1())); })->ChangeHook();
  // Each lambda holds a copy of the shared_ptr with the window as context, so the connection and
  // the model copy go away together when the window is destroyed.
  QObject::connect(settings, &QPushButton::clicked, w, [model] { model->ShowJVLinkSettings(); });
  QObject::connect(odds, &QPushButton::clicked, w, [model] { model->DownloadThisWeekOdds(); });
  QObject::connect(sanrentan, &QPushButton::clicked, w, [model] { model->DownloadThisWeekSanrentan(); });
  // This connection has no context object, so it still runs as the window dies and clears the
  // hook; a model that outlives the window then stops calling into the deleted text line.
  QObject::connect(w, &QObject::destroyed, [model] { model->onText1 = nullptr; });
  FollowStepLock(w, model.get(), {settings, odds, sanrentan});
  return w;
}

// One close button: the model closes first, while the window is still alive, and then the window
// closes and so is deleted.
QWidget* OddsSetWindow(const std::shared_ptr<OddsSetForm>& model) {
  auto* w = new QWidget;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setObjectName(kOddsSetFormName);
  w->setWindowTitle(Q(OddsSetForm::Caption()));
  auto* layout = new QVBoxLayout(w);
  auto* close = new QPushButton(Q(OddsSetForm::Command1Caption()), w);
  close->setObjectName("Command1");
  layout->addWidget(close);
  QObject::connect(close, &QPushButton::clicked, w, [w, model] {
    model->CloseOddsSet();
    w->close();
  });
  return w;
}

// Runs during static initialization; the builder returns null when the model is not an
// OddsDownloadForm, so a mismatched model gives no window instead of a bad cast.
const bool registeredOddsDownload =
    RegisterForm(kOddsDownloadFormName, [](std::shared_ptr<FormModel> m, UiHost&) -> QWidget* {
      auto model = std::dynamic_pointer_cast<OddsDownloadForm>(m);
      return model ? OddsDownloadWindow(model) : nullptr;
    });

// Same registration pattern for the odds-set form and its model type.
const bool registeredOddsSet = RegisterForm(kOddsSetFormName, [](std::shared_ptr<FormModel> m, UiHost&) -> QWidget* {
  auto model = std::dynamic_pointer_cast<OddsSetForm>(m);
  return model ? OddsSetWindow(model) : nullptr;
});

}  // namespace
}  // namespace m8::ui
