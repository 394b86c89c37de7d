/*
 * Draws by handing each paint to the painter set, and passes mouse positions, rounded to whole
 * pixels, to handlers that may be unset.
 */
#include "view/cie/cie_diagram_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "view/cie/sp_exp_cie.h"

namespace orva {

CieDiagramImage::CieDiagramImage(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background, so every paint must cover the whole widget; hence the
  // black fill without a painter.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CieDiagramImage::setPainter(TSpExpCIE* painter) {
  painter_ = painter;
  // The callback holds this widget's address and must not be called after the widget is gone.
  if (painter_) painter_->SetUpdateRequest([this] { update(); });
  update();
}

void CieDiagramImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (painter_)
    painter_->Paint(painter);
  else
    painter.fillRect(rect(), Qt::black);
}

void CieDiagramImage::mousePressEvent(QMouseEvent* event) {
  if (onMouseDown) onMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void CieDiagramImage::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void CieDiagramImage::mouseReleaseEvent(QMouseEvent* event) {
  if (onMouseUp) onMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

}  // namespace orva
