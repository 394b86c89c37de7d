#pragma once
// What the PDF writer needs to know of a JPEG picture, read from its header bytes alone; the
// picture itself is never decoded.
#include <cstddef>
#include <cstdint>

namespace orva {

struct JpegInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int components = 0;
  int bitsPerSample = 0;  // the frame header's sample precision
  double dpiX = 300.0;
  double dpiY = 300.0;
};

// The resolution the writer assumes when the picture states none.
inline constexpr double kDefaultJpegDpi = 300.0;

// Reads the size, component count, sample precision and resolution from JPEG data in memory.
// Returns 1 when a baseline, extended sequential or progressive frame header lies wholly
// within the data, 0 otherwise (not a JPEG, another frame kind, a broken segment chain).
// The resolution comes only from a JFIF segment right after the start marker; without one, or
// with a density unit or density of 0, it is 300 by 300 dots per inch.
int ReadJpegInfo(const unsigned char* data, std::size_t length, JpegInfo& info);

// True for what the writer can embed as an 8-bit gray or RGB DCT image.
bool IsEmbeddableJpeg(const JpegInfo& info);

}  // namespace orva
