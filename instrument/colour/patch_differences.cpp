/*
 * Takes patches in rows of lanes through three stages: the camera and display model to XYZ, CIELAB
 * against the display's white, and CIEDE2000 against the reference Lab. DifferencesBody cuts the
 * list into rows, DifferenceRow turns a row's patches into one vector per channel and runs the
 * stages, and the small templates supply the arithmetic. Branches become masks: both sides are
 * computed in every lane and Select keeps one. PatchDifferencesEach picks the copy of the body
 * that suits the processor.
 */
#include "instrument/colour/patch_differences.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "instrument/colour/camera_to_display.h"
#include "instrument/colour/double_lanes.h"
#include "instrument/colour/vector_width.h"

#if defined(ORVA_AVX512_KERNELS)
#include <immintrin.h>
#endif

namespace orva {

namespace {

// Named apart: the unity build joins this file with the one-patch functions'.
namespace patch {

using namespace lanes;

using namespace camera_display;

// CIEDE2000, as DeltaE2000Squared.
constexpr double kNoChroma = 1e-9;
constexpr double kPow25To7 = 6103515625.0;
constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;

// x^y as e^(y·ln x), so x must not be negative in a lane whose result is kept.
template <class Lanes>
[[gnu::always_inline]] inline Lanes Power(Lanes x, double y) {
  return ExpLanes(y * LogLanes(x));
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes Sqrt(Lanes value) {
  for (int lane = 0; lane < kLaneCount<Lanes>; ++lane) value[lane] = __builtin_sqrt(value[lane]);
  return value;
}

#if defined(ORVA_AVX512_KERNELS)
// For eight lanes this non-template overload wins over the template above. It must stay ahead of
// the templates that call Sqrt, because a built-in vector type gets no argument-dependent lookup
// when they are instantiated.
[[gnu::target("avx512f")]] inline WideDoubleLanes Sqrt(WideDoubleLanes value) {
  return reinterpret_cast<WideDoubleLanes>(_mm512_maskz_sqrt_pd(0xff, reinterpret_cast<__m512d>(value)));
}
#endif

// Rounded to float and back, as the one-patch functions store their results.
template <class Lanes>
[[gnu::always_inline]] inline Lanes AsFloat(Lanes x) {
  using Floats = typename LaneTypes<Lanes>::Floats;
  return __builtin_convertvector(__builtin_convertvector(x, Floats), Lanes);
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes TransferCurve(Lanes v) {
  // The two pieces meet near 0.081 at v = 0.018. Nothing limits the top, so a signal above 1
  // encodes above 1.
  const Lanes encoded = Select(v < 0.018, 4.5 * v, 1.099 * Power(v, 0.45) - 0.099);
  return Select(encoded < Lanes{}, Lanes{}, encoded);
}

// CIELAB's compression of a ratio to the white.
template <class Lanes>
[[gnu::always_inline]] inline Lanes LabCompress(Lanes t) {
  return Select(t > 0.008856451586, Power(t, 1.0 / 3.0), 7.787036979 * t + 0.13793103448275862);
}

// √(c⁷ / (c⁷ + 25⁷)): 0 without chroma, about 0.707 at 25, then towards 1. The constant keeps the
// divisor above 0.
template <class Lanes>
[[gnu::always_inline]] inline Lanes ChromaWeight(Lanes chroma) {
  const Lanes c2 = chroma * chroma;
  const Lanes c7 = c2 * c2 * c2 * chroma;
  return Sqrt(c7 / (c7 + kPow25To7));
}

// Hue in degrees from 0 up to 360: b = -1 with a′ = 0 gives -90, moved to 270. Without chroma the
// hue is set to 0, which the mean hue below relies on.
template <class Lanes>
[[gnu::always_inline]] inline Lanes HueAngle(Lanes b, Lanes aPrime, Lanes chromaPrime) {
  Lanes h = Atan2Lanes(b, aPrime) * kDegrees;
  h = Select(h < Lanes{}, h + 360.0, h);
  return Select(chromaPrime < kNoChroma, Lanes{}, h);
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes DeltaE2000Squared(const Lanes lab1[3], const Lanes lab2[3]) {
  const Lanes l1 = lab1[0], a1 = lab1[1], b1 = lab1[2];
  const Lanes l2 = lab2[0], a2 = lab2[1], b2 = lab2[2];
  const Lanes zero{};

  const Lanes meanChroma = (Sqrt(a1 * a1 + b1 * b1) + Sqrt(a2 * a2 + b2 * b2)) / 2.0;
  // Near-neutral colours have a* stretched by up to 1.5 (g = 0.5 at zero chroma); at high chroma g
  // falls towards 0.
  const Lanes g = 0.5 * (1.0 - ChromaWeight(meanChroma));
  const Lanes a1Prime = (1.0 + g) * a1;
  const Lanes a2Prime = (1.0 + g) * a2;
  const Lanes c1Prime = Sqrt(a1Prime * a1Prime + b1 * b1);
  const Lanes c2Prime = Sqrt(a2Prime * a2Prime + b2 * b2);
  const Lanes h1Prime = HueAngle(b1, a1Prime, c1Prime);
  const Lanes h2Prime = HueAngle(b2, a2Prime, c2Prime);
  // Comparisons fill a lane with all ones or all zeros, so |, & and ~ serve as logical operators
  // on these masks.
  const WordsOf<Lanes> achromatic = (c1Prime < kNoChroma) | (c2Prime < kNoChroma);

  // Hues exactly 180° apart have a zero cross product and a negative dot product. Testing the
  // coordinates keeps rounding in the two angles from pushing such a span just past 180 and
  // reversing its sign.
  const WordsOf<Lanes> opposite = (a1Prime * b2 - b1 * a2Prime == zero) & (a1Prime * a2Prime + b1 * b2 < zero);
  const Lanes hueSpan = h2Prime - h1Prime;
  const WordsOf<Lanes> apartMoreThan180 = ~opposite & (Abs(hueSpan) > 180.0);

  // The shorter way round: hues 350 and 10 span -340, which becomes 20.
  const Lanes wrappedSpan = Select(apartMoreThan180, hueSpan + Select(hueSpan > zero, Splat<Lanes>(-360.0),
                                                                      Splat<Lanes>(360.0)),
                                   hueSpan);
  const Lanes deltaHue = Select(achromatic, zero, wrappedSpan);
  const Lanes deltaL = l2 - l1;
  const Lanes deltaC = c2Prime - c1Prime;
  const Lanes deltaH = 2.0 * Sqrt(c1Prime * c2Prime) * SinLanes(deltaHue * kRadians / 2.0);

  const Lanes meanL = (l1 + l2) / 2.0;
  const Lanes meanChromaPrime = (c1Prime + c2Prime) / 2.0;
  const Lanes hueSum = h1Prime + h2Prime;
  // Hues 350 and 10 sum to 360, which becomes 0, so their mean is 0 and not 180.
  const Lanes wrappedSum =
      Select(apartMoreThan180, hueSum + Select(hueSum < 360.0, Splat<Lanes>(360.0), Splat<Lanes>(-360.0)), hueSum);
  // An achromatic colour has hue 0, so the unhalved sum is the other colour's hue: 0 and 200 give
  // 200.
  const Lanes meanHue = Select(achromatic, hueSum, wrappedSum / 2.0);

  const Lanes t = 1.0 - 0.17 * CosLanes((meanHue - 30.0) * kRadians) + 0.24 * CosLanes((2.0 * meanHue) * kRadians) +
                  0.32 * CosLanes((3.0 * meanHue + 6.0) * kRadians) -
                  0.20 * CosLanes((4.0 * meanHue - 63.0) * kRadians);
  const Lanes hueOffset = (meanHue - 275.0) / 25.0;
  // The minus binds to the first factor, so the exponent is -hueOffset². The angle peaks at 30° at
  // hue 275 and is about 9e-22 at hue 95, which the next line makes 0.
  Lanes deltaTheta = 30.0 * ExpLanes(-hueOffset * hueOffset);
  deltaTheta = Select(deltaTheta < 1e-20, zero, deltaTheta);
  const Lanes rc = 2.0 * ChromaWeight(meanChromaPrime);
  const Lanes lightnessOffset = (meanL - 50.0) * (meanL - 50.0);
  const Lanes sl = 1.0 + 0.015 * lightnessOffset / Sqrt(20.0 + lightnessOffset);
  const Lanes sc = 1.0 + 0.045 * meanChromaPrime;
  const Lanes sh = 1.0 + 0.015 * meanChromaPrime * t;
  // deltaTheta lies within 0 to 30, so rt stays between about -1.74 and 0. Being above -2 is what
  // keeps c² + h² + rt·c·h from going negative.
  const Lanes rt = -SinLanes((2.0 * deltaTheta) * kRadians) * rc;

  const Lanes l = deltaL / sl;
  const Lanes c = deltaC / sc;
  const Lanes h = deltaH / sh;
  return l * l + c * c + h * h + rt * c * h;
}

// A row of patches from first on (fewer at the end: the missing lanes repeat the first patch).
template <class Lanes>
[[gnu::always_inline]] inline void DifferenceRow(const float white[3], const float (*signal)[3],
                                                 const float (*referenceLab)[3], float* difference, int first,
                                                 int count) {
  constexpr int kLanes = kLaneCount<Lanes>;
  using Floats = typename LaneTypes<Lanes>::Floats;
  // With four lanes, first 8 and count 10 give 2 patches, and lanes 2 and 3 reread patch 8 rather
  // than run past the arrays.
  const int patches = std::min(kLanes, count - first);
  float gathered[6][kLanes];
  for (int lane = 0; lane < kLanes; ++lane) {
    const int patch = first + (lane < patches ? lane : 0);
    for (int c = 0; c < 3; ++c) {
      gathered[c][lane] = signal[patch][c];
      gathered[3 + c][lane] = referenceLab[patch][c];
    }
  }
  Lanes rgb[3];
  Lanes reference[3];
  for (int c = 0; c < 3; ++c) {
    Floats row;
    std::memcpy(&row, gathered[c], sizeof row);
    rgb[c] = __builtin_convertvector(row, Lanes);
    std::memcpy(&row, gathered[3 + c], sizeof row);
    reference[c] = __builtin_convertvector(row, Lanes);
  }

  Lanes camera[3];
  for (int r = 0; r < 3; ++r)
    camera[r] = kCameraMatrix[r][0] * rgb[0] + kCameraMatrix[r][1] * rgb[1] + kCameraMatrix[r][2] * rgb[2];
  Lanes display[3];
  for (int c = 0; c < 3; ++c) {
    // Each channel is mixed with the other two, and a negative mix is clipped before the curve
    // takes its power.
    const Lanes saturated =
        kSaturationDiagonal * camera[c] + kSaturationOther * (camera[(c + 1) % 3] + camera[(c + 2) % 3]);
    const Lanes clipped = Select(saturated < Lanes{}, Lanes{}, saturated);
    display[c] = Power(TransferCurve(clipped), kDisplayGamma);
  }
  Lanes xyz[3];
  for (int r = 0; r < 3; ++r)
    xyz[r] = AsFloat(kDisplayMatrix[r][0] * display[0] + kDisplayMatrix[r][1] * display[1] +
                     kDisplayMatrix[r][2] * display[2]);

  const Lanes fx = LabCompress(xyz[0] / static_cast<double>(white[0]));
  const Lanes fy = LabCompress(xyz[1] / static_cast<double>(white[1]));
  const Lanes fz = LabCompress(xyz[2] / static_cast<double>(white[2]));
  const Lanes lab[3] = {AsFloat(116.0 * fy - 16.0), AsFloat(500.0 * (fx - fy)), AsFloat(200.0 * (fy - fz))};

  const Lanes squared = DeltaE2000Squared(reference, lab);
  // The quadratic form is never negative; rounding must not make it so under the root.
  const Lanes root = Sqrt(Select(squared > Lanes{}, squared, Lanes{}));
  // Filler lanes are not stored, so nothing is written at or past count.
  for (int lane = 0; lane < patches; ++lane) difference[first + lane] = static_cast<float>(root[lane]);
}

// Four or fewer remaining patches take the narrow row even in the wide body: with eight lanes, 10
// patches go as 8 and 2, while 13 go as 8 and 5 with three filler lanes.
template <class Lanes>
[[gnu::always_inline]] inline void DifferencesBody(const float white[3], const float (*signal)[3],
                                                   const float (*referenceLab)[3], float* difference, int count) {
  for (int first = 0; first < count;) {
    if (count - first <= kDoubleLanes) {
      DifferenceRow<DoubleLanes>(white, signal, referenceLab, difference, first, count);
      first += kDoubleLanes;
    } else {
      DifferenceRow<Lanes>(white, signal, referenceLab, difference, first, count);
      first += kLaneCount<Lanes>;
    }
  }
}

}  // namespace patch

void DifferencesNarrow(const float white[3], const float (*signal)[3], const float (*referenceLab)[3],
                       float* difference, int count) {
  patch::DifferencesBody<DoubleLanes>(white, signal, referenceLab, difference, count);
}

#if defined(__x86_64__)
// Same lanes as the narrow version, but forced inlining pulls the body in here, so it is compiled
// for AVX2.
__attribute__((target("avx2"))) void DifferencesWide(const float white[3], const float (*signal)[3],
                                                     const float (*referenceLab)[3], float* difference,
                                                     int count) {
  patch::DifferencesBody<DoubleLanes>(white, signal, referenceLab, difference, count);
}

#if defined(ORVA_AVX512_KERNELS)
ORVA_AVX512_KERNEL void DifferencesWidest(const float white[3], const float (*signal)[3],
                                          const float (*referenceLab)[3], float* difference, int count) {
  patch::DifferencesBody<WideDoubleLanes>(white, signal, referenceLab, difference, count);
}
#endif
#endif

}  // namespace

void PatchDifferencesEach(const float white[3], const float (*signal)[3], const float (*referenceLab)[3],
                          float* difference, int count) {
#if defined(__x86_64__)
  static const VectorWidth width = VectorWidthOfProcessor();
#if defined(ORVA_AVX512_KERNELS)
  // This test must come first, as the next one also accepts Avx512. Where these kernels are not
  // built, such a processor takes the AVX2 version.
  if (width == VectorWidth::Avx512) return DifferencesWidest(white, signal, referenceLab, difference, count);
#endif
  if (width != VectorWidth::Base) return DifferencesWide(white, signal, referenceLab, difference, count);
#endif
  DifferencesNarrow(white, signal, referenceLab, difference, count);
}

}  // namespace orva
