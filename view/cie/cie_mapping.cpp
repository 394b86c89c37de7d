/*
 * Converts between the two coordinate systems and between chromaticities and bitmap pixels. Both
 * pixel directions build the same CieFrame, so a change to its margins moves them together.
 */
#include "view/cie/cie_mapping.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

// Far enough outside any bitmap a painter draws, and well inside the range of int.
constexpr double kFarOutside = 1.0e7;

int truncatedPixel(double value) {
  // NaN is caught first, because clamp would let it through and its conversion to int is
  // undefined.
  if (std::isnan(value)) return static_cast<int>(-kFarOutside);
  return static_cast<int>(std::clamp(value, -kFarOutside, kFarOutside));
}

}  // namespace

void XYToUV(double x, double y, double* u, double* v) {
  const double denominator = -2.0 * x + 12.0 * y + 3.0;
  if (denominator == 0.0) {
    *u = *v = 0.0;
    return;
  }
  *u = 4.0 * x / denominator;
  *v = 9.0 * y / denominator;
}

void UVToXY(double u, double v, double* x, double* y) {
  const double denominator = 6.0 * u - 16.0 * v + 12.0;
  if (denominator == 0.0) {
    *x = *y = 0.0;
    return;
  }
  *x = 9.0 * u / denominator;
  *y = 4.0 * v / denominator;
}

CieFrame::CieFrame(QSize bitmap)
    : left(32.0 * std::min(bitmap.width(), bitmap.height()) / 512.0),
      bottom(20.0 * std::min(bitmap.width(), bitmap.height()) / 512.0),
      width(bitmap.width()),
      height(bitmap.height()) {}

QPoint MapToBitmap(double first, double second, QSize bitmap) {
  const CieFrame frame(bitmap);
  // On 512 x 512 the margins are 32 and 20, so (0.5, 0.5) lands at 32 + 240 = 272 across and 492 -
  // 246 = 246 down.
  const double across = frame.left + first * (frame.width - frame.left);
  const double down = (frame.height - frame.bottom) - second * (frame.height - frame.bottom);
  return {truncatedPixel(across), truncatedPixel(down)};
}

void BitmapToChromaticity(double px, double py, QSize bitmap, double* first, double* second) {
  const CieFrame frame(bitmap);
  // A bitmap without width or height leaves no span, and the coordinate is then 0 instead of a
  // division by zero.
  const double spanX = frame.width - frame.left;
  const double spanY = frame.height - frame.bottom;
  *first = spanX > 0.0 ? (px + 0.5 - frame.left) / spanX : 0.0;
  *second = spanY > 0.0 ? (spanY - (py + 0.5)) / spanY : 0.0;
}

}  // namespace orva
