/*
 * Checks how ReadJpegInfo walks a JPEG's segments to the frame header and the resolution, and
 * which results IsEmbeddableJpeg then accepts. The inputs are headers built byte by byte from a
 * JpegShape, some with single bytes changed, cut off or added. A return of 1 means that info was
 * filled, so the tests assert it before they look at a field; 0 means that no usable frame was
 * found. Being readable and being embeddable are separate answers: a four-component picture gives
 * 1 and is refused afterwards.
 */
#include "reports/pdf/jpeg_info.h"

#include <gtest/gtest.h>

#include "pdf_test_support.h"

namespace orva {
namespace {

using testing::Bytes;
using testing::JpegShape;
using testing::jpegOfShape;

// One row of the density table. The name becomes part of the test's name, so it must keep to
// letters, digits and underscores.
struct DensityCase {
  const char* name;
  JpegShape shape;
  double dpiX;
  double dpiY;
};

class JpegDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(JpegDensity, GivesTheResolutionOfTheJfifHeader) {
  const Bytes jpeg = jpegOfShape(GetParam().shape);
  JpegInfo info;
  ASSERT_EQ(ReadJpegInfo(jpeg.data(), jpeg.size(), info), 1);
  EXPECT_NEAR(info.dpiX, GetParam().dpiX, 1e-9);
  EXPECT_NEAR(info.dpiY, GetParam().dpiY, 1e-9);
}

JpegShape withDensity(bool jfif, unsigned char unit, unsigned x, unsigned y) {
  JpegShape shape;
  shape.jfif = jfif;
  shape.unit = unit;
  shape.densityX = x;
  shape.densityY = y;
  return shape;
}

// A density that can't be used gives 300 on both axes, even when just one of the two is zero. 118
// dots per centimetre are 118 x 2.54 = 299.72 dpi.
INSTANTIATE_TEST_SUITE_P(
    Units, JpegDensity,
    ::testing::Values(DensityCase{"AspectOnly", withDensity(true, 0, 1, 1), 300, 300},
                      DensityCase{"DotsPerInch", withDensity(true, 1, 72, 150), 72, 150},
                      DensityCase{"DotsPerCentimetre", withDensity(true, 2, 118, 118), 299.72, 299.72},
                      DensityCase{"UnknownUnit", withDensity(true, 7, 96, 96), 300, 300},
                      DensityCase{"ZeroDensityInInches", withDensity(true, 1, 0, 0), 300, 300},
                      DensityCase{"ZeroVerticalDensity", withDensity(true, 2, 118, 0), 300, 300},
                      DensityCase{"NoJfifSegment", withDensity(false, 1, 72, 72), 300, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JpegInfo, DensityIsNotReadFromASegmentThatIsNoJfifHeader) {
  // An Exif segment right after the start marker whose bytes 13 to 17 look like a unit of 1
  // and a density of 10 dpi must not shrink the page's picture.
  Bytes jpeg{0xFF, 0xD8};
  testing::putSegment(jpeg, 0xE1, Bytes{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 1, 0, 10, 0, 10, 0, 0, 0});
  const Bytes rest = jpegOfShape(withDensity(false, 0, 0, 0));
  // Drops the second start marker, so that the quantisation table follows the Exif segment
  // directly.
  jpeg.insert(jpeg.end(), rest.begin() + 2, rest.end());
  JpegInfo info;
  ASSERT_EQ(ReadJpegInfo(jpeg.data(), jpeg.size(), info), 1);
  EXPECT_EQ(info.dpiX, 300);
  EXPECT_EQ(info.dpiY, 300);
}

// The frame header stores height before width, so two different numbers show a swap.
TEST(JpegInfo, ReadsTheFrameHeaderBehindOtherSegments) {
  for (const unsigned char frame : {0xC0, 0xC1, 0xC2}) {
    JpegShape shape;
    shape.frame = frame;
    shape.width = 1123;
    shape.height = 794;
    shape.components = 1;
    shape.otherSegments = true;
    const Bytes jpeg = jpegOfShape(shape);
    JpegInfo info;
    ASSERT_EQ(ReadJpegInfo(jpeg.data(), jpeg.size(), info), 1) << int(frame);
    EXPECT_EQ(info.width, 1123u);
    EXPECT_EQ(info.height, 794u);
    EXPECT_EQ(info.components, 1);
    EXPECT_EQ(info.bitsPerSample, 8);
  }
}

TEST(JpegInfo, FindsNoFrameInWhatItCannotEmbedOrWalk) {
  JpegShape lossless;
  lossless.frame = 0xC3;
  Bytes notJpeg = jpegOfShape(JpegShape{});
  notJpeg[2] = 0x00;
  // Offset 20 is 2 for the start marker, 2 for the segment's marker and 16 for its counted length:
  // the 0xFF that opens the next segment.
  Bytes brokenChain = jpegOfShape(JpegShape{});
  brokenChain[2 + 2 + 16] = 0x00;  // where the frame marker must begin after the JFIF segment
  const Bytes whole = jpegOfShape(JpegShape{});
  const std::size_t frameStart = 2 + 18 + 69;  // behind the JFIF segment and the quantisation table
  ASSERT_EQ(whole[frameStart + 1], 0xC0);
  // Ten bytes reach through the component count, but the segment declares 17 after its marker; a
  // frame that runs past the data is refused even so.
  const Bytes cutInFrame(whole.begin(), whole.begin() + frameStart + 10);
  const Bytes cases[] = {jpegOfShape(lossless), notJpeg, brokenChain, cutInFrame, Bytes{0xFF, 0xD8, 0xFF},
                         Bytes{}};
  for (const Bytes& jpeg : cases) {
    JpegInfo info;
    EXPECT_EQ(ReadJpegInfo(jpeg.data(), jpeg.size(), info), 0) << jpeg.size() << " bytes";
  }
}

TEST(JpegInfo, SegmentLengthsThatPointBackwardsEndTheWalk) {
  // Lengths of 0 and 1 make the next "marker" a length byte; the walk must end, not loop.
  for (const unsigned length : {0u, 1u}) {
    // A length counts its own two bytes, so 2 is the smallest valid value.
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0};
    testing::put16(jpeg, length);
    jpeg.insert(jpeg.end(), 40, 0xFF);
    JpegInfo info;
    EXPECT_EQ(ReadJpegInfo(jpeg.data(), jpeg.size(), info), 0);
  }
}

TEST(JpegInfo, OnlyEightBitGrayOrRgbIsEmbeddable) {
  struct Case {
    int components;
    int precision;
    unsigned height;
    bool embeddable;
  };
  const Case cases[] = {{1, 8, 10, true},   {3, 8, 10, true},  {4, 8, 10, false}, {2, 8, 10, false},
                        {3, 12, 10, false}, {1, 16, 10, false}, {3, 8, 0, false}};
  for (const Case& c : cases) {
    JpegShape shape;
    shape.components = c.components;
    shape.precision = c.precision;
    shape.height = c.height;
    const Bytes jpeg = jpegOfShape(shape);
    JpegInfo info;
    // Height 0 and 12 or 16 bits are still read successfully; the refusal has to come from
    // IsEmbeddableJpeg.
    ASSERT_EQ(ReadJpegInfo(jpeg.data(), jpeg.size(), info), 1);
    EXPECT_EQ(IsEmbeddableJpeg(info), c.embeddable)
        << c.components << " components, " << c.precision << " bits, height " << c.height;
  }
}

}  // namespace
}  // namespace orva
