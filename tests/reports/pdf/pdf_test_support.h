#pragma once
// Small JPEG headers made byte by byte, and a reader of the finished PDF's cross-reference
// table, shared by the writer's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orva::testing {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<unsigned char>(value >> 8));
  out.push_back(static_cast<unsigned char>(value & 0xFF));
}

// A segment: marker, length (counting itself) and payload.
inline void putSegment(Bytes& out, unsigned char marker, const Bytes& payload) {
  out.push_back(0xFF);
  out.push_back(marker);
  put16(out, static_cast<unsigned>(payload.size() + 2));
  out.insert(out.end(), payload.begin(), payload.end());
}

struct JpegShape {
  unsigned width = 1240;
  unsigned height = 1754;
  int components = 3;
  int precision = 8;
  unsigned char frame = 0xC0;
  bool jfif = true;
  unsigned char unit = 0;
  unsigned densityX = 1;
  unsigned densityY = 1;
  bool otherSegments = false;  // an Exif segment and a comment besides the quantisation table
};

// The header of a JPEG of that shape and some scan bytes: enough for the writer, which never
// decodes the picture.
inline Bytes jpegOfShape(const JpegShape& shape) {
  Bytes out{0xFF, 0xD8};
  if (shape.jfif) {
    Bytes app0{'J', 'F', 'I', 'F', 0, 1, 1, shape.unit};
    put16(app0, shape.densityX);
    put16(app0, shape.densityY);
    app0.push_back(0);
    app0.push_back(0);
    putSegment(out, 0xE0, app0);
  }
  if (shape.otherSegments) putSegment(out, 0xE1, Bytes{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42});
  Bytes table(65, 1);
  table[0] = 0;
  putSegment(out, 0xDB, table);
  if (shape.otherSegments) putSegment(out, 0xFE, Bytes{'a', ' ', 'c', 'o', 'm', 'm', 'e', 'n', 't'});
  Bytes frame{static_cast<unsigned char>(shape.precision)};
  put16(frame, shape.height);
  put16(frame, shape.width);
  frame.push_back(static_cast<unsigned char>(shape.components));
  for (int c = 0; c < shape.components; ++c) {
    frame.push_back(static_cast<unsigned char>(c + 1));
    frame.push_back(0x11);
    frame.push_back(0);
  }
  putSegment(out, shape.frame, frame);
  putSegment(out, 0xDA, Bytes{1, 1, 0, 0, 63, 0});
  for (int i = 0; i < 32; ++i) out.push_back(static_cast<unsigned char>(i * 7));
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

// The document as text (the JPEG bytes included, as they are).
inline std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Reads the trailer's startxref, the table it points at and every object's entry; checks that
// each entry in use names the first digit of "<n> 0 obj". Returns the offsets by object number.
inline std::map<int, std::size_t> checkedObjectOffsets(const std::string& pdf) {
  std::map<int, std::size_t> offsets;
  const std::size_t keyword = pdf.rfind("startxref\n");
  EXPECT_NE(keyword, std::string::npos);
  if (keyword == std::string::npos) return offsets;
  const std::size_t xref = std::stoul(pdf.substr(keyword + 10));
  EXPECT_EQ(pdf.compare(xref, 5, "xref\n"), 0) << "startxref does not name the x of xref";
  std::size_t line = xref + 5;
  EXPECT_EQ(pdf.compare(line, 2, "0 "), 0);
  const int count = std::stoi(pdf.substr(line + 2));
  line = pdf.find('\n', line) + 1;
  for (int number = 0; number < count; ++number, line += 20) {
    const std::string entry = pdf.substr(line, 20);
    EXPECT_EQ(entry.size(), 20u);
    EXPECT_EQ(entry.substr(18), " \n") << "entry " << number;
    const std::size_t offset = std::stoul(entry.substr(0, 10));
    if (entry[17] == 'f') {
      EXPECT_EQ(entry, "0000000000 65535 f \n");
      continue;
    }
    EXPECT_EQ(entry.substr(10, 8), " 00000 n");
    const std::string head = std::to_string(number) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "entry of object " << number << " at " << offset;
    offsets[number] = offset;
  }
  EXPECT_EQ(pdf.compare(line, 8, "trailer\n"), 0);
  return offsets;
}

// The text of object number (from "<n> 0 obj" to its "endobj").
inline std::string objectText(const std::string& pdf, std::size_t offset) {
  const std::size_t end = pdf.find("endobj\n", offset);
  return pdf.substr(offset, end == std::string::npos ? std::string::npos : end + 7 - offset);
}

}  // namespace orva::testing
