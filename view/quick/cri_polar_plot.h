#pragma once
// The polar plot of the colour rendering indices (CRI PIE): R1 to R15 and Ra as sixteen
// vertices round the centre of a square picture, over a background of rings and spokes.
#include <QImage>
#include <QPoint>
#include <array>

namespace orva {

inline constexpr float kCriPolarRadiusFactor = 0.7425f;

// The sixteen vertices on a picture of side `side`: vertex i (R(i + 1), then Ra for i = 15) lies
// at angle 22.5 i - 67.5 degrees, value / 100 of the radius (side / 2) x 0.7425 from the centre,
// y downwards; a negative value lies beyond the centre. A coordinate left of or above the
// picture is mirrored back by its absolute value.
std::array<QPoint, 16> CriPolarVertices(int side, const float (&ri)[15], float ra);

// The background of the plot at size `size`: rings at 20, 40, 60, 80 and 100 and one spoke per
// vertex, labelled R1 ... R15 and Ra.
QImage CriPolarBackground(QSize size);

// The plot: the background, and with values the closed polygon of the vertices (pen 2, dark
// grey) and each vertex marked by a small blue square; an index not measured or not a number
// has no vertex.
QImage CriPolarPicture(QSize size, const float (*ri)[15], float ra);

}  // namespace orva
