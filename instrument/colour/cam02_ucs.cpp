#include "instrument/colour/cam02_ucs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "instrument/colour/chromatic_adaptation.h"
#include "instrument/colour/double_lanes.h"
#include "instrument/colour/vector_width.h"

#if defined(ORVA_AVX512_KERNELS)
#include <immintrin.h>
#endif

namespace orva {

namespace {

// Viewing conditions: LA = 100 cd/m², Yb = 20 (n = 0.2), F = 1, c = 0.69, Nc = 1, D = 1.
// FL, Nbb = Ncb and z follow from them by the CIECAM02 formulas.
constexpr double kLuminanceAdaptation = 0.7937005;  // FL
constexpr double kInduction = 1.000304;             // Nbb = Ncb
constexpr double kBaseExponent = 1.9272135;         // z = 1.48 + sqrt(n)
constexpr double kSurroundImpact = 0.69;            // c
constexpr double kChromaticInduction = 1.0;         // Nc
// (1.64 - 0.29^n)^0.73 and FL^0.25, the factors from t to C and from C to M.
constexpr double kChromaFactor = 0.895217884813;
constexpr double kColourfulnessFactor = 0.9438741563056462;
// CAM02-UCS coefficients (Luo, Cui and Li 2006).
constexpr double kUcsC1 = 0.007;
constexpr double kUcsC2 = 0.0228;
// cos 2 and sin 2 (radians), for the eccentricity's cos(h + 2).
constexpr double kCos2 = -0.41614683654714238700;
constexpr double kSin2 = 0.90929742682568169540;

using namespace lanes;

// x^y for x ≥ 0 through the logarithm, on one value or on a row of lanes.
double Power(double x, double y) { return std::exp(y * std::log(x)); }
template <class Lanes>
[[gnu::always_inline]] inline Lanes Power(Lanes x, double y) {
  return ExpLanes(y * LogLanes(x));
}

// The post-adaptation compression of CIECAM02; the value must be positive.
template <class Value>
[[gnu::always_inline]] inline Value Compress(Value value) {
  const Value p = Power(kLuminanceAdaptation * value / 100.0, 0.42);
  return 400.0 * p / (p + 27.13) + 0.1;
}

template <class Value>
[[gnu::always_inline]] inline Value Achromatic(Value r, Value g, Value b) {
  return (2.0 * r + g + 0.05 * b - 0.305) * kInduction;
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes SquareRoot(Lanes value) {
  for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) value[lane] = __builtin_sqrt(value[lane]);
  return value;
}

#if defined(ORVA_AVX512_KERNELS)
// Eight square roots in one instruction: the loop above stays scalar, as the standard function
// may have to set errno, and goes through memory. Both round correctly, so the roots are the
// same. Inlined only where the caller has AVX-512 (not forced: the row of lanes that calls it
// is itself inlined into that caller).
[[gnu::target("avx512f")]] inline WideDoubleLanes SquareRoot(WideDoubleLanes value) {
  return reinterpret_cast<WideDoubleLanes>(_mm512_maskz_sqrt_pd(0xff, reinterpret_cast<__m512d>(value)));
}
#endif

// A row of samples from first on (fewer at the end: the missing lanes repeat the first sample).
// Writes each sample before the first the model cannot take and returns how many it wrote.
template <class Lanes>
[[gnu::always_inline]] inline int ConvertRow(const Cam02White& white, float (*out)[4], const float (*xyz)[3],
                                             int first, int count) {
  constexpr int kLanes = kLaneCount<Lanes>;
  const int samples = std::min(kLanes, count - first);
  // Gathered as floats and widened a row at a time (exactly), not written lane by lane into the
  // doubles, which GCC 12 at -O3 takes for a read of uninitialised lanes.
  using Floats = typename LaneTypes<Lanes>::Floats;
  float gathered[3][kLanes];
  for (int lane = 0; lane < kLanes; ++lane) {
    const float* sample = xyz[first + (lane < samples ? lane : 0)];
    for (int c = 0; c < 3; ++c) gathered[c][lane] = sample[c];
  }
  Lanes colour[3];
  for (int c = 0; c < 3; ++c) {
    Floats row;
    std::memcpy(&row, gathered[c], sizeof row);
    colour[c] = __builtin_convertvector(row, Lanes);
  }
  Lanes rgb[3];
  ApplyToLanes(kCat02, rgb, colour);
  // The sample in proportion to the white's adaptation.
  Lanes adapted[3];
  for (int c = 0; c < 3; ++c) adapted[c] = (100.0 / white.rgb[c]) * rgb[c];
  for (int c = 0; c < 3; ++c) adapted[c] = __builtin_convertvector(__builtin_convertvector(adapted[c], Floats), Lanes);
  Lanes xyzAdapted[3];
  ApplyToLanes(kCat02Inverse, xyzAdapted, adapted);
  Lanes cones[3];
  ApplyToLanes(kHpe, cones, xyzAdapted);

  // A sample with a cone response that is not positive (or NaN) ends the conversion there.
  const Lanes zero{};
  const WordsOf<Lanes> takeable = (kLuminanceAdaptation * cones[0] > zero) &
                                  (kLuminanceAdaptation * cones[1] > zero) &
                                  (kLuminanceAdaptation * cones[2] > zero);
  int taken = 0;
  while (taken < samples && takeable[taken] != 0) ++taken;
  if (taken == 0) return 0;

  const Lanes r = Compress(cones[0]), g = Compress(cones[1]), b = Compress(cones[2]);
  const Lanes a = r - 12.0 * g / 11.0 + b / 11.0;
  const Lanes bb = (r + g - 2.0 * b) / 9.0;
  const Lanes achromatic = Achromatic(r, g, b);

  Lanes hue = Atan2Lanes(bb, a);
  hue = Select(hue < zero, hue + 2.0 * std::numbers::pi, hue);
  // cos h and sin h from a and b themselves, and cos(h + 2) by the angle sum: the hue angle is
  // needed only in degrees, for the output.
  const Lanes radius = SquareRoot(a * a + bb * bb);
  const WordsOf<Lanes> round = radius > zero;
  const Lanes cosHue = Select(round, a / radius, Splat<Lanes>(1.0));
  const Lanes sinHue = Select(round, bb / radius, zero);
  const Lanes cosHuePlus2 = cosHue * kCos2 - sinHue * kSin2;

  const Lanes eccentricity = (cosHuePlus2 + 3.8) / 4.0;
  const Lanes t = (50000.0 / 13.0 * kChromaticInduction * kInduction * eccentricity * radius) / (r + g + 1.05 * b);
  const Lanes lightness = 100.0 * Power(achromatic / white.achromatic, kSurroundImpact * kBaseExponent);
  const Lanes chroma = Power(t, 0.9) * SquareRoot(lightness / 100.0) * kChromaFactor;
  const Lanes colourfulness = chroma * kColourfulnessFactor;

  const Lanes ucsColourfulness = LogLanes(1.0 + kUcsC2 * colourfulness) / kUcsC2;
  const Lanes result[4] = {(1.0 + 100.0 * kUcsC1) * lightness / (1.0 + kUcsC1 * lightness),
                           ucsColourfulness * cosHue, ucsColourfulness * sinHue, hue * 180.0 / std::numbers::pi};
  for (int lane = 0; lane < taken; ++lane)
    for (int v = 0; v < 4; ++v) out[first + lane][v] = static_cast<float>(result[v][lane]);
  return taken;
}

// Rows of the given width while more samples are left than four, then a row of four: the same
// steps on each lane, only fewer lanes that repeat a sample.
template <class Lanes>
[[gnu::always_inline]] inline int ConvertEachBody(const Cam02White& white, float (*out)[4], const float (*xyz)[3],
                                                  int count) {
  int written = 0;
  while (written < count) {
    const int left = count - written;
    const bool lastFour = left <= kDoubleLanes;
    const int taken = lastFour ? ConvertRow<DoubleLanes>(white, out, xyz, written, count)
                               : ConvertRow<Lanes>(white, out, xyz, written, count);
    written += taken;
    if (taken < std::min(lastFour ? kDoubleLanes : kLaneCount<Lanes>, left)) break;
  }
  return written;
}

int ConvertEachNarrow(const Cam02White& white, float (*out)[4], const float (*xyz)[3], int count) {
  return ConvertEachBody<DoubleLanes>(white, out, xyz, count);
}

#if defined(__x86_64__)
// Four doubles are one instruction where the processor has AVX2, two on any x86-64.
__attribute__((target("avx2"))) int ConvertEachWide(const Cam02White& white, float (*out)[4],
                                                     const float (*xyz)[3], int count) {
  return ConvertEachBody<DoubleLanes>(white, out, xyz, count);
}

#if defined(ORVA_AVX512_KERNELS)
// Eight doubles in one instruction where the processor has AVX-512.
ORVA_AVX512_KERNEL int ConvertEachWidest(const Cam02White& white, float (*out)[4], const float (*xyz)[3],
                                         int count) {
  return ConvertEachBody<WideDoubleLanes>(white, out, xyz, count);
}
#endif

int ConvertEach(const Cam02White& white, float (*out)[4], const float (*xyz)[3], int count) {
  static const VectorWidth width = VectorWidthOfProcessor();
#if defined(ORVA_AVX512_KERNELS)
  if (width == VectorWidth::Avx512) return ConvertEachWidest(white, out, xyz, count);
#endif
  if (width != VectorWidth::Base) return ConvertEachWide(white, out, xyz, count);
  return ConvertEachNarrow(white, out, xyz, count);
}
#else
int ConvertEach(const Cam02White& white, float (*out)[4], const float (*xyz)[3], int count) {
  return ConvertEachNarrow(white, out, xyz, count);
}
#endif

}  // namespace

Cam02White Cam02WhiteOf(const float white[3]) {
  Cam02White prepared;
  Cat02(prepared.rgb, white);
  // A white without a positive response in every channel cannot be adapted to.
  for (const float channel : prepared.rgb)
    if (!(channel > 0.0f)) return prepared;

  // Complete adaptation takes the white to (100, 100, 100).
  float adaptedWhite[3] = {100.0f, 100.0f, 100.0f};
  float whiteCones[3];
  Cat02Inverse(adaptedWhite, adaptedWhite);
  HpeFromXyz(whiteCones, adaptedWhite);
  double whiteCompressed[3];
  for (int i = 0; i < 3; ++i) {
    // Also turns away NaN, which would otherwise pass every test below.
    if (!(kLuminanceAdaptation * whiteCones[i] > 0.0)) return prepared;
    whiteCompressed[i] = Compress(static_cast<double>(whiteCones[i]));
  }
  prepared.achromatic = Achromatic(whiteCompressed[0], whiteCompressed[1], whiteCompressed[2]);
  prepared.usable = true;
  return prepared;
}

int XyzToCam02Ucs(const float white[3], float out[4], const float xyz[3]) {
  float written[1][4];
  const float sample[1][3] = {{xyz[0], xyz[1], xyz[2]}};
  if (XyzToCam02UcsEach(Cam02WhiteOf(white), written, sample, 1) != 1) return 0;
  for (int v = 0; v < 4; ++v) out[v] = written[0][v];
  return 1;
}

int XyzToCam02UcsEach(const Cam02White& white, float (*out)[4], const float (*xyz)[3], int count) {
  if (!white.usable || count <= 0) return 0;
  return ConvertEach(white, out, xyz, count);
}

}  // namespace orva
