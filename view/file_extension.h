#pragma once
#include <QString>

namespace orva {

// The path with the extension of its file part (from its last point on) replaced by extension,
// which begins with its point; a file part without a point gets the extension added.
QString WithFileExtension(const QString& path, const QString& extension);

}  // namespace orva
