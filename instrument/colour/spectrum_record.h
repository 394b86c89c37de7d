#pragma once
// The fixed-capacity spectrum buffer of the colour science: evenly spaced values from start
// to end. A result's spectrum is held normalised (values divided by their peak, scale = the
// peak) between evaluations and physical (mW/(m²·nm), scale 1) while it is evaluated; every
// weighted sum divides the values it reads by scale. A result's spectrum also says which
// spectrum gain its values already hold, so that the gain goes with the spectrum wherever it is
// copied and is multiplied in once.
#include <cstddef>
#include <cstdint>

#include "platform/record_heap.h"

namespace orva {

inline constexpr int kSpectrumCapacity = 1001;

struct SpectrumRecord {
  std::int32_t count{};  // points in use, at most kSpectrumCapacity
  float start{};         // nm
  float end{};           // nm
  float scale{};
  float values[kSpectrumCapacity]{};
  float span{};  // end - start, filled by the readers' callers
  float step{};  // span / (count - 1), filled likewise
  // The spectrum gain evaluation multiplied into values × scale; 0 when none. Every writer of a
  // new spectrum (a capture, the engine, an import, a sum of captures) sets it to 0.
  float carriedGain{};

  // A result's spectrum is made with it: the two live in huge pages of their own.
  static void* operator new(std::size_t size) { return platform::NewRecord<SpectrumRecord>(size); }
  static void operator delete(void* record, std::size_t size) noexcept {
    platform::DeleteRecord<SpectrumRecord>(record, size);
  }
};

// count held within 0 .. kSpectrumCapacity, so that a damaged record is never read past its buffer.
int SpectrumPointCount(const SpectrumRecord& spectrum);

// Fills span and step from count, start and end (step 0 for fewer than two points).
void SpectrumFillSpanStep(SpectrumRecord& spectrum);

// Whether span and step hold what SpectrumFillSpanStep would write.
bool SpectrumSpanStepFilled(const SpectrumRecord& spectrum);

// To the normalised form: the values divided by their largest value (taken from 0, and 1 when
// it is below 1e-9), which becomes the scale.
void SpectrumNormalisePeak(SpectrumRecord& spectrum);

// To the physical form: every value multiplied by gain × scale, scale 1. Returns the count.
std::int32_t SpectrumApplyGain(SpectrumRecord& spectrum, float gain);

}  // namespace orva
