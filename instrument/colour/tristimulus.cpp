#include "instrument/colour/tristimulus.h"

#include <new>

#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectral_interpolation.h"
#include "instrument/colour/table_spectrum.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "orva_tables/cie1964_10deg_cmf_1nm.h"

namespace orva {

namespace {

constexpr float kFirstNm = 380.0f;
constexpr float kLastNm = 780.0f;
constexpr float kCameraLastNm = 760.0f;
// 683 lm/W, with the spectrum in mW.
constexpr float kLuminousEfficacy = 0.683f;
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

void SetObserver(TristimulusCalc& calc, std::int32_t kind) {
  SpectrumRecord* functions[3] = {&calc.xBar, &calc.yBar, &calc.zBar};
  if (kind == kObserverCamera) {
    const ColourTables& tables = ColourTablesGet();
    for (int c = 0; c < 3; ++c) *functions[c] = tables.cameraChannels[c];
    return;
  }
  const auto& table = kind == kObserverCie1931 ? tables::cie1931_2deg_cmf_1nm : tables::cie1964_10deg_cmf_1nm;
  for (int c = 0; c < 3; ++c) SpectrumFromTable(*functions[c], table, c);
}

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
  SetObserver(*calc, observerKind);
  calc->mode = mode;
  for (SpectrumRecord* record : {&calc->illuminant, &calc->xBar, &calc->yBar, &calc->zBar})
    SpectrumFillSpanStep(*record);
  return calc;
}

void TristimulusCalc::Convert(float xyz[3], SpectrumRecord& spectrum) const {
  SpectrumFillSpanStep(spectrum);
  const float lastNm = mode == XyzModeCamera ? kCameraLastNm : kLastNm;
  const SpectrumRecord* functions[3] = {&xBar, &yBar, &zBar};
  float sums[3] = {};
  float illuminantUnderY = 0.0f;
  for (int c = 0; c < 3; ++c) {
    for (float nm = kFirstNm; nm <= lastNm; nm += 1.0f) {
      float light = 0.0f;
      float weight = 0.0f;
      float value = 0.0f;
      SpecValueRelative(illuminant, light, nm);
      SpecValueRelative(*functions[c], weight, nm);
      SpecValueRelative(spectrum, value, nm);
      sums[c] += light * weight * value;
      if (c == 1) illuminantUnderY += light * weight;
    }
  }
  float factor = 1.0f;
  if (mode == XyzModeCamera) {
    factor = kCameraFactor;
  } else if (mode != XyzModeUnscaled) {
    factor = emissive ? kLuminousEfficacy : (illuminantUnderY == 0.0f ? 0.0f : 1.0f / illuminantUnderY);
  }
  for (int c = 0; c < 3; ++c) {
    const float scaled = factor * sums[c];
    xyz[c] = scaled < 0.0f ? 0.0f : scaled;
  }
}

void TristimulusCalcFree(std::unique_ptr<TristimulusCalc> calc) { calc.reset(); }

std::int32_t SpecToXyz(float xyz[3], std::int32_t observerKind, std::int32_t illuminantKind,
                       SpectrumRecord& spectrum) {
  const auto calc = TristimulusCalcCreate(illuminantKind, &spectrum, observerKind, XyzModeStandard);
  if (!calc) return 1;
  calc->Convert(xyz, spectrum);
  return 0;
}

}  // namespace orva
