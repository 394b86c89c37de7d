#include "instrument/colour/tristimulus.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <iterator>
#include <new>

#include "instrument/colour/luminous_efficacy.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectrum_interpolation.h"
#include "instrument/colour/table_spectrum.h"
#include "instrument/colour/vector_width.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "orva_tables/cie1964_10deg_cmf_1nm.h"

namespace orva {

namespace {

constexpr float kFirstNm = 380.0f;
constexpr float kLastNm = 780.0f;
constexpr float kCameraLastNm = 760.0f;
constexpr float kLuminousEfficacy = static_cast<float>(kPhotopicLumensPerMilliwatt);
// EBU Tech 3355 scales the camera's sums by 0.2.
constexpr float kCameraFactor = 0.2f;

bool KnownMode(std::uint32_t mode) {
  return mode == XyzModeStandard || mode == XyzModeCri || mode == XyzModeCqs || mode == XyzModeCamera ||
         mode == XyzModeUnscaled;
}

bool KnownObserver(std::int32_t kind) {
  return kind == kObserverCie1931 || kind == kObserverCie1964 || kind == kObserverCamera;
}

// Equal energy from 360 to 780 nm.
SpectrumRecord FlatIlluminant() {
  SpectrumRecord illuminant;
  illuminant.count = 421;
  illuminant.start = 360.0f;
  illuminant.end = 780.0f;
  illuminant.scale = 1.0f;
  for (int i = 0; i < illuminant.count; ++i) illuminant.values[i] = 1.0f;
  return illuminant;
}

// An observer's three functions at the whole nanometres of the sums, read as the relative
// reader reads them. They never change, so each kind is made once and only read afterwards.
struct Observer {
  float atWholeNm[3][kTristimulusPoints];
};

Observer MakeObserver(std::int32_t kind) {
  Observer observer;
  for (int c = 0; c < 3; ++c) {
    SpectrumRecord function;
    if (kind == kObserverCamera) {
      function = ColourTablesGet().cameraChannels[c];
    } else {
      const auto& table =
          kind == kObserverCie1931 ? tables::cie1931_2deg_cmf_1nm : tables::cie1964_10deg_cmf_1nm;
      SpectrumFromTable(function, table, c);
    }
    SpectrumFillSpanStep(function);
    SpectrumValuesRelative(function, observer.atWholeNm[c], kFirstNm, kTristimulusPoints);
  }
  return observer;
}

const Observer& ObserverOf(std::int32_t kind) {
  if (kind == kObserverCie1931) {
    static const Observer cie1931 = MakeObserver(kObserverCie1931);
    return cie1931;
  }
  if (kind == kObserverCie1964) {
    static const Observer cie1964 = MakeObserver(kObserverCie1964);
    return cie1964;
  }
  static const Observer camera = MakeObserver(kObserverCamera);
  return camera;
}

// Whether the mode divides the sums by the illuminant's sum under ȳ.
bool DividesByIlluminant(const TristimulusCalc& calc) {
  return !calc.emissive && calc.mode != XyzModeCamera && calc.mode != XyzModeUnscaled;
}

// The illuminant read as every spectrum is, with its span and step filled (on a copy only
// where they are not), at the whole nanometres the calculator sums over.
void ReadIlluminant(TristimulusCalc& calc, const SpectrumRecord* illuminant,
                    float light[kTristimulusPoints]) {
  const float lastNm = calc.mode == XyzModeCamera ? kCameraLastNm : kLastNm;
  calc.points = static_cast<int>(lastNm - kFirstNm) + 1;
  if (!calc.emissive && SpectrumSpanStepFilled(*illuminant)) {
    SpectrumValuesRelative(*illuminant, light, kFirstNm, calc.points);
    return;
  }
  SpectrumRecord filled = calc.emissive ? FlatIlluminant() : *illuminant;
  SpectrumFillSpanStep(filled);
  SpectrumValuesRelative(filled, light, kFirstNm, calc.points);
}

// The sums of the product rows: the illuminant's own sums, as Convert of the illuminant by the
// emissive calculator finds them (it multiplies the same two factors and sums in the same
// order), and for the modes that divide by it, Σ illuminant × ȳ.
void TakeSums(TristimulusCalc& calc, float x, float y, float z) {
  calc.illuminantSums[0] = x;
  calc.illuminantSums[1] = y;
  calc.illuminantSums[2] = z;
  calc.illuminantUnderY = DividesByIlluminant(calc) ? y : 0.0f;
}

// The products illuminant × observer function at each whole nanometre that a sum runs over,
// each row summed in wavelength order as the products are made.
void WeighLight(TristimulusCalc& calc, const Observer& observer, const float light[kTristimulusPoints]) {
  const auto& weight = observer.atWholeNm;
  auto& product = calc.weightedLight;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  for (int i = 0; i < calc.points; ++i) {
    x += product[0][i] = light[i] * weight[0][i];
    y += product[1][i] = light[i] * weight[1][i];
    z += product[2][i] = light[i] * weight[2][i];
  }
  TakeSums(calc, x, y, z);
}

// The factor of the emissive sums of a mode.
float EmissiveFactor(std::uint32_t mode) {
  if (mode == XyzModeCamera) return kCameraFactor;
  if (mode == XyzModeUnscaled) return 1.0f;
  return kLuminousEfficacy;
}

// The sums of up to eight groups of eight samples: each lane's sums run in wavelength order, a
// product then a sum, as Convert's do, so every lane comes out as one wavelength loop per sample
// would give it, whichever instructions carry the lanes.
inline constexpr int kGroupsAtOnce = 8;

// Eight floats: one instruction each where the processor has AVX2, two on any x86-64.
using SampleLanes = float __attribute__((vector_size(kSampleLanes * 4)));

struct GroupSums {
  SampleLanes x[kGroupsAtOnce]{}, y[kGroupsAtOnce]{}, z[kGroupsAtOnce]{};
};

using Weights = float[3][kTristimulusPoints];
using Groups = const float* [kGroupsAtOnce];

// Three groups (or the last one or two) at a time: nine sums under way at once keep the adder
// busy. They stay in registers while they run; only the finished ones go to the result.
template <int kGroups>
[[gnu::always_inline]] inline void SumGroupsBody(const Weights& weights, const float* const* groups, int points,
                                                 GroupSums& sums, int first) {
  SampleLanes x[kGroups]{}, y[kGroups]{}, z[kGroups]{};
  for (int i = 0; i < points; ++i) {
#pragma GCC unroll 3
    for (int g = 0; g < kGroups; ++g) {
      // Rows are aligned as any allocation is, to 16 bytes.
      SampleLanes samples;
      std::memcpy(&samples, groups[g] + i * kSampleLanes, sizeof samples);
      x[g] += weights[0][i] * samples;
      y[g] += weights[1][i] * samples;
      z[g] += weights[2][i] * samples;
    }
  }
  for (int g = 0; g < kGroups; ++g) {
    sums.x[first + g] = x[g];
    sums.y[first + g] = y[g];
    sums.z[first + g] = z[g];
  }
}

[[gnu::always_inline]] inline void SumSomeGroups(const Weights& weights, const Groups& groups, int groupCount,
                                                 int points, GroupSums& sums) {
  sums = GroupSums{};
  for (int first = 0; first < groupCount; first += 3) {
    const int left = groupCount - first;
    if (left >= 3) {
      SumGroupsBody<3>(weights, groups + first, points, sums, first);
    } else if (left == 2) {
      SumGroupsBody<2>(weights, groups + first, points, sums, first);
    } else {
      SumGroupsBody<1>(weights, groups + first, points, sums, first);
    }
  }
}

void SumGroupsNarrow(const Weights& weights, const Groups& groups, int groupCount, int points, GroupSums& sums) {
  SumSomeGroups(weights, groups, groupCount, points, sums);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void SumGroupsWide(const Weights& weights, const Groups& groups, int groupCount,
                                                   int points, GroupSums& sums) {
  SumSomeGroups(weights, groups, groupCount, points, sums);
}
#endif

#if defined(ORVA_AVX512_KERNELS)
// Two groups side by side in one AVX-512 register: sixteen lanes, each summed as above.
using PairLanes = float __attribute__((vector_size(2 * kSampleLanes * 4)));

template <int kPairs>
[[gnu::always_inline]] inline void SumPairsBody(const Weights& weights, const float* const* groups, int points,
                                                GroupSums& sums, int firstGroup) {
  PairLanes x[kPairs]{}, y[kPairs]{}, z[kPairs]{};
  for (int i = 0; i < points; ++i) {
#pragma GCC unroll 3
    for (int p = 0; p < kPairs; ++p) {
      SampleLanes first, second;
      std::memcpy(&first, groups[2 * p] + i * kSampleLanes, sizeof first);
      std::memcpy(&second, groups[2 * p + 1] + i * kSampleLanes, sizeof second);
      const PairLanes samples =
          __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
      x[p] += weights[0][i] * samples;
      y[p] += weights[1][i] * samples;
      z[p] += weights[2][i] * samples;
    }
  }
  for (int p = 0; p < kPairs; ++p) {
    std::memcpy(&sums.x[firstGroup + 2 * p], &x[p], sizeof x[p]);
    std::memcpy(&sums.y[firstGroup + 2 * p], &y[p], sizeof y[p]);
    std::memcpy(&sums.z[firstGroup + 2 * p], &z[p], sizeof z[p]);
  }
}

// Up to four pairs at once: twelve sums under way.
ORVA_AVX512_KERNEL void SumGroupsWidest(const Weights& weights, const Groups& groups, int groupCount, int points,
                                        GroupSums& sums) {
  // An odd last group is summed twice over, beside itself.
  Groups paired{};
  std::copy(groups, groups + groupCount, paired);
  if (groupCount % 2 != 0) paired[groupCount] = groups[groupCount - 1];
  const int pairs = (groupCount + 1) / 2;
  for (int first = 0; first < pairs; first += 4) {
    const int left = pairs - first;
    const float* const* from = paired + 2 * first;
    if (left >= 4) {
      SumPairsBody<4>(weights, from, points, sums, 2 * first);
    } else if (left == 3) {
      SumPairsBody<3>(weights, from, points, sums, 2 * first);
    } else if (left == 2) {
      SumPairsBody<2>(weights, from, points, sums, 2 * first);
    } else {
      SumPairsBody<1>(weights, from, points, sums, 2 * first);
    }
  }
}
#endif

#if defined(__x86_64__)
void SumGroups(const Weights& weights, const Groups& groups, int groupCount, int points, GroupSums& sums) {
  static const VectorWidth width = VectorWidthOfProcessor();
#if defined(ORVA_AVX512_KERNELS)
  if (width == VectorWidth::Avx512) return SumGroupsWidest(weights, groups, groupCount, points, sums);
#endif
  if (width != VectorWidth::Base) return SumGroupsWide(weights, groups, groupCount, points, sums);
  SumGroupsNarrow(weights, groups, groupCount, points, sums);
}
#else
void SumGroups(const Weights& weights, const Groups& groups, int groupCount, int points, GroupSums& sums) {
  SumGroupsNarrow(weights, groups, groupCount, points, sums);
}
#endif

}  // namespace

bool TristimulusCalcMake(TristimulusCalc& calc, std::int32_t illuminantKind, const SpectrumRecord* illuminant,
                         std::int32_t observerKind, std::uint32_t mode) {
  const bool knownIlluminant =
      illuminantKind == kIlluminantEmissive || (illuminantKind == kIlluminantGiven && illuminant != nullptr);
  if (!knownIlluminant || !KnownObserver(observerKind) || !KnownMode(mode)) return false;
  calc.emissive = illuminantKind == kIlluminantEmissive ? 1 : 0;
  calc.mode = mode;
  float light[kTristimulusPoints];
  ReadIlluminant(calc, illuminant, light);
  WeighLight(calc, ObserverOf(observerKind), light);
  return true;
}

std::unique_ptr<TristimulusCalc> TristimulusCalcCreate(std::int32_t illuminantKind,
                                                       const SpectrumRecord* illuminant,
                                                       std::int32_t observerKind, std::uint32_t mode) {
  std::unique_ptr<TristimulusCalc> calc(new (std::nothrow) TristimulusCalc);
  if (!calc || !TristimulusCalcMake(*calc, illuminantKind, illuminant, observerKind, mode)) return nullptr;
  return calc;
}

float TristimulusCalc::Factor() const {
  if (emissive || !DividesByIlluminant(*this)) return EmissiveFactor(mode);
  return illuminantUnderY == 0.0f ? 0.0f : 1.0f / illuminantUnderY;
}

void TristimulusCalc::Convert(float xyz[3], SpectrumRecord& spectrum) const {
  SpectrumFillSpanStep(spectrum);
  float values[kTristimulusPoints];
  SpectrumValuesRelative(spectrum, values, kFirstNm, points);
  // Each sum runs in wavelength order, so that it comes out as one wavelength loop per
  // channel would give it.
  float x = 0.0f, y = 0.0f, z = 0.0f;
  for (int i = 0; i < points; ++i) {
    x += weightedLight[0][i] * values[i];
    y += weightedLight[1][i] * values[i];
    z += weightedLight[2][i] * values[i];
  }
  const float sums[3] = {x, y, z};
  Scale(xyz, sums);
}

void TristimulusCalc::ConvertWith(const TristimulusCalc& other, float xyz[3], float otherXyz[3],
                                  SpectrumRecord& spectrum) const {
  if (other.points != points) {
    Convert(xyz, spectrum);
    other.Convert(otherXyz, spectrum);
    return;
  }
  SpectrumFillSpanStep(spectrum);
  float values[kTristimulusPoints];
  SpectrumValuesRelative(spectrum, values, kFirstNm, points);
  const auto& a = weightedLight;
  const auto& b = other.weightedLight;
  float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f, x1 = 0.0f, y1 = 0.0f, z1 = 0.0f;
  for (int i = 0; i < points; ++i) {
    x0 += a[0][i] * values[i];
    y0 += a[1][i] * values[i];
    z0 += a[2][i] * values[i];
    x1 += b[0][i] * values[i];
    y1 += b[1][i] * values[i];
    z1 += b[2][i] * values[i];
  }
  const float sums[3] = {x0, y0, z0};
  const float otherSums[3] = {x1, y1, z1};
  Scale(xyz, sums);
  other.Scale(otherXyz, otherSums);
}

void TristimulusCalc::ConvertEach(float (*xyz)[3], const SampleRows& samples) const {
  const float factor = Factor();
  for (int group = 0; group < samples.Groups(); group += kGroupsAtOnce) {
    const int groupCount = std::min(kGroupsAtOnce, samples.Groups() - group);
    Groups groups{};
    for (int g = 0; g < groupCount; ++g) groups[g] = samples.Group(group + g);
    GroupSums sums;
    SumGroups(weightedLight, groups, groupCount, points, sums);
    const int last = std::min(samples.count, (group + groupCount) * kSampleLanes);
    for (int sample = group * kSampleLanes; sample < last; ++sample) {
      const int g = sample / kSampleLanes - group;
      const int lane = sample % kSampleLanes;
      const float sampleSums[3] = {sums.x[g][lane], sums.y[g][lane], sums.z[g][lane]};
      ScaleBy(factor, xyz[sample], sampleSums);
    }
  }
}

void TristimulusCalc::IlluminantXyz(float xyz[3]) const {
  ScaleBy(EmissiveFactor(mode), xyz, illuminantSums);
}

void TristimulusCalc::Scale(float xyz[3], const float sums[3]) const { ScaleBy(Factor(), xyz, sums); }

void TristimulusCalc::ScaleBy(float factor, float xyz[3], const float sums[3]) {
  for (int c = 0; c < 3; ++c) {
    const float scaled = factor * sums[c];
    xyz[c] = scaled < 0.0f ? 0.0f : scaled;
  }
}

void TristimulusCalcFree(std::unique_ptr<TristimulusCalc> calc) { calc.reset(); }

const TristimulusCalc* TristimulusCalcEmissive(std::int32_t observerKind, std::uint32_t mode) {
  constexpr std::int32_t kObservers[] = {kObserverCie1931, kObserverCie1964, kObserverCamera};
  constexpr std::uint32_t kModes[] = {XyzModeStandard, XyzModeCri, XyzModeCqs, XyzModeCamera,
                                      XyzModeUnscaled};
  constexpr int kModeCount = static_cast<int>(std::size(kModes));
  static const auto calculators = [&] {
    std::array<std::unique_ptr<TristimulusCalc>, std::size(kObservers) * std::size(kModes)> made;
    for (std::size_t o = 0; o < std::size(kObservers); ++o)
      for (std::size_t m = 0; m < std::size(kModes); ++m)
        made[o * kModeCount + m] =
            TristimulusCalcCreate(kIlluminantEmissive, nullptr, kObservers[o], kModes[m]);
    return made;
  }();
  const auto o = std::find(std::begin(kObservers), std::end(kObservers), observerKind);
  const auto m = std::find(std::begin(kModes), std::end(kModes), mode);
  if (o == std::end(kObservers) || m == std::end(kModes)) return nullptr;
  return calculators[(o - std::begin(kObservers)) * kModeCount + (m - std::begin(kModes))].get();
}

std::int32_t SpecToXyz(float xyz[3], std::int32_t observerKind, std::int32_t illuminantKind,
                       SpectrumRecord& spectrum) {
  if (illuminantKind == kIlluminantEmissive) {
    const TristimulusCalc* calc = TristimulusCalcEmissive(observerKind, XyzModeStandard);
    if (!calc) return 1;
    calc->Convert(xyz, spectrum);
    return 0;
  }
  const auto calc = TristimulusCalcCreate(illuminantKind, &spectrum, observerKind, XyzModeStandard);
  if (!calc) return 1;
  calc->Convert(xyz, spectrum);
  return 0;
}

}  // namespace orva
