#pragma once
// What the rendering metrics make of the reference light alone. The reference depends only on
// the light's temperature in whole kelvin, so all of this is made once per temperature and then
// only read, by every evaluation of a light of that temperature (see reference_cache.h).
#include <memory>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectrum_record.h"
#include "instrument/colour/tm30_bins.h"
#include "instrument/colour/tm30_block.h"

namespace orva {

// CRI and CQS: the reference at unit luminance as the samples' illuminant.
struct RenderingReferenceSide {
  bool usable = false;  // the reference has a luminance and a white to adapt to
  float white[3]{};
  float sampleUvw[kRenderingSamples][3]{};  // CRI's samples, W*U*V* against the white
  float qualityLab[kQualityScaleSamples][3]{};  // CQS's samples, L*a*b* against the white
  double qualityChroma[kQualityScaleSamples]{};
};

// TLCI: the patches as the model camera and display show them under the reference.
struct ConsistencyReferenceSide {
  bool usable = false;  // the reference could be made and the camera balanced on it
  float patchLab[kConsistencyPatches][3]{};  // L*a*b* against the display's white
};

// TM-30: the samples under the reference at Y10 = 100.
struct Tm30ReferenceSide {
  bool usable = false;  // the reference could be made and has a luminance
  int converted = 0;    // samples the colour appearance model took, from the first on
  float samples[kTm30Samples][4]{};  // J', a', b', hue angle in degrees
  Tm30ReferenceBins bins;  // when every sample was converted
};

struct ReferenceSide {
  float kelvin = -1.0f;
  float planckian[3]{};  // x, y, z of the Planckian radiator (PlanckianXy), for Duv
  // The rendering reference on a 1 nm grid; count 0 when the generator refused the temperature.
  SpectrumRecord reference;
  RenderingReferenceSide rendering;
  ConsistencyReferenceSide consistency;
  Tm30ReferenceSide tm30;
};

// Everything above for a temperature in whole kelvin (not negative). Null when the memory cannot
// be had.
std::shared_ptr<const ReferenceSide> MakeReferenceSide(float kelvin);

}  // namespace orva
