#pragma once
// The bin editor's pictures: what the corners and the ellipse fields mean, and the images of
// its command buttons.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace orva {

// A quadrangle with its corners P1 to P4 running counter-clockwise in the x, y plane.
QPixmap BinCornersPicture(QSize size);
// A turned ellipse with its centre, its semi-axes a and b and its angle from the x axis, the angle
// named by angleWord.
QPixmap EllipseFieldsPicture(QSize size, const QString& angleWord);

// The 24 x 24 command images by their index in the form's image list: 0 add, 3 modify, 4 remove.
enum class CommandImage { Add = 0, Modify = 3, Remove = 4 };
QIcon CommandIcon(CommandImage image);

}  // namespace orva
