#include "logging/trend_axis.h"

#include <cmath>
#include <initializer_list>

namespace orva {

bool TrendAxis::SetMinimum(double value) {
  if (value > maximum) return false;
  minimum = value;
  return true;
}

bool TrendAxis::SetMaximum(double value) {
  if (value < minimum) return false;
  maximum = value;
  return true;
}

double LabelStep(double minimum, double maximum, double increment, int pixels, int minSpacing) {
  const double span = maximum - minimum;
  if (!(span > 0) || pixels < 1) return 0;
  const double wanted = span * minSpacing / pixels;
  double step = increment > 0 ? increment : 0;
  if (step >= wanted) return step;
  // The smallest 1, 2 or 5 times a power of ten (times the increment when one is wanted) that fits.
  const double unit = step > 0 ? step : 1;
  const double base = std::pow(10.0, std::floor(std::log10(wanted / unit)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (unit * base * factor >= wanted) return unit * base * factor;
  }
  return unit * base * 10;
}

}  // namespace orva
