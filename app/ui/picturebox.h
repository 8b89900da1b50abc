// Picture1 of the main menu: a small drawing; a click on it ends the program.
#pragma once

#include <QWidget>

namespace m8::ui {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {240, 130}; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace m8::ui
