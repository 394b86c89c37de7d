/*
 * Turns linear sRGB into display colours by clipping negatives, dividing by the largest component
 * and looking the result up in a table built on first use. DisplayedColour does this for one
 * colour; PaintColourRun does it for a run of pixels through the variant that suits the processor.
 * The variants share one templated body and differ in lane type or instruction set. The scalar and
 * the lane code must keep the same steps in the same order, so a change to one has to be made in
 * the other.
 */
#include "view/cie/cie_colour_run.h"

#include <algorithm>
#include <cmath>

#include "instrument/colour/double_lanes.h"
#include "instrument/colour/vector_width.h"

namespace orva {
namespace {

using namespace lanes;

// Rounds to the nearest step: 0.5 gives 2048.5 and index 2048, and 1.0 gives index 4096, the last
// entry. The clamp keeps the index inside the table.
std::uint8_t encode(double linear) {
  const double step = std::clamp(linear, 0.0, 1.0) * kSrgbEncodeSteps;
  return SrgbEncoding()[static_cast<std::size_t>(step + 0.5)];
}

// DisplayedColour's steps on a lane each: the table index of a component after the scaling.
template <class Lanes>
[[gnu::always_inline]] inline NarrowOf<Lanes> EncodeIndex(Lanes component, Lanes scale, WordsOf<Lanes> lit) {
  const Lanes zero{};
  const Lanes one = Splat<Lanes>(1.0);
  Lanes v = component * scale;
  v = Select(v < zero, zero, v);
  v = Select(one < v, one, v);
  // Black lanes take index 0, so that no conversion leaves the range.
  return Truncated<Lanes>(Select(lit, v * kSrgbEncodeSteps + 0.5, zero));
}

// Up to one row of lanes: out[lane] for the pixels at x0 + lane, lane < count.
template <class Lanes>
[[gnu::always_inline]] inline void ColourLanes(QRgb* out, int count, int x0, const LinearRgb& start,
                                               const LinearRgb& step) {
  constexpr int kLanes = kLaneCount<Lanes>;
  Lanes x;
  // All lanes are filled even when fewer pixels are wanted. Each position is multiplied by the
  // step instead of adding the step up, so no rounding error builds up and a pixel's colour does
  // not depend on where its run began.
  for (int lane = 0; lane < kLanes; ++lane) x[lane] = static_cast<double>(x0 + lane);
  const Lanes zero{};
  Lanes r = start.r + x * step.r;
  Lanes g = start.g + x * step.g;
  Lanes b = start.b + x * step.b;
  r = Select(r < zero, zero, r);
  g = Select(g < zero, zero, g);
  b = Select(b < zero, zero, b);
  Lanes largest = r;
  largest = Select(largest < g, g, largest);
  largest = Select(largest < b, b, largest);
  const WordsOf<Lanes> lit = largest > zero;
  // Black lanes divide by 1 in place of 0, so no infinity or NaN arises in them.
  const Lanes scale = 1.0 / Select(lit, largest, Splat<Lanes>(1.0));
  const NarrowOf<Lanes> red = EncodeIndex(r, scale, lit);
  const NarrowOf<Lanes> green = EncodeIndex(g, scale, lit);
  const NarrowOf<Lanes> blue = EncodeIndex(b, scale, lit);
  const auto& table = SrgbEncoding();
  // Only count pixels are written; the spare lanes of a last, partial group are dropped here and
  // never touch the row.
  for (int lane = 0; lane < count; ++lane) {
    out[lane] = lit[lane] ? qRgb(table[static_cast<std::size_t>(red[lane])], table[static_cast<std::size_t>(green[lane])],
                                 table[static_cast<std::size_t>(blue[lane])])
                          : qRgb(0, 0, 0);
  }
}

// Inlining is forced so that the body is compiled with the instruction set of the function that
// calls it.
template <class Lanes>
[[gnu::always_inline]] inline void RunBody(QRgb* line, int from, int to, int originX, const LinearRgb& start,
                                           const LinearRgb& step) {
  constexpr int kLanes = kLaneCount<Lanes>;
  // With 4 lanes, a run from 3 to 9 is done as 3 to 6 and then 7 to 9, the second time with a
  // count of 3.
  for (int column = from; column <= to; column += kLanes)
    ColourLanes<Lanes>(line + column, std::min(kLanes, to - column + 1), column + originX, start, step);
}

void RunNarrow(QRgb* line, int from, int to, int originX, const LinearRgb& start, const LinearRgb& step) {
  RunBody<DoubleLanes>(line, from, to, originX, start, step);
}

#if defined(__x86_64__)
// May run only on a processor with AVX2, which PaintColourRun checks before the call.
__attribute__((target("avx2"))) void RunWide(QRgb* line, int from, int to, int originX, const LinearRgb& start,
                                             const LinearRgb& step) {
  RunBody<DoubleLanes>(line, from, to, originX, start, step);
}
#endif

#if defined(ORVA_AVX512_KERNELS)
ORVA_AVX512_KERNEL void RunWidest(QRgb* line, int from, int to, int originX, const LinearRgb& start,
                                  const LinearRgb& step) {
  RunBody<WideDoubleLanes>(line, from, to, originX, start, step);
}
#endif

}  // namespace

const std::array<std::uint8_t, kSrgbEncodeSteps + 1>& SrgbEncoding() {
  static const auto table = [] {
    std::array<std::uint8_t, kSrgbEncodeSteps + 1> encoded{};
    for (int i = 0; i <= kSrgbEncodeSteps; ++i) {
      const double linear = static_cast<double>(i) / kSrgbEncodeSteps;
      // Near black the curve is a straight line: step 12 is 0.00293, times 12.92 is 0.0379, which
      // is stored as 10.
      const double value = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
      encoded[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(value * 255.0));
    }
    return encoded;
  }();
  return table;
}

QRgb DisplayedColour(LinearRgb rgb) {
  rgb.r = std::max(rgb.r, 0.0);
  rgb.g = std::max(rgb.g, 0.0);
  rgb.b = std::max(rgb.b, 0.0);
  const double largest = std::max({rgb.r, rgb.g, rgb.b});
  // Guards the division below. As an example, (2, 1, -0.5) is scaled to (1, 0.5, 0) and shown as
  // (255, 188, 0).
  if (!(largest > 0.0)) return qRgb(0, 0, 0);
  const double scale = 1.0 / largest;
  return qRgb(encode(rgb.r * scale), encode(rgb.g * scale), encode(rgb.b * scale));
}

void PaintColourRun(QRgb* line, int from, int to, int originX, LinearRgb start, LinearRgb step) {
  // An empty run is normal input: the background clips its spans to the visible part, which can
  // leave nothing.
  if (to < from) return;
#if defined(__x86_64__)
  // The processor is asked once, on the first run that is not empty.
  static const VectorWidth width = VectorWidthOfProcessor();
#if defined(ORVA_AVX512_KERNELS)
  if (width == VectorWidth::Avx512) return RunWidest(line, from, to, originX, start, step);
#endif
  // Also takes the processors with AVX-512 when those kernels are not built in.
  if (width != VectorWidth::Base) return RunWide(line, from, to, originX, start, step);
#endif
  RunNarrow(line, from, to, originX, start, step);
}

}  // namespace orva
