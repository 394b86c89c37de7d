#include "instrument/colour/melanopic.h"

#include "instrument/colour/luminous_efficacy.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/visible_weighted_sum.h"

namespace orva {

namespace {

// 683 lm/W per mW, times the ratio of the photopic to the melanopic sum of an equal-energy
// spectrum, so that light of equal energy at every wavelength has M/P = 1.00. This is not the
// melanopic equivalent daylight (D65) illuminance of CIE S 026, which divides the melanopic
// irradiance by 1.3262 mW/lm: MEL here is 0.683 × 1.21834 × 1.3262 ≈ 1.104 times that figure.
// The meters have always reported it this way, so readings stay comparable.
constexpr double kMelanopicLumensPerMilliwatt = kPhotopicLumensPerMilliwatt * 1.21834119129943;

}  // namespace

const VisibleWeighting& MelanopicWeighting() {
  static const VisibleWeighting melanopic = [] {
    const SpectrumRecord& sensitivity = ColourTablesGet().melanopic;
    return VisibleWeightingOf(
        [&](std::int32_t wavelength) { return sensitivity.values[wavelength - kVisibleFirstNm]; });
  }();
  return melanopic;
}

void MelanopicIlluminance(ColourResult& record) {
  MelanopicFromSum(record, VisibleWeightedSum(*record.mainSpectrum, MelanopicWeighting()));
}

void MelanopicFromSum(ColourResult& record, double sum) {
  record.melanopic = static_cast<float>(kMelanopicLumensPerMilliwatt * sum);
  record.mpRatio = record.illuminance == 0.0f ? 0.0f : record.melanopic / record.illuminance;
}

}  // namespace orva
