/*
 * Turns a 16-bit code into one number of a finished result through a constant table that pairs
 * each code with a small function reading one field. The lookup is a binary search, so it depends
 * on the table's order, which a compile-time check enforces. A code without a row gives 0, which
 * the caller cannot tell from a quantity that is itself 0. No quantity is computed here: the
 * readers select a field and, where it needs it, convert it to float.
 */
#include "instrument/colour/result_value.h"

#include <algorithm>
#include <iterator>

namespace orva {

namespace {

using Reader = float (*)(const ColourResult&);

// The reader is a plain function pointer, to which both the captureless lambdas and the template
// instances below convert, so the whole table can be a compile-time constant.
struct ResultValueRow {
  ResultValueCode code;
  Reader read;
};

// The index is a template argument because a Reader receives the record alone. It counts from 0:
// code 0x8011 reads ri[0] and 0x801F reads ri[14].
template <int i>
float SpecialRenderingIndex(const ColourResult& r) {
  return r.ri[i];
}

// A new row goes in at its place by code, not at the end. The codes have gaps, so subtracting
// 0x8001 does not give the row: for 0x8029 it gives 40, while that row has index 39.
constexpr ResultValueRow kRows[] = {
    {0x8001, [](const ColourResult& r) { return static_cast<float>(r.integrationTime); }},
    {0x8002, [](const ColourResult& r) { return r.yxy[1]; }},
    {0x8003, [](const ColourResult& r) { return r.yxy[2]; }},
    {0x8004, [](const ColourResult& r) { return r.yuvPrime[1]; }},
    {0x8005, [](const ColourResult& r) { return r.yuvPrime[2]; }},
    {0x8006, [](const ColourResult& r) { return static_cast<float>(r.cct); }},
    {0x8007, [](const ColourResult& r) { return r.illuminance; }},
    {0x8008, [](const ColourResult& r) { return r.dominantWavelength; }},
    {0x8009, [](const ColourResult& r) { return r.duv; }},
    {0x800A, [](const ColourResult& r) { return r.deltaX; }},
    {0x800B, [](const ColourResult& r) { return r.deltaY; }},
    {0x800C, [](const ColourResult& r) { return r.deltaUPrime; }},
    {0x800D, [](const ColourResult& r) { return r.deltaVPrime; }},
    {0x800E, [](const ColourResult& r) { return r.purity; }},
    {0x800F, [](const ColourResult& r) { return r.footCandles; }},
    {0x8010, [](const ColourResult& r) { return r.ra; }},
    {0x8011, SpecialRenderingIndex<0>},
    {0x8012, SpecialRenderingIndex<1>},
    {0x8013, SpecialRenderingIndex<2>},
    {0x8014, SpecialRenderingIndex<3>},
    {0x8015, SpecialRenderingIndex<4>},
    {0x8016, SpecialRenderingIndex<5>},
    {0x8017, SpecialRenderingIndex<6>},
    {0x8018, SpecialRenderingIndex<7>},
    {0x8019, SpecialRenderingIndex<8>},
    {0x801A, SpecialRenderingIndex<9>},
    {0x801B, SpecialRenderingIndex<10>},
    {0x801C, SpecialRenderingIndex<11>},
    {0x801D, SpecialRenderingIndex<12>},
    {0x801E, SpecialRenderingIndex<13>},
    {0x801F, SpecialRenderingIndex<14>},
    {0x8020, [](const ColourResult& r) { return r.peakWavelength; }},
    {0x8021, [](const ColourResult& r) { return r.peakValue; }},
    {0x8022, [](const ColourResult& r) { return r.ppfd; }},
    {0x8023, [](const ColourResult& r) { return r.pfdUv; }},
    {0x8024, [](const ColourResult& r) { return r.pfdB; }},
    {0x8025, [](const ColourResult& r) { return r.pfdG; }},
    {0x8026, [](const ColourResult& r) { return r.pfdR; }},
    {0x8027, [](const ColourResult& r) { return r.pfdFr; }},
    {0x8029, [](const ColourResult& r) { return r.illuminance; }},
    {0x802A, [](const ColourResult& r) { return r.scotopic; }},
    {0x802B, [](const ColourResult& r) { return r.spRatio; }},
    {0x802C, [](const ColourResult& r) { return r.xyz[0]; }},
    {0x802D, [](const ColourResult& r) { return r.xyz[1]; }},
    {0x802E, [](const ColourResult& r) { return r.xyz[2]; }},
    {0x802F, [](const ColourResult& r) { return r.tlci; }},
    {0x8030, [](const ColourResult& r) { return r.cqs; }},
    {0x8031, [](const ColourResult& r) { return r.gai; }},
    {0x8032, [](const ColourResult& r) { return r.percentFlicker; }},
    {0x8033, [](const ColourResult& r) { return r.tm30.rf; }},
    {0x8034, [](const ColourResult& r) { return r.tm30.rg; }},
    {0x8035, [](const ColourResult& r) { return r.yxy10[1]; }},
    {0x8036, [](const ColourResult& r) { return r.yxy10[2]; }},
    {0x8037, [](const ColourResult& r) { return r.yuvPrime10[1]; }},
    {0x8038, [](const ColourResult& r) { return r.yuvPrime10[2]; }},
    {0x8039, [](const ColourResult& r) { return r.pfd; }},
    {0x803A, [](const ColourResult& r) { return r.irradiance; }},
    {0x803B, [](const ColourResult& r) { return r.melanopic; }},
    {0x8041, [](const ColourResult& r) { return r.mpRatio; }},
    {0x8042, [](const ColourResult& r) { return r.flickerIndex; }},
};

// Ascending and each code once, for the search below.
static_assert(std::adjacent_find(std::begin(kRows), std::end(kRows),
                                 [](const ResultValueRow& a, const ResultValueRow& b) {
                                   // Equal neighbours count as a violation too; with > a repeated
                                   // code would pass and its second row would never be reached.
                                   return a.code >= b.code;
                                 }) == std::end(kRows));

}  // namespace

float ColourResultValue(ResultValueCode code, const ColourResult& record) {
  // Gives the first row whose code is not below the wanted one, which may be another code: 0x8028
  // lands on the row of 0x8029.
  const auto row = std::lower_bound(std::begin(kRows), std::end(kRows), code,
                                    [](const ResultValueRow& r, ResultValueCode c) { return r.code < c; });
  // The end is tested first, as there is no row there to read a code from.
  if (row == std::end(kRows) || row->code != code) return 0.0f;
  return row->read(record);
}

}  // namespace orva
