#include "view/cie/cie_background.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "view/cie/cie_colour_run.h"
#include "view/cie/cie_locus.h"

namespace orva {
namespace {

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

// Linear sRGB of the colour with Y = 1 and X, Z as given (IEC 61966-2-1 matrix).
LinearRgb linearRgb(double bigX, double bigZ) {
  return {3.2406 * bigX - 1.5372 - 0.4986 * bigZ, -0.9689 * bigX + 1.8758 + 0.0415 * bigZ,
          0.0557 * bigX - 0.2040 + 1.0570 * bigZ};
}

// X and Z of the chromaticity (first, second) of the mode at Y = 1; false where there is none.
bool tristimulusPerY(CieMode mode, double first, double second, double* bigX, double* bigZ) {
  if (!(second > 0.0)) return false;
  if (mode == CieMode::Cie1931) {
    *bigX = first / second;
    *bigZ = (1.0 - first - second) / second;
  } else {
    *bigX = 9.0 * first / (4.0 * second);
    *bigZ = (12.0 - 3.0 * first - 20.0 * second) / (4.0 * second);
  }
  return true;
}

}  // namespace

QRgb DiagramBackgroundColour(double x, double y) {
  double bigX = 0.0, bigZ = 0.0;
  if (!tristimulusPerY(CieMode::Cie1931, x, y, &bigX, &bigZ)) return qRgb(0, 0, 0);
  return DisplayedColour(linearRgb(bigX, bigZ));
}

void PaintGeneratedBackground(QImage& layer, CieMode mode, QSize bitmap, QPoint origin, QRect area) {
  const CieFrame frame(bitmap);
  // The outline and the colours in the bitmap's own pixels, so that nothing depends on the origin.
  std::vector<QPointF> outline;
  for (const LocusPoint& p : SpectrumLocus(mode))
    outline.emplace_back(frame.left + p.first * (frame.width - frame.left), (frame.height - frame.bottom) * (1.0 - p.second));
  const QRect shown = QRect(QPoint(0, 0), layer.size()) & QRect(-origin, bitmap) & area;
  std::vector<double> across;
  for (int row = shown.top(); row <= shown.bottom(); ++row) {
    const int bitmapRow = row + origin.y();
    crossings(outline, bitmapRow + 0.5, across);
    if (across.size() < 2) continue;
    // Along a row the second coordinate is fixed, and X and Z at Y = 1 are linear in the first
    // in either mode: the linear colour steps by a constant from pixel to pixel.
    double first0 = 0.0, first1 = 0.0, second = 0.0;
    BitmapToChromaticity(0, bitmapRow, bitmap, &first0, &second);
    BitmapToChromaticity(1, bitmapRow, bitmap, &first1, &second);
    double x0 = 0.0, z0 = 0.0, x1 = 0.0, z1 = 0.0;
    if (!tristimulusPerY(mode, first0, second, &x0, &z0) || !tristimulusPerY(mode, first1, second, &x1, &z1))
      continue;
    const LinearRgb start = linearRgb(x0, z0), next = linearRgb(x1, z1);
    const LinearRgb step{next.r - start.r, next.g - start.g, next.b - start.b};
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(row));
    for (std::size_t c = 0; c + 1 < across.size(); c += 2) {
      const int from = std::max(shown.left(), static_cast<int>(std::ceil(across[c] - 0.5)) - origin.x());
      const int to = std::min(shown.right(), static_cast<int>(std::ceil(across[c + 1] - 0.5)) - 1 - origin.x());
      PaintColourRun(line, from, to, origin.x(), start, step);
    }
  }
}

}  // namespace orva
