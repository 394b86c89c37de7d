/*
 * Turns a rendered page into a PDF by way of a temporary JPEG, and completes PDF file names.
 */
#include "reports/page/page_pdf.h"

#include <QDir>
#include <QFile>

#include "data/files/wait_for_file.h"
#include "platform/qt/app_data_folder.h"
#include "reports/page/jpeg_encoder.h"
#include "reports/pdf/jpeg_to_pdf.h"

namespace orva {

bool WritePagePdf(const QImage& page, const QString& jpegName, const QString& pdfPath, int quality) {
  const QString jpegPath = QDir(platform::appDataFolder()).filePath(jpegName);
  const bool written = SaveJpeg(page, jpegPath, quality);
  bool converted = false;
  if (written && WaitForFile(jpegPath, 3000))
    converted = ConvertJpegToPdf(jpegPath.toStdString(), pdfPath.toStdString()) == 0;
  // Runs after failures too, so that no temporary picture stays behind; two runs sharing a
  // jpegName would disturb each other.
  if (QFile::exists(jpegPath)) QFile::remove(jpegPath);
  return written && converted;
}

QString WithPdfExtension(const QString& fileName) {
  // "a.pdf.txt" stays as it is, while "a.PDF" becomes "a.PDF.pdf".
  return fileName.contains(QStringLiteral(".pdf")) ? fileName : fileName + QStringLiteral(".pdf");
}

}  // namespace orva
