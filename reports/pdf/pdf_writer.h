#pragma once
// A PDF 1.4 document of JPEG pages, assembled in memory: create, add pages, finish, copy out.
// The JPEG bytes are embedded as they are (DCT-compressed images), never decoded.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// The banner of the header's comment line and of the Producer entries.
inline constexpr std::string_view kPdfProducer = "ORVA ONE JPEG to PDF writer 1.0";
inline constexpr std::int32_t kPdfMaxPages = 15256;

struct PdfPageNode {
  std::vector<unsigned char> jpeg;  // the node's own copy
  std::uint32_t width = 0;          // pixels
  std::uint32_t height = 0;
  std::int32_t pageObject = 0;
  std::string before;  // the image object up to its stream data
  std::string after;   // the end of the image stream and the page's other objects
};

struct PdfWriter {
  std::vector<PdfPageNode> pages;  // in the order of adding
  std::int32_t pageCount = 0;
  std::string header;
  std::string tail;  // metadata, information, catalog, page tree, cross-references, trailer
  // One 20-byte entry ("oooooooooo ggggg k \n") per object number.
  std::vector<std::array<char, 20>> xref;
  std::uint32_t pageWidth = 0;  // points
  std::uint32_t pageHeight = 0;
  std::uint32_t nextObject = 2;  // object 1 is the page tree
  std::int64_t byteTotal = 0;
  std::int32_t nextImage = 0;
  double margin = 0.0;  // inches
  double maxImageWidth = 0.0;  // points: the page less two margins
  double maxImageHeight = 0.0;
  bool finished = false;
};

// A writer for pages of the size given in inches (truncated to whole points), its header
// written and object 0 entered as free; null when the memory cannot be had.
std::unique_ptr<PdfWriter> PdfWriterCreate(double pageWidthInches, double pageHeightInches, double marginInches);

// Enters object objectNumber (-1: the writer's next object number) at byte offset; kind 'f'
// (free) or 'n' (in use).
void PdfXrefSet(PdfWriter& writer, std::int64_t objectNumber, std::int64_t offset, char kind);

// Adds a page showing the JPEG data (width and height in pixels, resolution in dots per
// inch), scaled to fit the page with its aspect kept and centred; a picture wider than tall
// turns the page. Returns 0 when added; 1 when the writer is null or finished, the page limit
// is reached, the sizes cannot be placed or the memory cannot be had.
int PdfWriterAddJpegPage(PdfWriter* writer, std::uint32_t width, std::uint32_t height, std::size_t length,
                         const unsigned char* data, bool isColour, double dpiX, double dpiY);

// Writes the metadata, information, catalog and page-tree objects, the cross-reference table
// and the trailer. date: "YYYY-MM-DDTHH:MM:SS+HH:MM". Returns the size of the whole document
// in bytes, or 0 when it cannot be finished (no header or tail, already finished).
std::int64_t PdfWriterFinish(PdfWriter& writer, std::string_view date, std::string_view title,
                             std::string_view author, std::string_view keywords, std::string_view subject,
                             std::string_view creator);

// Copies the finished document into buffer when length is at least its size, sets length to
// the bytes copied and returns 0; otherwise copies nothing and returns 1. Frees the writer
// either way.
int PdfWriterCopyOut(std::unique_ptr<PdfWriter> writer, unsigned char* buffer, std::size_t& length);

}  // namespace orva
