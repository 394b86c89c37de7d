/*
 * Encodes an image as JPEG in memory and drops partly written bytes when encoding fails.
 */
#include "app/ui/picture_jpeg.h"

#include <QBuffer>

namespace orva {

QByteArray JpegBytes(const QImage& picture, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  return picture.save(&buffer, "JPG", quality) ? bytes : QByteArray();
}

}  // namespace orva
