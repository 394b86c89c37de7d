#pragma once
#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace orva {

// The program's icons are SVG drawings compiled into the program (":/icons/NAME.svg").
QString iconPath(const QString& name);

// An icon drawn with Qt SVG at whatever size and pixel ratio it is asked for, so it is sharp on
// any screen. "currentColor" in the drawing takes `colour`; an invalid colour leaves it black.
// A drawing that cannot be read gives a null icon.
QIcon svgIcon(const QString& path, const QColor& colour = QColor());

// The drawing in `svg` (its "currentColor" as `colour`) on a transparent image of `pixels`;
// a null image when the text is no drawing.
QImage renderSvg(const QByteArray& svg, QSize pixels, const QColor& colour = QColor());

}  // namespace orva
