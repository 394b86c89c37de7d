#include "instrument/colour/tristimulus.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>

#include "instrument/colour/luminous_efficacy.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectrum_interpolation.h"
#include "instrument/colour/table_spectrum.h"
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
void SetFlatIlluminant(SpectrumRecord& illuminant) {
  illuminant.count = 421;
  illuminant.start = 360.0f;
  illuminant.end = 780.0f;
  illuminant.scale = 1.0f;
  for (int i = 0; i < illuminant.count; ++i) illuminant.values[i] = 1.0f;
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

// The products illuminant × observer function at each whole nanometre that a sum runs over.
void WeighLight(TristimulusCalc& calc, const Observer& observer) {
  const float lastNm = calc.mode == XyzModeCamera ? kCameraLastNm : kLastNm;
  calc.points = static_cast<int>(lastNm - kFirstNm) + 1;
  float light[kTristimulusPoints];
  SpectrumValuesRelative(calc.illuminant, light, kFirstNm, calc.points);
  for (int c = 0; c < 3; ++c) {
    const float* weight = observer.atWholeNm[c];
    float* product = calc.weightedLight[c];
    int i = 0;
    for (; i + kFloatLanes <= calc.points; i += kFloatLanes)
      StoreLanes(product + i, LoadLanes(light + i) * LoadLanes(weight + i));
    for (; i < calc.points; ++i) product[i] = light[i] * weight[i];
  }
  calc.illuminantUnderY = 0.0f;
  if (DividesByIlluminant(calc))
    for (int i = 0; i < calc.points; ++i) calc.illuminantUnderY += calc.weightedLight[1][i];
}

// The sums of four groups of four samples, two groups to a row of eight lanes: each lane's sums
// run in wavelength order, a product then a sum, as Convert's do, so every lane comes out as one
// wavelength loop per sample would give it, whichever instructions carry the lanes. Six sums
// under way at once keep the adder busy.
using PairLanes = float __attribute__((vector_size(32)));
inline constexpr int kGroupsAtOnce = 4;

struct GroupSums {
  PairLanes x[2]{}, y[2]{}, z[2]{};
};

using Weights = float[3][kTristimulusPoints];
using Groups = const FloatLanes* [kGroupsAtOnce];

__attribute__((always_inline)) inline GroupSums SumGroupsBody(const Weights& weights, const Groups& groups,
                                                              int points) {
  GroupSums sums;
  for (int i = 0; i < points; ++i) {
    for (int pair = 0; pair < 2; ++pair) {
      const PairLanes samples =
          __builtin_shufflevector(groups[2 * pair][i], groups[2 * pair + 1][i], 0, 1, 2, 3, 4, 5, 6, 7);
      sums.x[pair] += weights[0][i] * samples;
      sums.y[pair] += weights[1][i] * samples;
      sums.z[pair] += weights[2][i] * samples;
    }
  }
  return sums;
}

GroupSums SumGroupsNarrow(const Weights& weights, const Groups& groups, int points) {
  return SumGroupsBody(weights, groups, points);
}

#if defined(__x86_64__)
// A row of eight lanes is one instruction where the processor has AVX2, two on any x86-64.
__attribute__((target("avx2"))) GroupSums SumGroupsWide(const Weights& weights, const Groups& groups,
                                                        int points) {
  return SumGroupsBody(weights, groups, points);
}

GroupSums SumGroups(const Weights& weights, const Groups& groups, int points) {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide ? SumGroupsWide(weights, groups, points) : SumGroupsNarrow(weights, groups, points);
}
#else
GroupSums SumGroups(const Weights& weights, const Groups& groups, int points) {
  return SumGroupsNarrow(weights, groups, points);
}
#endif

}  // namespace

std::unique_ptr<TristimulusCalc> TristimulusCalcCreate(std::int32_t illuminantKind,
                                                       const SpectrumRecord* illuminant,
                                                       std::int32_t observerKind, std::uint32_t mode) {
  const bool knownIlluminant =
      illuminantKind == kIlluminantEmissive || (illuminantKind == kIlluminantGiven && illuminant != nullptr);
  if (!knownIlluminant || !KnownObserver(observerKind) || !KnownMode(mode)) return nullptr;
  std::unique_ptr<TristimulusCalc> calc(new (std::nothrow) TristimulusCalc);
  if (!calc) return nullptr;
  if (illuminantKind == kIlluminantEmissive) {
    SetFlatIlluminant(calc->illuminant);
    calc->emissive = 1;
  } else {
    calc->illuminant = *illuminant;
  }
  const Observer& observer = ObserverOf(observerKind);
  calc->mode = mode;
  SpectrumFillSpanStep(calc->illuminant);
  WeighLight(*calc, observer);
  return calc;
}

float TristimulusCalc::Factor() const {
  if (mode == XyzModeCamera) return kCameraFactor;
  if (mode == XyzModeUnscaled) return 1.0f;
  if (emissive) return kLuminousEfficacy;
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

void TristimulusCalc::ConvertEach(float (*xyz)[3], const SampleRows& samples) const {
  static constexpr FloatLanes kNone[kTristimulusPoints] = {};
  for (int group = 0; group < samples.Groups(); group += kGroupsAtOnce) {
    Groups groups;
    for (int g = 0; g < kGroupsAtOnce; ++g)
      groups[g] = group + g < samples.Groups() ? samples.Group(group + g) : kNone;
    const GroupSums sums = SumGroups(weightedLight, groups, points);
    const int last = std::min(samples.count, (group + kGroupsAtOnce) * kFloatLanes);
    for (int sample = group * kFloatLanes; sample < last; ++sample) {
      const int lane = sample - group * kFloatLanes;
      const int pair = lane / (2 * kFloatLanes);
      const int pairLane = lane % (2 * kFloatLanes);
      const float sampleSums[3] = {sums.x[pair][pairLane], sums.y[pair][pairLane], sums.z[pair][pairLane]};
      Scale(xyz[sample], sampleSums);
    }
  }
}

void TristimulusCalc::Scale(float xyz[3], const float sums[3]) const {
  const float factor = Factor();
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
