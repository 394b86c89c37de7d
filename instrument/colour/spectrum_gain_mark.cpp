/*
 * Hashes a spectrum and uses the hash to tell how much of a gain it still lacks. The mark is taken
 * once the gain is in the spectrum and compared before the next gain is applied; a mark whose hash
 * no longer matches is ignored.
 */
#include "instrument/colour/spectrum_gain_mark.h"

#include <bit>
#include <cmath>

namespace orva {

namespace {

// 64-bit FNV-1a over 32-bit words.
class Fingerprint {
 public:
  void add(std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash_ ^= (word >> shift) & 0xFFu;
      hash_ *= 0x100000001B3u;
    }
  }
  void add(float value) { add(std::bit_cast<std::uint32_t>(value)); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

}  // namespace

std::uint64_t SpectrumFingerprint(const SpectrumRecord& spectrum) {
  Fingerprint fingerprint;
  fingerprint.add(static_cast<std::uint32_t>(spectrum.count));
  fingerprint.add(spectrum.start);
  fingerprint.add(spectrum.end);
  fingerprint.add(spectrum.scale);
  const int count = SpectrumPointCount(spectrum);
  for (int i = 0; i < count; ++i) fingerprint.add(spectrum.values[i]);
  return fingerprint.value();
}

float SpectrumGainStillToApply(const SpectrumGainMark& mark, const SpectrumRecord& spectrum, float gain) {
  if (mark.gain == 0.0f || mark.fingerprint != SpectrumFingerprint(spectrum)) return gain;
  // With 2 already carried and 3 wanted, the factor is 1.5. The test for 0 above keeps this
  // division defined.
  return gain / mark.gain;
}

SpectrumGainMark SpectrumGainMarkOf(const SpectrumRecord& spectrum, float gain) {
  if (gain == 0.0f || !std::isfinite(gain)) return {};
  return {gain, SpectrumFingerprint(spectrum)};
}

}  // namespace orva
