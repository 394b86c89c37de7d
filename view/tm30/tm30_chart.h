#pragma once
// A chart of the TM-30 page: bars or diamond points, one colour each, with value marks the user
// can hide, a dashed guide line, and two axes with titles, each either fixed or fitted to the
// values.
#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "view/shared/painted_text.h"

namespace orva {

struct Tm30ChartAxis {
  QString title;
  bool automatic = true;
  double minimum = 0.0;
  double maximum = 100.0;
};

struct Tm30ChartItem {
  double x = 0.0;
  double y = 0.0;
  QColor colour;
  QString label;
};

class Tm30Chart : public QWidget {
  Q_OBJECT

 public:
  enum class Style { Bars, Diamonds };
  // Where an item's label goes: above it as its value mark, or under it on the bottom axis,
  // turned by 90 degrees.
  enum class Labels { Marks, BottomAxis };

  Tm30Chart(Style style, Labels labels, QWidget* parent = nullptr);

  void Clear();
  // An item whose value is not measured or not a number is left out.
  void Add(const Tm30ChartItem& item);
  // A dashed silver line through the points.
  void SetGuide(std::vector<QPointF> points);
  void SetMarksVisible(bool visible);
  void SetTitle(const QString& title);
  // Pixels kept free inside the plot's frame above and below the values, where marks drawn
  // beside the chart stand clear of the frame and the axis numbers.
  void SetMarkRoom(int pixels);

  Tm30ChartAxis bottomAxis;
  Tm30ChartAxis leftAxis;

  const std::vector<Tm30ChartItem>& items() const { return items_; }
  bool marksVisible() const { return marksVisible_; }
  const QString& title() const { return title_; }
  // The pixel of a value pair, and the rectangle of bar i (of the diamond for points).
  QPoint ToPixel(double x, double y) const;
  QRect ItemRect(int i) const;
  // The range an axis shows: its own when fixed, else fitted to the items.
  std::pair<double, double> BottomRange() const;
  std::pair<double, double> LeftRange() const;
  // The texts the last paint drew, in the chart's pixels.
  const PaintedTexts& paintedTexts() const { return painted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect PlotArea() const;
  // The plot area less the mark room: where the values are drawn.
  QRect ValueArea() const;
  void PaintAxes(QPainter& painter, const QRect& area);

  Style style_;
  Labels labels_;
  std::vector<Tm30ChartItem> items_;
  std::vector<QPointF> guide_;
  bool marksVisible_ = true;
  int markRoom_ = 0;
  QString title_;
  PaintedTexts painted_;
};

}  // namespace orva
