/*
 * Walks the marker segments of a JPEG from the start marker to the first supported frame header
 * and fills JpegInfo from it. ReadJpegInfo lets readJfifDensity settle the resolution first, then
 * hops from segment to segment by their stated lengths. IsEmbeddableJpeg judges the filled result
 * afterwards.
 */
#include "reports/pdf/jpeg_info.h"

#include <cstring>

namespace orva {
namespace {

unsigned bigEndian16(const unsigned char* bytes) { return (unsigned{bytes[0]} << 8) | bytes[1]; }

// A JFIF APP0 segment directly after the start marker: FF E0, length, "JFIF\0", version,
// unit (byte 13), horizontal (14-15) and vertical (16-17) density.
void readJfifDensity(const unsigned char* data, std::size_t length, JpegInfo& info) {
  // The defaults go in first, so an early return below leaves 300 by 300, whatever info held
  // before.
  info.dpiX = kDefaultJpegDpi;
  info.dpiY = kDefaultJpegDpi;
  if (length < 18 || data[2] != 0xFF || data[3] != 0xE0) return;
  // The length field counts itself: 2 + 5 name + 2 version + 1 unit + 4 densities + 2 thumbnail
  // size = 16.
  if (bigEndian16(data + 4) < 16 || std::memcmp(data + 6, "JFIF", 5) != 0) return;
  const unsigned unit = data[13];
  const unsigned densityX = bigEndian16(data + 14);
  const unsigned densityY = bigEndian16(data + 16);
  // A density of 0 would put the page at an infinite size.
  if (densityX == 0 || densityY == 0) return;
  if (unit == 1) {
    info.dpiX = densityX;
    info.dpiY = densityY;
  } else if (unit == 2) {
    // Unit 2 is dots per centimetre: 118 becomes 299.72 per inch.
    info.dpiX = densityX * 2.54;
    info.dpiY = densityY * 2.54;
  }
}

bool isSupportedFrame(unsigned char marker) { return marker == 0xC0 || marker == 0xC1 || marker == 0xC2; }

}  // namespace

int ReadJpegInfo(const unsigned char* data, std::size_t length, JpegInfo& info) {
  if (data == nullptr || length < 6 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return 0;
  readJfifDensity(data, length, info);

  // position is the offset of a length field, so adding the length lands on the next marker: a
  // length of 16 at offset 4 leads to 20.
  std::size_t position = 4;
  std::size_t segmentLength = bigEndian16(data + 4);
  while (position < length && position + segmentLength < length) {
    const std::size_t marker = position + segmentLength;
    if (data[marker] != 0xFF || marker + 4 > length) return 0;
    if (isSupportedFrame(data[marker + 1])) {
      const std::size_t frameLength = bigEndian16(data + marker + 2);
      if (frameLength < 8 || marker + 2 + frameLength > length) return 0;
      const int components = data[marker + 9];
      // Three bytes per component follow the 8 fixed ones, so three components need at least 17.
      if (frameLength < 8 + 3 * static_cast<std::size_t>(components)) return 0;
      info.bitsPerSample = data[marker + 4];
      info.height = bigEndian16(data + marker + 5);
      info.width = bigEndian16(data + marker + 7);
      info.components = components;
      return 1;
    }
    position = marker + 2;
    segmentLength = bigEndian16(data + marker + 2);
  }
  return 0;
}

bool IsEmbeddableJpeg(const JpegInfo& info) {
  return info.bitsPerSample == 8 && (info.components == 1 || info.components == 3) && info.width > 0 &&
         info.height > 0;
}

}  // namespace orva
