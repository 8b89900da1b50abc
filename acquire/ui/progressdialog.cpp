/*
 * Shows a DownloadProgressDialog model as a modal dialog with a progress bar, a label and a cancel
 * button, and drives the model from a QTimer. The constructor sets up the model and starts the
 * timer only if the model asks for it. Each tick stops the timer, lets the model watch the
 * download and redraws. It then accepts the dialog once the model is closed, or else restarts the
 * timer. The cancel button, Esc and the title-bar close all cancel the download while the model is
 * still open.
 */
#include "acquire/ui/progressdialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "acquire/progressdialog.h"
#include "common/ui/formregistry.h"

namespace m8::ui {

ProgressDialogWindow::ProgressDialogWindow(std::shared_ptr<DownloadProgressDialog> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
  setWindowTitle(Q(DownloadProgressDialog::Caption()));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  auto* cancel = new QPushButton(Q(DownloadProgressDialog::CancelCaption()), this);
  cancel->setObjectName("Command1");
  // Not auto-default, so pressing Enter in the dialog does not trigger Cancel.
  cancel->setAutoDefault(false);
  layout->addWidget(bar_);
  layout->addWidget(label1_);
  layout->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });

  model_->InitDownloadProgress();
  Refresh();
  timer_.setInterval(DownloadProgressDialog::kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  if (model_->TimerOn()) timer_.start();
}

void ProgressDialogWindow::Refresh() {
  bar_->setRange(model_->BarMinimum(), model_->BarMaximum());
  // Capped at the maximum, since QProgressBar ignores values outside its range; a BarValue of 120
  // with a maximum of 100 shows a full bar instead of leaving the old value.
  bar_->setValue(std::min(model_->BarValue(), model_->BarMaximum()));
  label1_->setText(Q(model_->Label1()));
}

void ProgressDialogWindow::Tick() {
  // The tick may show a message box; no further tick runs meanwhile.
  timer_.stop();
  model_->WatchDownload();
  if (model_->Closed()) {
    Refresh();
    QDialog::accept();
    return;
  }
  Refresh();
  if (model_->TimerOn()) timer_.start();
}

void ProgressDialogWindow::Cancel() {
  timer_.stop();
  model_->CancelDownload();
  QDialog::reject();
}

// Esc reaches this override; Cancel ends in QDialog::reject, not here, so there is no loop, and an
// already closed model just rejects.
void ProgressDialogWindow::reject() {
  if (!model_->Closed()) {
    Cancel();
    return;
  }
  QDialog::reject();
}

// Stops the timer before cancelling, so no tick reaches a model that is being cancelled.
void ProgressDialogWindow::closeEvent(QCloseEvent* e) {
  if (!model_->Closed()) {
    timer_.stop();
    model_->CancelDownload();
  }
  e->accept();
  QDialog::closeEvent(e);
}

namespace {
// Returns null for a model that is not a DownloadProgressDialog.
const bool registered = RegisterForm(kProgressDialogFormName, [](std::shared_ptr<FormModel> m, UiHost&) -> QWidget* {
  auto model = std::dynamic_pointer_cast<DownloadProgressDialog>(m);
  if (!model) return nullptr;
  return new ProgressDialogWindow(model);
});
}  // namespace

}  // namespace m8::ui
