#pragma once
// The sample and weighting tables the colour metrics share, built once from the compiled
// publications and only read afterwards, so that evaluations on several threads need no lock.
// Every spectrum is on a 1 nm grid with scale 1 and span and step filled.
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/spectrum_record.h"
#include "instrument/colour/tm30_block.h"

namespace orva {

inline constexpr int kLocusPoints = 401;
inline constexpr int kQualityScaleSamples = 15;
inline constexpr int kCameraChannels = 3;
inline constexpr int kConsistencyPatches = 24;

// The CIE 1931 2° spectrum locus, one chromaticity per nanometre from first to last.
struct DominantWavelengthLocus {
  std::int32_t count{};
  std::int32_t first{};  // nm
  std::int32_t last{};   // nm
  float x[kLocusPoints]{};
  float y[kLocusPoints]{};
};

struct ColourTables {
  DominantWavelengthLocus locus;
  // CIE 13.3 TCS01-TCS14 and the JIS Z 8726 skin sample as R15, 360-830 nm, 471 points.
  SpectrumRecord renderingSamples[kRenderingSamples];
  // NIST CQS 7.4 VS1-VS15, the set the CQS 7.x formula was published with (Davis and Ohno
  // 2010), 380-830 nm, 451 points.
  SpectrumRecord qualityScaleSamples[kQualityScaleSamples];
  // EBU Tech 3355 standard camera R, G, B, 380-760 nm, 381 points.
  SpectrumRecord cameraChannels[kCameraChannels];
  // EBU Tech 3355 colour-checker patches 1-24 in chart order, 380-760 nm, 381 points.
  SpectrumRecord consistencyPatches[kConsistencyPatches];
  // IES TM-30-15 CES01-CES99, 380-780 nm, 401 points.
  SpectrumRecord tm30Samples[kTm30Samples];
  // CIE S 026 melanopic action spectrum, 380-780 nm, 401 points.
  SpectrumRecord melanopic;
};

// Builds the tables on the first call; later calls, from any thread, return at once.
void ColourTablesInit();

// The built tables (building them first if nobody has).
const ColourTables& ColourTablesGet();

}  // namespace orva
