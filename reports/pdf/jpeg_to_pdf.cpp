/*
 * Turns a JPEG file into PDF bytes in memory and writes them out only when the whole document is
 * ready. ConvertJpegToPdf creates the writer, has AddJpegFileToPdf load, check and add the
 * picture, finishes the document, copies it out and replaces the target file. Any step that fails
 * ends the run with 1 before the target is touched.
 */
#include "reports/pdf/jpeg_to_pdf.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/whole_file.h"
#include "reports/pdf/jpeg_info.h"
#include "reports/pdf/pdf_date.h"
#include "reports/pdf/pdf_writer.h"

namespace orva {
namespace {

constexpr double kA4WidthInches = 8.27;
constexpr double kA4HeightInches = 11.69;

std::string authorName() {
  // The first variable that is set wins, even when its value is empty; SUDO_USER leads because
  // under sudo the others can name root.
  for (const char* variable : {"SUDO_USER", "USER", "USERNAME", "LOGNAME"})
    if (const char* value = std::getenv(variable)) return value;
  return "anonymous";
}

}  // namespace

int AddJpegFileToPdf(const std::filesystem::path& path, std::uintmax_t fileSize, PdfWriter* writer) {
  std::vector<unsigned char> bytes;
  try {
    // A size beyond what the vector can hold throws length_error, one beyond memory bad_alloc;
    // both end as 1.
    bytes.resize(static_cast<std::size_t>(fileSize));
  } catch (const std::exception&) {
    return 1;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return 1;
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that is now shorter than fileSize leaves unread zeros at the end; cutting to the count
  // read keeps them out of the page.
  bytes.resize(static_cast<std::size_t>(in.gcount()));

  JpegInfo info;
  if (ReadJpegInfo(bytes.data(), bytes.size(), info) != 1 || !IsEmbeddableJpeg(info)) return 1;
  return PdfWriterAddJpegPage(writer, info.width, info.height, bytes.size(), bytes.data(), info.components == 3,
                              info.dpiX, info.dpiY);
}

int ConvertJpegToPdf(const std::filesystem::path& jpegPath, const std::filesystem::path& pdfPath) {
  const std::string author = authorName();
  // Truncated to whole points: 8.27 * 72 = 595.44 gives 595, 11.69 * 72 = 841.68 gives 841.
  std::unique_ptr<PdfWriter> writer = PdfWriterCreate(kA4WidthInches, kA4HeightInches, 0.0);
  if (!writer) {
    std::fputs("Error Init.\n", stderr);
    return 1;
  }
  std::error_code error;
  const std::uintmax_t fileSize = std::filesystem::file_size(jpegPath, error);
  if (error || AddJpegFileToPdf(jpegPath, fileSize, writer.get()) != 0) return 1;

  const std::string date = IsoDateText(std::time(nullptr));
  if (date.empty()) return 1;
  const std::int64_t size =
      PdfWriterFinish(*writer, date, "", author, "jpeg2pdf", "Generated from JPEG images", "jpeg2pdf");
  if (size <= 0) return 1;

  std::vector<unsigned char> document;
  try {
    document.resize(static_cast<std::size_t>(size));
  } catch (const std::exception&) {
    return 1;
  }
  // Goes in as the room in the buffer and comes back as the bytes copied.
  std::size_t length = document.size();
  if (PdfWriterCopyOut(std::move(writer), document.data(), length) != 0) return 1;
  document.resize(length);
  if (!platform::ReplaceFileWhole(pdfPath, std::string_view(reinterpret_cast<const char*>(document.data()), length)))
    return 1;
  std::fputs("Done.\n", stdout);
  return 0;
}

}  // namespace orva
