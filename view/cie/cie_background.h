#pragma once
// The diagrams' background picture, made in the program: the area bounded by the spectrum
// locus and the purple line, each pixel in the colour of its own chromaticity, black around it.
// It is made through the same mapping as the points, so the two line up at every size.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include "view/cie/cie_mapping.h"

namespace orva {

// The colour shown at CIE 1931 (x, y): the brightest sRGB colour of that chromaticity, the
// components a display cannot show clipped to 0. Black where y is not above 0.
QRgb DiagramBackgroundColour(double x, double y);

// Paints the part of the picture that the layer (of format RGB32) shows within `area` (layer
// pixels): pixel (0, 0) of the layer is pixel `origin` of a diagram bitmap of size `bitmap`.
// Pixels outside the bitmap or the area stay as they are. A bitmap pixel comes out the same
// whatever the origin, so that a picture moved by a pan needs only the part it did not show.
void PaintGeneratedBackground(QImage& layer, CieMode mode, QSize bitmap, QPoint origin, QRect area);

}  // namespace orva
