#pragma once
// The record of one measurement: its spectrum, the meter's raw counts, the correction factors
// evaluation applies, and every quantity evaluation computes. The metrics' working copies of the
// spectrum live only while an evaluation runs, so that a record kept in a queue stays small.
// Records are made, reset, copied, divided and freed only through the functions below;
// everything else reads and writes the fields directly. Quantities are 32-bit floats unless
// declared otherwise.
#include <cstdint>
#include <memory>

#include "instrument/colour/owned_spectrum.h"
#include "instrument/colour/spectrum_record.h"
#include "instrument/colour/tm30_block.h"
#include "platform/record_heap.h"

namespace orva {

// A quantity holding this counts as not measured. The library writes it only as the Duv of a
// light without a correlated colour temperature, which has no point on the locus to measure
// from; data files read back may carry it in any quantity. The pages show it as "N/A".
inline constexpr float NotMeasured = -999.0f;

inline constexpr int kRenderingSamples = 15;
inline constexpr int kConsistencySamples = 24;  // the colour-checker patches TLCI looks at
inline constexpr int kRawCountCapacity = 1024;

struct ColourResult {
  std::int32_t lightSourceMode{};  // illuminant kind for the tristimulus sums; 1 = emissive
  float xyz[3]{};                  // CIE 1931 2° X, Y, Z after gains and matrix; Y is lux
  float yxy[3]{};                  // Y, x, y
  float xyz10[3]{};                // CIE 1964 10° X10, Y10, Z10 after the same gains and matrix
  float yxy10[3]{};                // Y10, x10, y10
  float yuv[3]{};                  // Y, u, v (CIE 1960 UCS)
  float yuvPrime[3]{};             // Y, u', v' (CIE 1976 UCS)
  float yuvPrime10[3]{};           // Y10, u'10, v'10
  float ra{};
  float ri[kRenderingSamples]{};  // R1 ... R15
  float cqs{};
  float tlci{};
  float cqsSamples[kRenderingSamples]{};     // Q1 ... Q15, each sample scored as CQS scores all
  float tlciSamples[kConsistencySamples]{};  // each patch scored as TLCI scores all
  float sampleXyz[kRenderingSamples][3]{};       // the samples under the light, light at Y = 1
  float sampleYuvPrime[kRenderingSamples][3]{};  // the same as Y, u', v'
  Tm30Block tm30;
  float gai{};
  std::uint32_t cct{};  // whole kelvin, 0 when it cannot be found
  OwnedSpectrum mainSpectrum;
  float dominantWavelength{};           // nm
  std::uint16_t microsecondExposure{};  // 1: the integration time is in microseconds
  std::uint16_t extendedModel{};
  float illuminance{};  // lux, equal to Y
  float duv{};
  float deltaX{};
  float deltaY{};
  float deltaUPrime{};
  float deltaVPrime{};
  float purity{};  // 0 to 1
  float footCandles{};
  float pfd{};    // µmol/(m²·s), whole spectrum
  float ppfd{};   // 400-700 nm
  float pfdUv{};  // 360-400 nm
  float pfdB{};   // 400-500 nm
  float pfdG{};   // 500-600 nm
  float pfdR{};   // 600-700 nm
  float pfdFr{};  // 700-780 nm
  float photopic{};
  float scotopic{};
  float spRatio{};
  float irradiance{};  // W/m²
  float gallilux{};
  float melanopic{};  // MEL
  float mpRatio{};    // M/P
  float flickerIndex{};
  float xGain{};
  float yGain{};
  float zGain{};
  float spectrumGain{};
  double correctionMatrix[9]{};  // row by row, applied to (X, Y, Z) after the gains
  float percentFlicker{};
  float peakWavelength{};          // λP, nm
  float peakValue{};               // mW/(m²·nm)
  std::int32_t integrationTime{};  // microseconds or milliseconds, by microsecondExposure
  std::uint16_t pixelCount{};
  std::uint16_t firstPixel{};
  std::uint16_t lastPixel{};
  std::uint16_t rawCounts[kRawCountCapacity]{};

  // Records are kept by the thousand: they live in huge pages of their own.
  static void* operator new(std::size_t size) { return platform::NewRecord<ColourResult>(size); }
  static void operator delete(void* record, std::size_t size) noexcept {
    platform::DeleteRecord<ColourResult>(record, size);
  }
};

// A new record: every field zero, its own zeroed spectrum buffer, gains 1 and the identity
// matrix. Null when the memory cannot be had.
std::unique_ptr<ColourResult> ColourResultCreate();

// Every field zero, the gains and the matrix included; the record keeps its buffer, zeroed.
void ColourResultReset(ColourResult& record);

void ColourResultFree(std::unique_ptr<ColourResult> record);

// Every field of source into destination; the spectrum is copied into destination's own buffer.
void ColourResultCopy(ColourResult& destination, const ColourResult& source);

// After n captures were summed into the record: the first kSpectrumCapacity values of the main
// spectrum and the integration time (truncating) divided by n, then peak-normalised with λP.
// The spectrum keeps the gain it carries: a mean holds what its parts held. A count below 1
// changes nothing.
void ColourResultDivide(ColourResult& record, std::int32_t n);

void ColourResultSetXyzGains(ColourResult& record, float x, float y, float z);
void ColourResultSetSpectrumGain(ColourResult& record, float gain);
void ColourResultSetXyzMatrix(ColourResult& record, const double matrix[9]);

// Peak-normalises the main spectrum (1 nm grid); λP = start + the index of the first largest
// value, and the peak value field = the new scale.
void ColourResultNormalisePeak(ColourResult& record);

}  // namespace orva
