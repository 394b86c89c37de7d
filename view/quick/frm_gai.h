#pragma once
// The GAI panel: one point (Ra, GAI) over a reference square from (80, 80) to (100, 100), on a
// CRI axis of 0 to 100 and a GAI axis of 0 to 120. The square and its lines are part of every
// paint.
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <optional>

#include "data/queues/sp_tank_q_item.h"

namespace orva {

class TfrmGAI : public QWidget {
  Q_OBJECT

 public:
  static constexpr float kGaiAxisEnd = 120.0f;

  explicit TfrmGAI(QWidget* parent = nullptr);

  // The point at x = Ra and y = GAI, a GAI above 120 drawn at 120.
  void ShowRecord(const TSPTankQItem& entry);
  // Deletes the point.
  void Reset();

  const std::optional<QPointF>& point() const { return point_; }
  // The pixel of a chart value.
  QPoint pixelOf(QPointF value) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect plotArea() const;

  std::optional<QPointF> point_;
};

}  // namespace orva
