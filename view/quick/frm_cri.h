#pragma once
// The CRI panel: horizontal bars of the special colour rendering indices R1 to R15, each in its
// own colour, on an axis that ends at 100, with each value written right of its bar.
#include <QString>
#include <QWidget>
#include <vector>

#include "data/queues/sp_tank_q_item.h"
#include "data/queues/t_color.h"
#include "view/shared/painted_text.h"

namespace orva {

struct CriBar {
  QString label;
  TColor colour = 0;
  float value = 0.0f;
  // False for an index not measured, not a number, or left undefined for a light without a
  // colour temperature: no bar, and "N/A" as its value.
  bool shown = true;
};

class TfrmCRI : public QWidget {
  Q_OBJECT

 public:
  // The fixed colours of R1 ... R15.
  static const TColor kBarColours[15];

  explicit TfrmCRI(QWidget* parent = nullptr);

  // Bars R1 to R15 anew with the entry's values.
  void ShowRecord(const TSPTankQItem& entry);
  // Bars 1 to 8 to 0; bars 9 to 15 anew at 0.
  void Reset();

  const std::vector<CriBar>& bars() const { return bars_; }
  // Where bar i (from 0) is drawn, and the pixel column of a value on the axis.
  QRect barRect(int i) const;
  int valueColumn(float value) const;
  // The texts the last paint drew, in the widget's pixels.
  const PaintedTexts& paintedTexts() const { return painted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect plotArea() const;
  float axisMinimum() const;

  // A bar's value as written right of it.
  static QString valueText(const CriBar& bar);

  std::vector<CriBar> bars_;
  PaintedTexts painted_;
};

}  // namespace orva
