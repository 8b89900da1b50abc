/*
 * Draws a small racecourse picture: a sky gradient, a turf oval with an inner field and a rail,
 * five runners and, optionally, the program name. One static Draw serves both the widget's paint
 * event and Render, which the menu uses for the icon. A left-button release inside the widget
 * emits clicked.
 */
#include "app/ui/picturebox.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace m8::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 110);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QString::fromUtf8("クリックで終了"));
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Draw(p, rect(), font(), true);
}

QPixmap PictureBox::Render(QSize size) {
  QPixmap pm(size);
  // A new pixmap's content is undefined, so it is cleared first.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // Small sizes leave out the name, which would not be legible.
  Draw(p, QRect(QPoint(0, 0), size), QFont(), size.width() >= 128);
  return pm;
}

void PictureBox::Draw(QPainter& p, const QRect& area, const QFont& font, bool withName) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = area;

  // Evening sky over a turf oval.
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(40, 70, 140));
  sky.setColorAt(0.55, QColor(240, 170, 90));
  sky.setColorAt(1, QColor(250, 220, 150));
  p.fillRect(r, sky);

  // The oval spans 6–94 % of the width and 45–93 % of the height; at 240 × 130 it is 211.2 × 62.4,
  // starting at (14.4, 58.5).
  const QRectF oval(r.width() * 0.06, r.height() * 0.45, r.width() * 0.88, r.height() * 0.48);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 130, 60));
  p.drawEllipse(oval);
  p.setBrush(QColor(90, 180, 90));
  p.drawEllipse(oval.adjusted(oval.width() * 0.12, oval.height() * 0.22, -oval.width() * 0.12, -oval.height() * 0.22));
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(oval.adjusted(3, 3, -3, -3));

  // Runners on the home straight.
  const QColor silks[] = {Qt::white, Qt::black, QColor(220, 40, 40), QColor(40, 90, 220), QColor(240, 220, 40)};
  for (int i = 0; i < 5; ++i) {
    // The five runners sit at 32, 41, 50, 59 and 68 % of the oval's width, alternately 6 and 10
    // pixels above its bottom.
    const double x = oval.left() + oval.width() * (0.32 + 0.09 * i);
    const double y = oval.bottom() - 6 - (i % 2) * 4;
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(110, 60, 30));
    p.drawEllipse(QPointF(x, y), 6, 3);
    p.setBrush(silks[i]);
    p.drawEllipse(QPointF(x + 1, y - 4), 2.5, 2.5);
  }

  if (!withName) return;
  // Name.
  QFont f = font;
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.6);
  p.setFont(f);
  p.setPen(QColor(255, 255, 255, 230));
  p.drawText(QRectF(r.left(), r.top() + 4, r.width(), r.height() * 0.4), Qt::AlignCenter, "MIZOLA8");
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  // Only a release that is still inside counts, so pressing and then dragging out cancels the
  // click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace m8::ui
