// Build step: draws the device page's product pictures from the families' drawings.
//   orva_render_pictures DRAWINGS_FOLDER IMAGES_FOLDER
// Each picture is its family's drawing with the model name written in it and, for the connected
// picture, the connected marks shown. Returns non-zero when a drawing is missing or a picture
// cannot be written.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <string>

#include "shell/product_pictures.h"

namespace {

constexpr QSize kPictureSize(960, 1080);

QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

QString connectedName(std::string_view plain) {
  QString name = text(plain);
  return name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1Char('C'));
}

bool render(const QByteArray& drawing, std::string_view model, bool connected, const QString& path) {
  QByteArray svg = drawing;
  svg.replace("@MODEL@", text(model).toHtmlEscaped().toUtf8());
  svg.replace("@STATUS@", connected ? "#2fd67a" : "#8a99a8");
  svg.replace("@CONNECTED@", connected ? "1" : "0");
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return false;
  QImage picture(kPictureSize, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(picture.rect()));
  }
  return picture.save(path, "JPG", 92);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DRAWINGS_FOLDER IMAGES_FOLDER\n", argv[0]);
    return 2;
  }
  const QDir drawings(QString::fromLocal8Bit(argv[1]));
  const QDir images(QString::fromLocal8Bit(argv[2]));
  if (!QDir().mkpath(images.path())) return 1;
  int failures = 0;
  for (const orva::ProductPicture& picture : orva::kProductPictures) {
    QFile file(drawings.filePath(text(picture.family) + QStringLiteral(".svg")));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "no drawing %s\n", qPrintable(file.fileName()));
      ++failures;
      continue;
    }
    const QByteArray drawing = file.readAll();
    if (!render(drawing, picture.model, false, images.filePath(text(picture.plain)))) ++failures;
    // A model whose connected picture is another model's has none of its own.
    if (text(picture.connected) == connectedName(picture.plain) &&
        !render(drawing, picture.model, true, images.filePath(text(picture.connected))))
      ++failures;
  }
  if (failures != 0) std::fprintf(stderr, "%d pictures could not be drawn\n", failures);
  return failures == 0 ? 0 : 1;
}
