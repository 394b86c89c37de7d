/*
 * Encodes a picture into JPEG bytes in memory and, on request, writes them to a file. EncodeJpeg
 * brings the pixels into one of two layouts, compress feeds them to libjpeg row by row, and the
 * resulting C buffer is copied into a vector. An empty vector means failure, which SaveJpeg checks
 * before it touches the file.
 */
#include "reports/page/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "data/files/file_bytes.h"

namespace orva {
namespace {

// base must stay the first member: libjpeg hands back a pointer to it, which leaveOnError casts to
// the whole structure.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so control jumps to the setjmp in compress,
// which then sees 1.
[[noreturn]] void leaveOnError(j_common_ptr compressor) {
  std::longjmp(reinterpret_cast<ErrorManager*>(compressor->err)->jump, 1);
}

// Stands in for libjpeg's default of printing messages to stderr.
void ignoreMessage(j_common_ptr) {}

// libjpeg reports errors by a jump back here; nothing in this frame has a destructor, so the
// jump skips none. On success the caller frees *out with std::free.
bool compress(const QImage& picture, bool gray, int quality, unsigned char** out, unsigned long* size) {
  jpeg_compress_struct compressor{};
  ErrorManager error{};
  compressor.err = jpeg_std_error(&error.base);
  error.base.error_exit = leaveOnError;
  error.base.output_message = ignoreMessage;
  // Set before the first call that can fail, since a jump needs a filled buffer; the direct pass
  // returns 0 and goes on.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&compressor);
    std::free(*out);
    *out = nullptr;
    return false;
  }
  jpeg_create_compress(&compressor);
  jpeg_mem_dest(&compressor, out, size);
  compressor.image_width = static_cast<JDIMENSION>(picture.width());
  compressor.image_height = static_cast<JDIMENSION>(picture.height());
  compressor.input_components = gray ? 1 : 3;
  compressor.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so it is set first; the quality then replaces the
  // default tables.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  // jpeg_write_scanlines advances next_scanline itself.
  while (compressor.next_scanline < compressor.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(static_cast<int>(compressor.next_scanline)));
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}

}  // namespace

std::vector<unsigned char> EncodeJpeg(const QImage& picture, int quality) {
  if (picture.isNull()) return {};
  const bool gray = picture.format() == QImage::Format_Grayscale8;
  // compress reads one byte per pixel for gray and three in the order R, G, B otherwise, whatever
  // the picture's own format.
  const QImage rows = gray ? picture : picture.convertToFormat(QImage::Format_RGB888);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  if (!compress(rows, gray, quality, &bytes, &size)) return {};
  // Frees the C buffer even when building the vector throws.
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(bytes, &std::free);
  return std::vector<unsigned char>(owned.get(), owned.get() + size);
}

bool SaveJpeg(const QImage& picture, const QString& path, int quality) {
  const std::vector<unsigned char> jpeg = EncodeJpeg(picture, quality);
  if (jpeg.empty()) return false;
  return SaveFileBytes(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
}

}  // namespace orva
