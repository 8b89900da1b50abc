// The Qt window of the download progress dialog MZLF2THISWEEKNQX.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

class QLabel;
class QProgressBar;
class QCloseEvent;

namespace m8 {
class DownloadProgressDialog;
}

namespace m8::ui {

// Shows a DownloadProgressDialog and drives its timer every 10 ms. Closing
// the window with its close button (or Esc) counts as "キャンセル".
class ProgressDialogWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialogWindow(std::shared_ptr<DownloadProgressDialog> model, QWidget* parent = nullptr);
  DownloadProgressDialog& Model() { return *model_; }

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Tick();
  void Refresh();
  void Cancel();

  std::shared_ptr<DownloadProgressDialog> model_;
  QProgressBar* bar_ = nullptr;
  QLabel* label1_ = nullptr;
  QTimer timer_;
};

}  // namespace m8::ui
