#include "instrument/colour/spectrum_interpolation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "instrument/colour/float_lanes.h"

namespace orva {

namespace {

// Whole numbers below this are exact in a float, and so are their differences.
constexpr float kExactWholeNm = 1e6f;

// Grids finer than this are read linearly, coarser ones through the cubic.
constexpr float kLinearStepLimit = 5.01f;

// Clamps the wavelength into the record's range (NaN to start); false when it had to be.
bool ClampWavelength(const SpectrumRecord& spectrum, float& wavelength) {
  if (!(wavelength >= spectrum.start)) {
    wavelength = spectrum.start;
    return false;
  }
  if (wavelength > spectrum.end) {
    wavelength = spectrum.end;
    return false;
  }
  return true;
}

// The fractional point position of a wavelength in 32-bit floats. The product comes before the
// division so that a wavelength on the grid gives a whole position and reads its point exactly.
float PointPosition(const SpectrumRecord& spectrum, int count, float wavelength) {
  const float scaled = static_cast<float>(count - 1) * (wavelength - spectrum.start);
  return scaled / spectrum.span;
}

// floor of the position (truncation, as positions are not negative), held to first .. last; a
// NaN position gives first.
int PointIndex(float position, int first, int last) {
  if (!(position >= static_cast<float>(first))) return first;
  if (position >= static_cast<float>(last)) return last;
  return static_cast<int>(std::floor(position));
}

float NotNegative(double value) {
  if (value < 0.0) return 0.0f;
  return value > FLT_MAX ? FLT_MAX : static_cast<float>(value);
}

float NotNegative(float value) {
  if (value < 0.0f) return 0.0f;
  return value > FLT_MAX ? FLT_MAX : value;
}

FloatLanes NotNegative(FloatLanes value) {
  const FloatLanes zero{};
  const FloatLanes largest = zero + FLT_MAX;
  value = value < zero ? zero : value;
  return value > largest ? largest : value;
}

// The linear reader's value between the two points around a wavelength already held inside
// the range, for a record with points and a step above 1 nm.
float Interpolated(const SpectrumRecord& spectrum, int count, float wavelength) {
  const float position = PointPosition(spectrum, count, wavelength);
  const int k = PointIndex(position, 0, count - 1);
  if (k + 1 == count) return NotNegative(spectrum.values[k]);
  const float f = position - static_cast<float>(k);
  return NotNegative((1.0f - f) * spectrum.values[k] + f * spectrum.values[k + 1]);
}

// Interpolated for four wavelengths at once, each held inside the range first; every lane
// takes the same steps as the one-wavelength reader.
FloatLanes Interpolated(const SpectrumRecord& spectrum, int count, FloatLanes wavelength) {
  using IntLanes = int __attribute__((vector_size(16)));
  const FloatLanes start = FloatLanes{} + spectrum.start;
  const FloatLanes end = FloatLanes{} + spectrum.end;
  wavelength = wavelength >= start ? wavelength : start;
  wavelength = wavelength > end ? end : wavelength;
  const FloatLanes position = static_cast<float>(count - 1) * (wavelength - spectrum.start) / spectrum.span;
  // Held to 0 .. count - 1 (NaN to 0) before truncation, which is then the floor.
  const FloatLanes zero{};
  const FloatLanes last = zero + static_cast<float>(count - 1);
  FloatLanes held = position >= zero ? position : zero;
  held = held >= last ? last : held;
  const IntLanes k = __builtin_convertvector(held, IntLanes);
  const FloatLanes f = position - __builtin_convertvector(k, FloatLanes);
  FloatLanes below;
  FloatLanes above;
  for (int lane = 0; lane < kFloatLanes; ++lane) {
    below[lane] = spectrum.values[k[lane]];
    above[lane] = k[lane] + 1 < count ? spectrum.values[k[lane] + 1] : 0.0f;
  }
  const FloatLanes between = NotNegative((1.0f - f) * below + f * above);
  const FloatLanes atLast = NotNegative(below);
  return k + 1 == count ? atLast : between;
}

// How many of the whole wavelengths first, first + 1, ... the reader of a grid of 1 nm or less
// takes straight from point (first - start) + i: those from a whole start, up to the end and
// before the last-but-one point, where the reader's clamping begins.
int DirectlyReadPoints(const SpectrumRecord& spectrum, float first, int count) {
  const int points = SpectrumPointCount(spectrum);
  const bool wholeGrid = spectrum.step <= 1.0f && points >= 2 && std::fabs(spectrum.start) < kExactWholeNm &&
                         std::floor(spectrum.start) == spectrum.start && std::fabs(first) < kExactWholeNm &&
                         std::floor(first) == first && first >= spectrum.start;
  if (!wholeGrid) return 0;
  int direct = std::min(count, points - 1 - static_cast<int>(first - spectrum.start));
  while (direct > 0 && !(first + static_cast<float>(direct - 1) <= spectrum.end)) --direct;
  return direct;
}

// Whether first, first + step, ... accumulated in single precision are exactly first + i × step:
// whole numbers that stay exact in a float all the way.
bool WholeStepsExact(float first, float step, int count) {
  return std::floor(first) == first && std::floor(step) == step &&
         std::fabs(static_cast<double>(first)) + std::fabs(static_cast<double>(step)) * count <
             static_cast<double>(kExactWholeNm);
}

#if defined(__x86_64__)
using WideFloatLanes = float __attribute__((vector_size(32)));
using WideIntLanes = int __attribute__((vector_size(32)));
inline constexpr int kWideLanes = 8;

// The linear reader between points at the wavelengths first + i × step, exactly so reached,
// eight at a time; every lane takes the steps of Interpolated. Returns how many values it
// wrote, a multiple of eight.
__attribute__((target("avx2"))) int InterpolatedWholeStepsWide(const SpectrumRecord& spectrum, int count,
                                                               float* values, float first, float step,
                                                               int wanted) {
  const WideFloatLanes zero{};
  const WideFloatLanes one = zero + 1.0f;
  const WideFloatLanes largest = zero + FLT_MAX;
  const WideFloatLanes start = zero + spectrum.start;
  const WideFloatLanes end = zero + spectrum.end;
  const WideFloatLanes last = zero + static_cast<float>(count - 1);
  const WideIntLanes lastIndex = WideIntLanes{} + (count - 1);
  const WideFloatLanes offsets = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
  int i = 0;
  for (; i + kWideLanes <= wanted; i += kWideLanes) {
    WideFloatLanes wavelength = first + (offsets + static_cast<float>(i)) * step;
    wavelength = wavelength >= start ? wavelength : start;
    wavelength = wavelength > end ? end : wavelength;
    const WideFloatLanes position =
        static_cast<float>(count - 1) * (wavelength - spectrum.start) / spectrum.span;
    WideFloatLanes held = position >= zero ? position : zero;
    held = held >= last ? last : held;
    const WideIntLanes k = __builtin_convertvector(held, WideIntLanes);
    const WideFloatLanes f = position - __builtin_convertvector(k, WideFloatLanes);
    // The point after the last is never used: its lanes take the last point alone.
    const WideIntLanes next = k + 1 > lastIndex ? lastIndex : k + 1;
    WideFloatLanes below;
    WideFloatLanes above;
    for (int lane = 0; lane < kWideLanes; ++lane) {
      below[lane] = spectrum.values[k[lane]];
      above[lane] = spectrum.values[next[lane]];
    }
    WideFloatLanes value = k + 1 == count ? below : (one - f) * below + f * above;
    value = value < zero ? zero : value;
    value = value > largest ? largest : value;
    std::memcpy(values + i, &value, sizeof value);
  }
  return i;
}

int InterpolatedWholeSteps(const SpectrumRecord& spectrum, int count, float* values, float first, float step,
                           int wanted) {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide ? InterpolatedWholeStepsWide(spectrum, count, values, first, step, wanted) : 0;
}
#else
int InterpolatedWholeSteps(const SpectrumRecord&, int, float*, float, float, int) { return 0; }
#endif

}  // namespace

std::int32_t SpecValueAt(const SpectrumRecord& spectrum, float& value, float wavelength) {
  if (spectrum.step < kLinearStepLimit) return SpecValueLinear(spectrum, value, wavelength);
  return SpecValueLagrange(spectrum, value, wavelength);
}

std::int32_t SpecValueLinear(const SpectrumRecord& spectrum, float& value, float wavelength) {
  const bool inside = ClampWavelength(spectrum, wavelength);
  const int count = SpectrumPointCount(spectrum);
  const float* points = spectrum.values;
  if (count == 0) {
    value = 0.0f;
  } else if (spectrum.step > 1.0f) {
    value = Interpolated(spectrum, count, wavelength);
  } else {
    const int k = PointIndex(wavelength - spectrum.start, 0, std::max(0, count - 2));
    value = NotNegative(points[k]);
  }
  return inside ? 1 : 0;
}

std::int32_t SpecValueLagrange(const SpectrumRecord& spectrum, float& value, float wavelength) {
  const bool inside = ClampWavelength(spectrum, wavelength);
  const int count = SpectrumPointCount(spectrum);
  if (count == 0) {
    value = 0.0f;
    return inside ? 1 : 0;
  }
  const float* points = spectrum.values;
  const int k = PointIndex(PointPosition(spectrum, count, wavelength), 0, std::max(0, count - 2));
  if (!(spectrum.step > 0.0f)) {
    value = NotNegative(points[k]);
    return inside ? 1 : 0;
  }
  const int last = count - 1;
  const double nodeValue[4] = {points[std::max(k - 1, 0)], points[k], points[std::min(k + 1, last)],
                               points[k + 2 >= count ? std::min(k + 1, last) : k + 2]};
  double nodeWavelength[4];
  for (int j = 0; j < 4; ++j)
    nodeWavelength[j] =
        static_cast<double>(spectrum.start) + static_cast<double>(spectrum.step) * (k - 1 + j);
  double sum = 0.0;
  for (int j = 0; j < 4; ++j) {
    double basis = 1.0;
    for (int m = 0; m < 4; ++m)
      if (m != j) basis *= (wavelength - nodeWavelength[m]) / (nodeWavelength[j] - nodeWavelength[m]);
    sum += basis * nodeValue[j];
  }
  value = NotNegative(sum);
  return inside ? 1 : 0;
}

std::int32_t SpecValueRelative(const SpectrumRecord& spectrum, float& value, float wavelength) {
  const std::int32_t inside = SpecValueAt(spectrum, value, wavelength);
  value = spectrum.scale == 0.0f ? 0.0f : value / spectrum.scale;
  return inside;
}

void SpectrumValuesAt(const SpectrumRecord& spectrum, float* values, float first, int count) {
  const int direct = std::max(DirectlyReadPoints(spectrum, first, count), 0);
  const float* point = spectrum.values + (direct > 0 ? static_cast<int>(first - spectrum.start) : 0);
  int i = 0;
  for (; i + kFloatLanes <= direct; i += kFloatLanes)
    StoreLanes(values + i, NotNegative(LoadLanes(point + i)));
  for (; i < direct; ++i) values[i] = NotNegative(point[i]);
  for (; i < count; ++i) SpecValueAt(spectrum, values[i], first + static_cast<float>(i));
}

void SpectrumValuesAlong(const SpectrumRecord& spectrum, float* values, float first, float step, int count) {
  const int points = SpectrumPointCount(spectrum);
  const bool interpolating = spectrum.step > 1.0f && spectrum.step < kLinearStepLimit && points > 0;
  float wavelength = first;
  if (!interpolating) {
    for (int i = 0; i < count; ++i, wavelength += step) SpecValueAt(spectrum, values[i], wavelength);
    return;
  }
  int i = 0;
  if (WholeStepsExact(first, step, count)) {
    i = InterpolatedWholeSteps(spectrum, points, values, first, step, count);
    wavelength = first + static_cast<float>(i) * step;
  }
  for (; i + kFloatLanes <= count; i += kFloatLanes) {
    FloatLanes wavelengths;
    for (int lane = 0; lane < kFloatLanes; ++lane, wavelength += step) wavelengths[lane] = wavelength;
    StoreLanes(values + i, Interpolated(spectrum, points, wavelengths));
  }
  for (; i < count; ++i, wavelength += step) {
    float held = wavelength;
    ClampWavelength(spectrum, held);
    values[i] = Interpolated(spectrum, points, held);
  }
}

void SpectrumValuesRelative(const SpectrumRecord& spectrum, float* values, float first, int count) {
  SpectrumValuesAt(spectrum, values, first, count);
  const float scale = spectrum.scale;
  // Division by 1 changes no value, so the tables of scale 1 skip it.
  if (scale == 1.0f) return;
  if (scale == 0.0f) {
    std::fill(values, values + count, 0.0f);
    return;
  }
  int i = 0;
  for (; i + kFloatLanes <= count; i += kFloatLanes) StoreLanes(values + i, LoadLanes(values + i) / scale);
  for (; i < count; ++i) values[i] /= scale;
}

}  // namespace orva
