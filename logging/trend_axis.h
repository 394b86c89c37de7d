#pragma once
// One axis of the trend chart: automatic (fitted to the data) or fixed limits, the step wanted
// between labels, and whether the labels show. A limit that would cross the other is refused,
// which is why callers order their changes.
namespace orva {

struct TrendAxis {
  bool automatic = true;
  double minimum = 0;
  double maximum = 0;
  double increment = 0;  // 0: chosen from the axis's length
  bool labels = true;

  // False, changing nothing, when the value lies above the maximum (below the minimum).
  bool SetMinimum(double value);
  bool SetMaximum(double value);
};

// The step between labels: the wanted increment (or 1, 2 or 5 times a power of ten when none is
// wanted) grown until labels on an axis of this many pixels stand at least minSpacing apart.
double LabelStep(double minimum, double maximum, double increment, int pixels, int minSpacing);

}  // namespace orva
