/*
 * Works on the text of the path alone and never looks at the disk.
 */
#include "view/file_extension.h"

namespace orva {

QString WithFileExtension(const QString& path, const QString& extension) {
  const qsizetype fileStart =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
  const qsizetype point = path.lastIndexOf(QLatin1Char('.'));
  // For "a.b/c", point is 1 and fileStart 4, so the folder's point stays and the extension is
  // appended.
  return (point >= fileStart ? path.left(point) : path) + extension;
}

}  // namespace orva
