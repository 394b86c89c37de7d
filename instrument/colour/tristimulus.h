#pragma once
// Tristimulus values of a spectrum: the weighted sums of illuminant × observer function ×
// spectrum over whole nanometres, every factor read with SpecValueRelative.
#include <cstdint>
#include <memory>

#include "instrument/colour/sample_rows.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

// Illuminant kinds.
inline constexpr std::int32_t kIlluminantEmissive = 1;  // the spectrum is itself the light
inline constexpr std::int32_t kIlluminantGiven = 2;     // the spectrum given at creation

// Observer kinds.
inline constexpr std::int32_t kObserverCie1931 = 3;  // CIE 1931 2°
inline constexpr std::int32_t kObserverCie1964 = 4;  // CIE 1964 10°
inline constexpr std::int32_t kObserverCamera = 9;   // EBU Tech 3355 camera R, G, B

// Summation variants: 380-780 nm with factor 0.683 (emissive) or 1/N, N = Σ illuminant × ȳ.
inline constexpr std::uint32_t XyzModeStandard = 0x58595A20;
inline constexpr std::uint32_t XyzModeCri = 0x77777777;  // as XyzModeStandard
inline constexpr std::uint32_t XyzModeCqs = 0x88888888;  // as XyzModeStandard
// 380-760 nm with factor 0.2, emissive or not.
inline constexpr std::uint32_t XyzModeCamera = 0x55555555;
// 380-780 nm with factor 1.
inline constexpr std::uint32_t XyzModeUnscaled = 0x66666666;

// A calculator holds the illuminant's products with the observer functions, so that a metric
// converting many samples weighs the light once; nothing changes a calculator afterwards. It
// allocates nothing, so that an evaluation can make its calculators where it needs them.
struct TristimulusCalc {
  std::int32_t emissive{};  // 1 when made with kIlluminantEmissive
  std::uint32_t mode{};
  std::int32_t points{};  // whole nanometres summed, from 380 nm
  // Illuminant × x̄, ȳ, z̄ at each of them; the rest is never read.
  float weightedLight[3][kTristimulusPoints];
  float illuminantUnderY{};  // their sum under ȳ, for the modes that divide by it
  // The sum of each row of products in wavelength order: the illuminant's own sums, as an
  // emissive calculator of the observer and mode would find them.
  float illuminantSums[3]{};

  // X, Y, Z of the spectrum, none negative. Fills the spectrum's span and step first. An
  // illuminant with nothing under ȳ gives 0, 0, 0 where the factor would be 1/N.
  void Convert(float xyz[3], SpectrumRecord& spectrum) const;
  // Convert under this calculator into xyz and under other into otherXyz, with the same results;
  // where both sum the same wavelengths, the spectrum is read once and the sums run side by side.
  void ConvertWith(const TristimulusCalc& other, float xyz[3], float otherXyz[3], SpectrumRecord& spectrum) const;

  // Convert of each sample into xyz[0] ... xyz[samples.count - 1], with the same results; the
  // sums of up to 48 samples run side by side.
  void ConvertEach(float (*xyz)[3], const SampleRows& samples) const;

  // X, Y, Z of the calculator's own illuminant: what the emissive calculator of the same
  // observer and mode converts it to, bit for bit, from the products already made.
  void IlluminantXyz(float xyz[3]) const;

 private:
  float Factor() const;
  // The mode's factor times the sums, negative results as 0.
  void Scale(float xyz[3], const float sums[3]) const;
  static void ScaleBy(float factor, float xyz[3], const float sums[3]);
};

// Makes the calculator in place; false, with the calculator not to be used, for an unknown
// illuminant kind, observer kind or mode, or for kind 2 without an illuminant. The camera
// observer reads the reference tables (building them if need be).
bool TristimulusCalcMake(TristimulusCalc& calc, std::int32_t illuminantKind, const SpectrumRecord* illuminant,
                         std::int32_t observerKind, std::uint32_t mode);

// The same on a new calculator; null where TristimulusCalcMake is false, or when the memory
// cannot be had.
std::unique_ptr<TristimulusCalc> TristimulusCalcCreate(std::int32_t illuminantKind,
                                                       const SpectrumRecord* illuminant,
                                                       std::int32_t observerKind, std::uint32_t mode);

void TristimulusCalcFree(std::unique_ptr<TristimulusCalc> calc);

// The emissive calculator of an observer and mode, shared: each is made once, on the first call
// from any thread, and never changes afterwards. Null where TristimulusCalcCreate gives null.
const TristimulusCalc* TristimulusCalcEmissive(std::int32_t observerKind, std::uint32_t mode);

// One conversion in XyzModeStandard; with kIlluminantGiven the spectrum is its own illuminant.
// Returns 0, or 1 with nothing written when the calculator cannot be made.
std::int32_t SpecToXyz(float xyz[3], std::int32_t observerKind, std::int32_t illuminantKind,
                       SpectrumRecord& spectrum);

}  // namespace orva
