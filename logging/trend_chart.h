#pragma once
// The logging page's chart: the line series put on it, a left (value) and a bottom (sample)
// axis, drawn by our own painter. It owns no series; whoever creates a series takes it off
// before freeing it.
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

#include "logging/trend_axis.h"
#include "logging/trend_marks.h"
#include "logging/trend_series.h"

namespace orva {

class TrendChart : public QWidget {
  Q_OBJECT

 public:
  explicit TrendChart(QWidget* parent = nullptr);

  void Attach(TrendSeries* series);
  void Detach(TrendSeries* series);
  bool IsAttached(const TrendSeries* series) const;
  const std::vector<TrendSeries*>& Series() const { return series_; }

  TrendAxis& LeftAxis() { return left_; }
  TrendAxis& BottomAxis() { return bottom_; }
  const TrendAxis& LeftAxis() const { return left_; }
  const TrendAxis& BottomAxis() const { return bottom_; }
  // The limits each axis shows now: its fixed ones, or those fitted to the active series.
  void ShownLeftRange(double& minimum, double& maximum) const;
  void ShownBottomRange(double& minimum, double& maximum) const;
  // A series changed: draw again.
  void Changed() { update(); }
  // The value marks of the last drawing.
  const std::vector<TrendMark>& ShownMarks() const { return shownMarks_; }
  // The picture the painter draws dense lines into, kept between drawings so that a redraw
  // allocates none.
  QImage& DenseLinesPicture() const { return denseLines_; }

  QString leftLabelFormat = QStringLiteral("#,##0.####");
  QString bottomTitle = QStringLiteral("Time Tick");
  bool bottomTitleVisible = false;
  bool legendVisible = false;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<TrendSeries*> series_;
  std::vector<TrendMark> shownMarks_;
  mutable QImage denseLines_;
  TrendAxis left_;
  TrendAxis bottom_;
};

}  // namespace orva
