#include "shell/fitted_picture.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "app/ui/svg_icon.h"

namespace orva {

FittedPicture::FittedPicture(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize FittedPicture::sizeHint() const { return {320, 360}; }

QSize FittedPicture::minimumSizeHint() const { return {160, 180}; }

void FittedPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPixmap picture = pixmap();
  const QRect area = contentsRect();
  if (picture.isNull()) {
    const int side = std::min(area.width(), area.height()) / 3;
    painter.setOpacity(0.12);
    svgIcon(iconPath(QStringLiteral("tab-device")), palette().color(QPalette::WindowText))
        .paint(&painter, QRect(area.center() - QPoint(side / 2, side / 2), QSize(side, side)));
    return;
  }
  const QSize fitted = picture.deviceIndependentSize().toSize().scaled(area.size(), Qt::KeepAspectRatio);
  const QRect target(area.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
  painter.drawPixmap(target, picture);
}

}  // namespace orva
