/*
 * Turns SVG text into icons and images. svgIcon reads and colours a drawing once, checks that it
 * parses, and hands the bytes to an engine that renders them anew for each requested size. The
 * engine's pixmap calls end in paint, so a pixmap and direct painting look alike. renderSvg takes
 * the same colouring step but draws straight into an image.
 */
#include "app/ui/svg_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <utility>

namespace orva {
namespace {

QByteArray coloured(QByteArray svg, const QColor& colour) {
  // HexRgb carries no alpha: a half-transparent red goes in as #ff0000.
  if (colour.isValid()) svg.replace("currentColor", colour.name(QColor::HexRgb).toLatin1());
  return svg;
}

class SvgIconEngine final : public QIconEngine {
 public:
  explicit SvgIconEngine(QByteArray svg) : svg_(std::move(svg)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QSvgRenderer renderer(svg_);
    // Saving and restoring keeps the opacity for disabled icons from leaking into the caller's
    // later drawing.
    painter->save();
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    renderer.render(painter, QRectF(rect));
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The size comes in device pixels already; the scale only says what they stand for.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      // The inner scope ends the painter before the image is moved from; a painter must not
      // outlive its device.
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      paint(&painter, image.rect(), mode, state);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // An image of 32 pixels at scale 2 is shown 16 units wide.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QIconEngine* clone() const override { return new SvgIconEngine(svg_); }
  QString key() const override { return QStringLiteral("orva-svg"); }

 private:
  QByteArray svg_;
};

}  // namespace

QString iconPath(const QString& name) { return QStringLiteral(":/icons/%1.svg").arg(name); }

QIcon svgIcon(const QString& path, const QColor& colour) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray svg = coloured(file.readAll(), colour);
  // Checked here because the engine's paint does not test whether its renderer is valid.
  if (!QSvgRenderer(svg).isValid()) return {};
  // QIcon takes ownership of the engine.
  return QIcon(new SvgIconEngine(std::move(svg)));
}

QImage renderSvg(const QByteArray& svg, QSize pixels, const QColor& colour) {
  QSvgRenderer renderer(coloured(svg, colour));
  if (!renderer.isValid() || pixels.isEmpty()) return {};
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(image.rect()));
  return image;
}

}  // namespace orva
