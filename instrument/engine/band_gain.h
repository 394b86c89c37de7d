#pragma once
// Band gain of the microsecond meters: a gain at the centre of a wavelength band that falls
// linearly to 1.0 at the band's edges (mgain.txt).
#include <array>
#include <cstdint>
#include <string_view>

namespace orva {

inline constexpr int kBandGainRecords = 32;

struct BandGainRecord {
  float low = 400.0f;   // nm
  float high = 500.0f;  // nm
  std::int32_t unused = 0;
  float gain = 1.0f;  // at the band's centre
};

// Holds the one neutral record until mgain.txt replaces it.
struct BandGainTable {
  std::int32_t count = 1;  // never above kBandGainRecords
  std::array<BandGainRecord, kBandGainRecords> records{};
};

// base + (1 - |c - w| / (c - low)) x (gain - base) with c the band's centre. A band without
// width gives its gain.
float BandGainFactor(float low, float high, float gain, float base, float wavelength);

// mgain.txt: one record per line, "low<TAB>high<TAB>integer<TAB>gain". The lines that hold all
// four values replace the table's records in order; lines past the table's capacity and
// malformed lines are left out.
void CalParseBandGains(std::string_view text, BandGainTable& table);

}  // namespace orva
