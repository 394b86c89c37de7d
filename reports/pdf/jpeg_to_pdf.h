#pragma once
// One JPEG file becomes a one-page A4 PDF document.
#include <cstdint>
#include <filesystem>

namespace orva {

struct PdfWriter;

// Reads the JPEG file whole (up to fileSize bytes) and adds it as a page. 0 when added; 1 when
// the file cannot be read or is no 8-bit gray or RGB JPEG with a baseline, extended or
// progressive frame header.
int AddJpegFileToPdf(const std::filesystem::path& path, std::uintmax_t fileSize, PdfWriter* writer);

// Writes pdfPath as a PDF of one A4 page (595 by 841 points, no margin) showing the JPEG,
// fitted and centred, with XMP metadata and an information dictionary whose author is the
// user the process runs for. The document goes to a temporary file beside pdfPath that then
// replaces it, so a failure leaves no partial PDF. Returns 0 when pdfPath was written, 1
// otherwise.
int ConvertJpegToPdf(const std::filesystem::path& jpegPath, const std::filesystem::path& pdfPath);

}  // namespace orva
