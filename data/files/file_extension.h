#pragma once
// File names of saved files: the extension replaced or added, and the numbers of several files
// saved under one chosen name.
#include <QString>

namespace orva {

// The path with the extension of its file part (from its last point on) replaced by extension,
// which begins with its point; a file part without a point gets the extension added.
QString WithFileExtension(const QString& path, const QString& extension);

// The path with the extension added unless it already ends with it (in any case).
QString WithExtensionAdded(const QString& path, const QString& extension);

// File number n of several saved under one chosen name: "-" and n in three digits before the
// extension when the name ends with it (as typed), else after the name, which then gets the
// extension: x.xls and x both give x-000.xls.
QString NumberedFileName(const QString& path, int n, const QString& extension);

}  // namespace orva
