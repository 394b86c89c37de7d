/*
 * Supplies a report picture by its relative path. ReportPicture tries the file first; when it is
 * missing or cannot be decoded, drawn() compares the same path with the known names to choose a
 * drawing. The drawings start from blank() and paint over it, so they come out in the same RGB32
 * format as the converted files. The chromaticity diagrams share one routine and differ only in
 * the mode, geometry and side passed to it.
 */
#include "reports/page/report_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "reports/page/report_page.h"
#include "view/cie/cie_background.h"
#include "view/cie/cie_locus.h"
#include "view/cie/cie_mapping.h"

namespace orva {
namespace {

const QColor kSlate(0x3B, 0x4A, 0x5A);
const QColor kFrame(0xB8, 0xC0, 0xC8);

// An empty size is raised to one pixel a side, because a painter cannot open on a null image; the
// fill is needed because new image memory is uninitialised.
QImage blank(QSize size) {
  QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture.fill(Qt::white);
  return picture;
}

QImage square(QSize size) {
  QImage picture = blank(size);
  picture.fill(kSlate);
  return picture;
}

QImage box(QSize size) {
  QImage picture = blank(size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kFrame, 2));
  // The 2-pixel pen straddles its path, so moving the path in by 1 keeps the whole frame inside
  // the picture.
  painter.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 8, 8);
  return picture;
}

// left is the column of value 0 and top the row of topValue; the scales are pixels per unit. The
// horizontal grid lines and the horizontal axis end at maximum.
struct ChromaticityGeometry {
  double left, top, scaleX, scaleY, topValue, maximum;
};

constexpr ChromaticityGeometry kGeometry1931{53.0, 20.0, 655.5555, 655.55, 0.9, 0.8};
constexpr ChromaticityGeometry kGeometry1976{53.0, 20.0, 842.8571, 842.8571, 0.7, 0.6};

// The two-page report's diagrams: 0 at a sixteenth of the width from the left and 5/128 of the
// height from the bottom, 1 at the right and top edges.
constexpr int kUnitSide = kUnitDiagramPictureSide;
// With a side of 1024 these are 64 and 40, so 0 lies at column 64 and row 984, with 960 pixels per
// unit across and 984 down.
constexpr double kUnitLeft = kUnitSide * 0.0625;
constexpr double kUnitBottom = kUnitSide * 0.0390625;
constexpr ChromaticityGeometry kUnitGeometry{kUnitLeft, 0.0, kUnitSide - kUnitLeft, kUnitSide - kUnitBottom, 1.0, 1.0};

// White around the coloured area inside the spectrum locus, with the axes and a tenth grid.
QImage chromaticity(CieMode mode, const ChromaticityGeometry& g, int side) {
  QImage picture = blank(QSize(side, side));
  const auto toPixel = [&g](double first, double second) {
    return QPointF(g.left + first * g.scaleX, g.top + (g.topValue - second) * g.scaleY);
  };
  QPolygonF locus;
  for (const LocusPoint& point : SpectrumLocus(mode)) locus << toPixel(point.first, point.second);
  // Row by row, between pairs of the outline's crossings.
  for (int py = 0; py < picture.height(); ++py) {
    const double centre = py + 0.5;
    std::vector<double> crossings;
    for (qsizetype i = 0; i < locus.size(); ++i) {
      const QPointF a = locus[i];
      const QPointF b = locus[(i + 1) % locus.size()];
      // This half-open test counts a corner on the row's centre once when the outline passes
      // through it, and skips level edges. The closed outline therefore gives an even number of
      // crossings, and the division below never meets zero.
      if ((a.y() <= centre) == (b.y() <= centre)) continue;
      crossings.push_back(a.x() + (centre - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
    }
    std::sort(crossings.begin(), crossings.end());
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(py));
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // A pixel is coloured when its centre lies between the two crossings: 10.2 and 14.9 give
      // columns 10 to 14. The clamps keep the writes inside the row.
      const int from = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
      const int to = std::min(picture.width() - 1, static_cast<int>(std::floor(crossings[k + 1] - 0.5)));
      for (int px = from; px <= to; ++px) {
        // The inverse of toPixel, taken at the pixel's centre; the colour is asked for in x and y,
        // so 1976 values are converted first.
        const double first = (px + 0.5 - g.left) / g.scaleX;
        const double second = g.topValue - (centre - g.top) / g.scaleY;
        double x = first;
        double y = second;
        if (mode == CieMode::Cie1976) UVToXY(first, second, &x, &y);
        row[px] = DiagramBackgroundColour(x, y);
      }
    }
  }
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA4), 1, Qt::DotLine));
  // The small allowance keeps the top line where k * 0.1 rounds above topValue, as 7 * 0.1 does
  // against 0.7. The vertical lines use the same count, so the 1931 one at 0.9 falls at column
  // 643, outside the 640-pixel picture.
  for (int k = 0; k * 0.1 <= g.topValue + 1e-9; ++k) {
    const QPointF at = toPixel(k * 0.1, k * 0.1);
    painter.drawLine(QPointF(at.x(), g.top), QPointF(at.x(), toPixel(0, 0).y()));
    painter.drawLine(QPointF(g.left, at.y()), QPointF(toPixel(g.maximum, 0).x(), at.y()));
  }
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(toPixel(0, 0), toPixel(0, g.topValue));
  painter.drawLine(toPixel(0, 0), toPixel(g.maximum, 0));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawPolygon(locus);
  return picture;
}

// Bars start 29 pixels in from the left (734 on a background at 705) and run 283 pixels to 100.
QImage criBackground(QSize size) {
  QImage picture = blank(size);
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1, Qt::DotLine));
  for (int k = 0; k <= 5; ++k) {
    // Multiplying before dividing puts the lines at 29, 85, 142, 198, 255 and 312; steps of 283 /
    // 5 = 56 would end at 309.
    const int x = 29 + k * 283 / 5;
    painter.drawLine(x, 0, x, size.height() - 20);
  }
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(29, 0, 29, size.height() - 20);
  return picture;
}

QImage makerLogo(QSize size) {
  QImage picture = blank(size);
  QPainter painter(&picture);
  painter.setFont(ReportFont(size.height() / 2, true));
  painter.setPen(kSlate);
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("ORVA ONE"));
  return picture;
}

// The logo of the firm the second photon-flux report is made for.
QImage secondMakerLogo(QSize size) {
  QImage picture = blank(size);
  QPainter painter(&picture);
  painter.setFont(ReportFont(size.height() * 3 / 5, true));
  painter.setPen(QColor(0x1F, 0x5A, 0x8C));
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("DRAVO"));
  return picture;
}

// The reference circle of the colour vector graphic: -1.5 to 1.5 across the picture, radius 1.
QImage vectorBackground() {
  QImage picture = blank(QSize(600, 600));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
  painter.drawEllipse(QPointF(300, 300), 200, 200);
  return picture;
}

// The chromaticity and colour vector drawings ignore size and keep their own. A name without a
// branch, such as the box pictures, gets the rounded frame.
QImage drawn(const char* name, QSize size) {
  if (std::strcmp(name, kSquarePicture) == 0) return square(size);
  if (std::strcmp(name, kCie1931Picture) == 0)
    return chromaticity(CieMode::Cie1931, kGeometry1931, kChromaticityPictureSide);
  if (std::strcmp(name, kCie1976Picture) == 0)
    return chromaticity(CieMode::Cie1976, kGeometry1976, kChromaticityPictureSide);
  if (std::strcmp(name, kUnitCie1931Picture) == 0) return chromaticity(CieMode::Cie1931, kUnitGeometry, kUnitSide);
  if (std::strcmp(name, kUnitCie1976Picture) == 0) return chromaticity(CieMode::Cie1976, kUnitGeometry, kUnitSide);
  if (std::strcmp(name, kSecondMakerLogoPicture) == 0) return secondMakerLogo(size);
  if (std::strcmp(name, kCriPicture) == 0) return criBackground(size);
  if (std::strcmp(name, kMakerLogoPicture) == 0) return makerLogo(size);
  if (std::strcmp(name, kTm30Picture) == 0) return vectorBackground();
  return box(size);
}

}  // namespace

QString ProgramFolderOrOwn(QString programFolder) {
  return programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(programFolder);
}

QImage ReportPicture(const QString& programFolder, const char* relativePath, QSize size) {
  const QString path = QDir(programFolder).filePath(QString::fromLatin1(relativePath));
  if (QFile::exists(path)) {
    QImage picture(path);
    // A picture read from a file keeps its own pixel size; the size argument serves only the
    // drawings.
    if (!picture.isNull()) return picture.convertToFormat(QImage::Format_RGB32);
  }
  return drawn(relativePath, size);
}

}  // namespace orva
