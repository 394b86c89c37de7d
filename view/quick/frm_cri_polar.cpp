/*
 * Draws the polar plot of the rendering indices from a cached image. A new entry or a new panel
 * size marks the image stale and schedules a paint; picture() then builds it once and returns the
 * same image until the next change. ShowRecord copies the figures out of the entry, so later
 * paints do not need it.
 */
#include "view/quick/frm_cri_polar.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <iterator>

#include "data/items/shown_value.h"
#include "view/quick/cri_polar_plot.h"

namespace orva {

TTfrmCRI2::TTfrmCRI2(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TfrmCRI2"));
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
}

void TTfrmCRI2::ShowRecord(const TSPTankQItem& entry) {
  // A light without rendering figures has no polygon.
  if (!HasRenderingFigures(*entry.result)) {
    shown_.reset();
    Redraw();
    return;
  }
  Indices indices{};
  std::copy(std::begin(entry.result->ri), std::end(entry.result->ri), indices.ri);
  indices.ra = entry.result->ra;
  shown_ = indices;
  Redraw();
}

void TTfrmCRI2::Redraw() {
  stale_ = true;
  update();
}

const QImage& TTfrmCRI2::picture() const {
  if (stale_) {
    picture_ = CriPolarPicture(pictureRect_.size(), shown_ ? &shown_->ri : nullptr, shown_ ? shown_->ra : 0.0f);
    stale_ = false;
  }
  return picture_;
}

void TTfrmCRI2::FrameCanResize(int width, int height) {
  const int side = std::min(width, height);
  // Whole-number halves: a 301 x 200 panel gives side 200 and corner (150 - 100, 100 - 100) = (50,
  // 0).
  pictureRect_ = QRect(width / 2 - side / 2, height / 2 - side / 2, side, side);
  Redraw();
}

void TTfrmCRI2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FrameCanResize(event->size().width(), event->size().height());
}

void TTfrmCRI2::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(pictureRect_.topLeft(), picture());
}

}  // namespace orva
