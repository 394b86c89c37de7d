#pragma once
// Pictures of windows saved as JPEG files.
#include <QByteArray>
#include <QImage>

namespace orva {

// The picture as a JPEG file's bytes; empty when it can't be encoded.
QByteArray JpegBytes(const QImage& picture, int quality);

}  // namespace orva
