#pragma once
// Page pictures as JPEG files, through libjpeg.
#include <QImage>
#include <QString>
#include <vector>

namespace orva {

// The picture as JPEG bytes of the quality given (1 to 100): one component for a grayscale
// picture, three (RGB) for any other. The JFIF header states no resolution (density unit 0).
// Empty when the picture is empty or cannot be encoded.
std::vector<unsigned char> EncodeJpeg(const QImage& picture, int quality);

// Writes the picture as a JPEG file, replacing path only when the whole file was written.
bool SaveJpeg(const QImage& picture, const QString& path, int quality);

}  // namespace orva
