/*
 * Puts single table cells into a result or a queue entry, chosen by the column's key. Numbers pass
 * through StoreNumberInResult, which normalizes the key and writes to the field the lookup
 * returns; texts pass through StoreTextInEntry, where a known model also sets properties of the
 * entry's result. Unknown keys are ignored in both. IsQuantityKey answers from the same lookups,
 * so a key added to the name table is recognised and stored alike.
 */
#include "data/files/table_cell_store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/files/file_models.h"
#include "data/files/file_text.h"
#include "data/items/column_name.h"

namespace orva {
namespace {

// The fraction is dropped, so -3.7 gives -3. The negated test also catches NaN, which like a value
// of 2e9 or more in size gives 0, because converting a float outside the integer's range is
// undefined.
std::int32_t WholeInt(float value) {
  if (!(std::fabs(value) < 2.0e9f)) return 0;
  return static_cast<std::int32_t>(value);
}

// NaN, zero and negative values give 0 and values from 4e9 up give the largest integer, so the
// conversion stays in range; 2700.9 gives 2700.
std::uint32_t WholeUnsigned(float value) {
  if (!(value > 0.0f)) return 0;
  if (!(value < 4.0e9f)) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(value);
}

// n for a key "Rn" with n from 1 to the number of rendering samples written without a leading
// zero, else 0.
int RenderingSampleNumber(std::string_view key) {
  // At most two digits follow the R, so n can't exceed 99 before the final comparison. "Rf" and
  // "Rg" fail at the digit test and are left to the name table.
  if (key.size() < 2 || key.size() > 3 || key[0] != 'R' || key[1] == '0') return 0;
  int n = 0;
  for (const char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kRenderingSamples ? n : 0;
}

// Where a quantity key's value goes in a result.
using QuantityField = float* (*)(ColourResult&);

QuantityField FieldOf(std::string_view key) {
  struct Named {
    std::string_view key;
    QuantityField field;
  };
  // Keys are compared exactly, letter case included: "x" is a chromaticity coordinate in yxy, "X"
  // a component of xyz. Several spellings may lead to one field, as LUX and Lv do. The functions
  // capture nothing, which lets them convert to plain function pointers.
  static const Named kNamed[] = {
      {"LUX", [](ColourResult& r) { return &r.illuminance; }},
      {"Lv", [](ColourResult& r) { return &r.illuminance; }},
      {"CRI", [](ColourResult& r) { return &r.ra; }},
      {"fc", [](ColourResult& r) { return &r.footCandles; }},
      {"LambdaP", [](ColourResult& r) { return &r.peakWavelength; }},
      {"lambdaP", [](ColourResult& r) { return &r.peakWavelength; }},
      {"LambdaPV", [](ColourResult& r) { return &r.peakValue; }},
      {"lambdaPV", [](ColourResult& r) { return &r.peakValue; }},
      {"LambdaD", [](ColourResult& r) { return &r.dominantWavelength; }},
      {"lambdaD", [](ColourResult& r) { return &r.dominantWavelength; }},
      {"Duv", [](ColourResult& r) { return &r.duv; }},
      {"deltax", [](ColourResult& r) { return &r.deltaX; }},
      {"deltay", [](ColourResult& r) { return &r.deltaY; }},
      {"deltau'", [](ColourResult& r) { return &r.deltaUPrime; }},
      {"deltav'", [](ColourResult& r) { return &r.deltaVPrime; }},
      {"Purity", [](ColourResult& r) { return &r.purity; }},
      {"PPFD", [](ColourResult& r) { return &r.ppfd; }},
      {"PFD-UV", [](ColourResult& r) { return &r.pfdUv; }},
      {"PFD-B", [](ColourResult& r) { return &r.pfdB; }},
      {"PFD-G", [](ColourResult& r) { return &r.pfdG; }},
      {"PFD-R", [](ColourResult& r) { return &r.pfdR; }},
      {"PFD-FR", [](ColourResult& r) { return &r.pfdFr; }},
      {"PFD", [](ColourResult& r) { return &r.pfd; }},
      {"TLCI", [](ColourResult& r) { return &r.tlci; }},
      {"CQS", [](ColourResult& r) { return &r.cqs; }},
      {"GAI", [](ColourResult& r) { return &r.gai; }},
      {"S/P", [](ColourResult& r) { return &r.spRatio; }},
      {"IRR", [](ColourResult& r) { return &r.irradiance; }},
      {"Pct Flicker", [](ColourResult& r) { return &r.percentFlicker; }},
      {"Flicker Idx", [](ColourResult& r) { return &r.flickerIndex; }},
      {"Gallilux", [](ColourResult& r) { return &r.gallilux; }},
      {"x", [](ColourResult& r) { return &r.yxy[1]; }},
      {"y", [](ColourResult& r) { return &r.yxy[2]; }},
      {"u'", [](ColourResult& r) { return &r.yuvPrime[1]; }},
      {"v'", [](ColourResult& r) { return &r.yuvPrime[2]; }},
      {"x10", [](ColourResult& r) { return &r.yxy10[1]; }},
      {"y10", [](ColourResult& r) { return &r.yxy10[2]; }},
      {"u'10", [](ColourResult& r) { return &r.yuvPrime10[1]; }},
      {"v'10", [](ColourResult& r) { return &r.yuvPrime10[2]; }},
      {"X", [](ColourResult& r) { return &r.xyz[0]; }},
      {"XX", [](ColourResult& r) { return &r.xyz[0]; }},
      {"Y", [](ColourResult& r) { return &r.xyz[1]; }},
      {"YY", [](ColourResult& r) { return &r.xyz[1]; }},
      {"Z", [](ColourResult& r) { return &r.xyz[2]; }},
      {"Rf", [](ColourResult& r) { return &r.tm30.rf; }},
      {"Rg", [](ColourResult& r) { return &r.tm30.rg; }}};
  for (const Named& named : kNamed) {
    if (named.key == key) return named.field;
  }
  return nullptr;
}

float* QuantityOf(std::string_view key, ColourResult& r) {
  if (const QuantityField field = FieldOf(key)) return field(r);
  // Sample numbers begin at 1 and the array at 0, so "R9" is stored in ri[8].
  if (const int sample = RenderingSampleNumber(key); sample > 0) return &r.ri[sample - 1];
  return nullptr;
}

// Only the limits change; the spectrum's points are left alone. The result must already have a
// main spectrum.
void SetRange(ColourResult& result, float start, float end) {
  result.mainSpectrum->start = start;
  result.mainSpectrum->end = end;
}

}  // namespace

void StoreNumberInResult(std::string_view rawKey, float value, ColourResult& result) {
  const std::string key = NormalizeColumnName(rawKey);
  // I-Time and CCT are handled apart because their fields take whole numbers, while QuantityOf can
  // only point to a float.
  if (key == "I-Time") {
    result.integrationTime = WholeInt(value);
  } else if (key == "CCT") {
    result.cct = WholeUnsigned(value);
  } else if (float* quantity = QuantityOf(key, result)) {
    *quantity = value;
  }
}

// The key is taken as it is, so a raw column title has to go through NormalizeColumnName first, as
// StoreNumberInResult does itself.
bool IsQuantityKey(std::string_view key) {
  return key == "I-Time" || key == "CCT" || FieldOf(key) != nullptr || RenderingSampleNumber(key) > 0;
}

bool MayBeUnmeasured(std::string_view key) {
  return std::find(kMayBeUnmeasuredKeys.begin(), kMayBeUnmeasuredKeys.end(), key) != kMayBeUnmeasuredKeys.end();
}

template <qsizetype TimeCapacity>
void StoreTextInEntry(QStringView key, QStringView cell, QueueEntry<TimeCapacity>& entry, std::uint8_t& extendedModel) {
  const QString text = TextOfFormulaSafeCell(cell.toString());
  if (key == u"Name") {
    entry.name = text;
  } else if (key == u"Model") {
    entry.model = text;
    // Cleared before the lookup, so an unknown model doesn't keep the flag of an earlier one.
    extendedModel = 0;
    if (const FileModel* known = FindFileModel(text)) {
      ColourResult& result = *entry.result;
      // This flag is only ever set here; for other models the value already in the result stays.
      if (known->microsecond) result.microsecondExposure = 1;
      if (known->extended) extendedModel = 1;
      SetRange(result, static_cast<float>(known->start), static_cast<float>(known->end));
    }
  } else if (key == u"SN") {
    entry.serial = text;
  } else if (key == u"Time") {
    // No time is written empty; older files wrote it null//_::.
    entry.timeText = text.isEmpty() || text == u"null//_::" ? QStringLiteral("null") : text;
  } else if (key == u"Memo") {
    entry.memo = text;
  }
}

// The template's body is in this source file, so other files can link only against the capacities
// instantiated here; a further capacity needs its own line.
template void StoreTextInEntry<20>(QStringView, QStringView, QueueEntry<20>&, std::uint8_t&);

}  // namespace orva
