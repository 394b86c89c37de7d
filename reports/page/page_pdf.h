#pragma once
// A rendered report page written as a one-page PDF document through a JPEG in the user's
// application-data folder.
#include <QImage>
#include <QString>

namespace orva {

// Saves the page as jpegName in the application-data folder, waits for it, converts it to
// pdfPath and deletes the JPEG. True only when the JPEG was written and the conversion wrote
// the document.
bool WritePagePdf(const QImage& page, const QString& jpegName, const QString& pdfPath, int quality);

// The name with ".pdf" appended unless ".pdf" occurs anywhere in it (case-sensitive).
QString WithPdfExtension(const QString& fileName);

}  // namespace orva
