#pragma once
// Where a chromaticity lies on a diagram bitmap, and the conversion between the two diagrams'
// coordinates.
#include <QPoint>
#include <QSize>

namespace orva {

// The diagrams' two coordinate systems.
enum class CieMode { Cie1931 = 0, Cie1976 = 1 };

// CIE 1976 u', v' of CIE 1931 x, y; both 0 where the denominator -2x + 12y + 3 is 0.
void XYToUV(double x, double y, double* u, double* v);
// CIE 1931 x, y of CIE 1976 u', v'; both 0 where the denominator 6u' - 16v' + 12 is 0.
void UVToXY(double u, double v, double* x, double* y);

// The frame every diagram is drawn to: on a bitmap of W x H pixels with s = min(W, H), the
// coordinate 0 lies m = 32 s / 512 pixels right of the left edge and k = 20 s / 512 pixels above
// the bottom edge, the coordinate 1 at the right and top edges.
struct CieFrame {
  explicit CieFrame(QSize bitmap);
  double left = 0.0;    // m
  double bottom = 0.0;  // k
  double width = 0.0;   // W
  double height = 0.0;  // H
};

// The bitmap pixel of a chromaticity (first, second): m + first (W - m) across and
// (H - k) - second (H - k) down, each truncated toward zero. Values that land beyond any bitmap
// (or are no number) give a pixel far outside it.
QPoint MapToBitmap(double first, double second, QSize bitmap);
// The chromaticity at the centre of a bitmap pixel, the inverse of MapToBitmap.
void BitmapToChromaticity(double px, double py, QSize bitmap, double* first, double* second);

}  // namespace orva
