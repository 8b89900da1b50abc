// Picture1 of the main menu: a small drawing; a click on it ends the program.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace m8::ui {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {240, 130}; }
  // The drawing at the given size (the program's icon).
  static QPixmap Render(QSize size);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  static void Draw(QPainter& p, const QRect& area, const QFont& font, bool withName);
};

}  // namespace m8::ui
