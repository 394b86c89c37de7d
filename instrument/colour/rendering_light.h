#pragma once
// The light as the rendering metrics see it within one evaluation, and what they share: its
// temperature, the reference side of that temperature (its reference light and what the metrics
// make of it), and for CRI and CQS the light at unit luminance with its tristimulus table.
// Prepared once per evaluation, then only read, so that CRI, CQS, TLCI and TM-30 neither find
// the temperature nor weigh the light four times over.
#include <memory>

#include "instrument/colour/reference_side.h"
#include "instrument/colour/spectrum_record.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

struct RenderingLight {
  SpectrumRecord light;  // physical form (mW/(m²·nm), scale 1), span and step filled
  // Robertson's temperature of the light in whole kelvin (the same for every metric: their
  // emissive sums differ only by a factor that the chromaticity divides out); negative when
  // there is none.
  float kelvin = -1.0f;
  // The light's CIE 1964 Y in XyzModeUnscaled, for TM-30.
  float lightY10 = 0.0f;
  // The reference side of the temperature, from the shared cache; null when there is no
  // temperature.
  std::shared_ptr<const ReferenceSide> side;
  // The rendering reference of the temperature on a 1 nm grid (RenderingReference); count 0
  // when there is no temperature or the generator refused it.
  SpectrumRecord reference;

  // CRI and CQS: the light brought to Y = 1 through its scale, the whites of it and of the
  // reference, and the light's table as the illuminant of the samples. No tables when either
  // light has no luminance (or when there is no reference).
  SpectrumRecord unitLight;
  float referenceWhite[3]{};
  float lightWhite[3]{};
  bool tables = false;
  TristimulusCalc underLight;
};

// Prepares everything above for a light in physical form, whose X, Y, Z the emissive
// calculator (CIE 1931, XyzModeStandard) and Y10 the CIE 1964 one in XyzModeUnscaled already found.
void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light, const float lightXyz[3],
                           float lightY10);

// The same, finding the light's X, Y, Z and Y10 first.
void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light);

}  // namespace orva
