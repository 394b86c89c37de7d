#pragma once
// The diagram background's colours along a run of pixels of one row, where the linear colour
// steps by a constant from pixel to pixel. Several pixels are worked at once, on the widest
// vector instructions the processor has; each pixel takes the same steps in the same order at
// every width, so the picture does not depend on the processor.
#include <QRgb>
#include <array>
#include <cstdint>

namespace orva {

// Linear sRGB at Y = 1.
struct LinearRgb {
  double r = 0.0, g = 0.0, b = 0.0;
};

inline constexpr int kSrgbEncodeSteps = 4096;

// The sRGB transfer function over [0, 1] in kSrgbEncodeSteps steps, as 8-bit values.
const std::array<std::uint8_t, kSrgbEncodeSteps + 1>& SrgbEncoding();

// The brightest displayable colour of the linear components, the negative ones clipped to 0;
// black where none is above 0.
QRgb DisplayedColour(LinearRgb rgb);

// line[column] = DisplayedColour(start + (column + originX) step) for every column from `from` to
// `to`, both included.
void PaintColourRun(QRgb* line, int from, int to, int originX, LinearRgb start, LinearRgb step);

}  // namespace orva
