#pragma once
// The light as the rendering metrics see it within one evaluation, and what they share: its
// temperature, the reference light of that temperature, and for CRI and CQS both lights at unit
// luminance with the tristimulus tables made from them. Prepared once per evaluation, then only
// read, so that CRI, CQS, TLCI and TM-30 neither find the temperature nor generate the reference
// four times over.
#include "instrument/colour/spectrum_record.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

struct RenderingLight {
  SpectrumRecord light;  // physical form (mW/(m²·nm), scale 1), span and step filled
  // Robertson's temperature of the light in whole kelvin (the same for every metric: their
  // emissive sums differ only by a factor that the chromaticity divides out); negative when
  // there is none.
  float kelvin = -1.0f;
  // The rendering reference of the temperature on a 1 nm grid (RenderingReference); count 0
  // when there is no temperature or the generator refused it.
  SpectrumRecord reference;

  // CRI and CQS: the reference and the light, each brought to Y = 1 through its scale, their
  // whites, and the tables of each as the illuminant of the samples. No tables when a light has
  // no luminance (or when there is no reference).
  SpectrumRecord unitReference;
  SpectrumRecord unitLight;
  float referenceWhite[3]{};
  float lightWhite[3]{};
  bool tables = false;
  TristimulusCalc underReference;
  TristimulusCalc underLight;
};

// Prepares everything above for a light in physical form, whose X, Y, Z the emissive
// calculator (CIE 1931, XyzModeStandard) already found.
void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light, const float lightXyz[3]);

// The same, finding the light's X, Y, Z first.
void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light);

}  // namespace orva
