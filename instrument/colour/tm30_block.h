#pragma once
// The TM-30 section of a result record: every per-sample, per-bin and overall value of the IES
// TM-30-15 fidelity and gamut indices.
namespace orva {

inline constexpr int kTm30Samples = 99;
inline constexpr int kTm30HueBins = 16;

struct Tm30Block {
  float cct{};  // the temperature that chose the reference; negative when none was found
  float referenceSamples[kTm30Samples][4]{};  // J', a', b', hue angle in degrees
  float testSamples[kTm30Samples][4]{};
  float deltaE[kTm30Samples]{};
  float unscaledSampleFidelity[kTm30Samples]{};
  float sampleFidelity[kTm30Samples]{};
  // Per hue bin: mean J', a', b', mean hue angle, sample count; the 17th repeats the first
  // bin's J', a', b' to close the polygon.
  float referenceBins[kTm30HueBins + 1][5]{};
  float testBins[kTm30HueBins + 1][5]{};
  float rg{};
  float rf{};
  float unscaledRf{};
  float localFidelity[kTm30HueBins]{};
  float unscaledLocalFidelity[kTm30HueBins]{};
  float referenceArea{};  // twice the area of the polygon of bin means
  float testArea{};
  float binDirection[kTm30HueBins][2]{};  // cosine, sine of the mean reference hue
  float normalisedTestPoint[kTm30HueBins][2]{};
  float localChromaShift[kTm30HueBins]{};
  float localHueShift[kTm30HueBins]{};  // radians
};

}  // namespace orva
