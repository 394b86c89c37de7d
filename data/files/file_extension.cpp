#include "data/files/file_extension.h"

#include <algorithm>

namespace orva {

QString WithFileExtension(const QString& path, const QString& extension) {
  const qsizetype fileStart =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
  const qsizetype point = path.lastIndexOf(QLatin1Char('.'));
  return (point >= fileStart ? path.left(point) : path) + extension;
}

QString WithExtensionAdded(const QString& path, const QString& extension) {
  return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

QString NumberedFileName(const QString& path, int n, const QString& extension) {
  const QString number = QStringLiteral("-%1").arg(n, 3, 10, QLatin1Char('0'));
  if (!path.endsWith(extension, Qt::CaseInsensitive)) return path + number + extension;
  const qsizetype base = path.size() - extension.size();
  return path.left(base) + number + path.mid(base);
}

}  // namespace orva
