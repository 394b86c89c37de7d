#include "view/cie/cie_background.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "view/cie/cie_locus.h"

namespace orva {
namespace {

constexpr int kEncodeSteps = 4096;

// The sRGB transfer function over [0, 1] in kEncodeSteps steps, as 8-bit values.
const std::array<std::uint8_t, kEncodeSteps + 1>& srgbEncoding() {
  static const auto table = [] {
    std::array<std::uint8_t, kEncodeSteps + 1> encoded{};
    for (int i = 0; i <= kEncodeSteps; ++i) {
      const double linear = static_cast<double>(i) / kEncodeSteps;
      const double value = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
      encoded[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(value * 255.0));
    }
    return encoded;
  }();
  return table;
}

std::uint8_t encode(double linear) {
  const double step = std::clamp(linear, 0.0, 1.0) * kEncodeSteps;
  return srgbEncoding()[static_cast<std::size_t>(step + 0.5)];
}

// The crossings of the outline with the horizontal line at y, sorted.
void crossings(const std::vector<QPointF>& outline, double y, std::vector<double>& out) {
  out.clear();
  const std::size_t n = outline.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const QPointF& a = outline[j];
    const QPointF& b = outline[i];
    if ((a.y() <= y) == (b.y() <= y)) continue;
    out.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
  }
  std::sort(out.begin(), out.end());
}

}  // namespace

QRgb DiagramBackgroundColour(double x, double y) {
  if (!(y > 0.0)) return qRgb(0, 0, 0);
  const double bigX = x / y;
  const double bigZ = (1.0 - x - y) / y;
  // IEC 61966-2-1: CIE XYZ to linear sRGB.
  double rgb[3] = {3.2406 * bigX - 1.5372 - 0.4986 * bigZ, -0.9689 * bigX + 1.8758 + 0.0415 * bigZ,
                   0.0557 * bigX - 0.2040 + 1.0570 * bigZ};
  for (double& c : rgb) c = std::max(c, 0.0);
  const double largest = std::max({rgb[0], rgb[1], rgb[2]});
  if (!(largest > 0.0)) return qRgb(0, 0, 0);
  return qRgb(encode(rgb[0] / largest), encode(rgb[1] / largest), encode(rgb[2] / largest));
}

void PaintGeneratedBackground(QImage& layer, CieMode mode, QSize bitmap, QPoint origin) {
  const CieFrame frame(bitmap);
  std::vector<QPointF> outline;
  for (const LocusPoint& p : SpectrumLocus(mode)) {
    outline.emplace_back(frame.left + p.first * (frame.width - frame.left) - origin.x(),
                         (frame.height - frame.bottom) * (1.0 - p.second) - origin.y());
  }
  const QRect shown = QRect(QPoint(0, 0), layer.size()) & QRect(-origin, bitmap);
  std::vector<double> across;
  for (int row = shown.top(); row <= shown.bottom(); ++row) {
    crossings(outline, row + 0.5, across);
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(row));
    for (std::size_t c = 0; c + 1 < across.size(); c += 2) {
      const int from = std::max(shown.left(), static_cast<int>(std::ceil(across[c] - 0.5)));
      const int to = std::min(shown.right(), static_cast<int>(std::ceil(across[c + 1] - 0.5)) - 1);
      for (int column = from; column <= to; ++column) {
        double first = 0.0, second = 0.0;
        BitmapToChromaticity(column + origin.x(), row + origin.y(), bitmap, &first, &second);
        if (mode == CieMode::Cie1976) UVToXY(first, second, &first, &second);
        line[column] = DiagramBackgroundColour(first, second);
      }
    }
  }
}

}  // namespace orva
