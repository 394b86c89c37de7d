#include "data/files/table_cell_store.h"

#include <cmath>
#include <limits>
#include <string>

#include "data/files/file_models.h"
#include "data/files/file_text.h"
#include "data/items/column_name.h"

namespace orva {
namespace {

std::int32_t WholeInt(float value) {
  if (!(std::fabs(value) < 2.0e9f)) return 0;
  return static_cast<std::int32_t>(value);
}

std::uint32_t WholeUnsigned(float value) {
  if (!(value > 0.0f)) return 0;
  if (!(value < 4.0e9f)) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(value);
}

// n for a key "Rn" with n from 1 to the number of rendering samples written without a leading
// zero, else 0.
int RenderingSampleNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'R' || key[1] == '0') return 0;
  int n = 0;
  for (const char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kRenderingSamples ? n : 0;
}

float* QuantityOf(std::string_view key, ColourResult& r) {
  struct Named {
    std::string_view key;
    float ColourResult::*field;
  };
  static const Named kNamed[] = {
      {"LUX", &ColourResult::illuminance}, {"Lv", &ColourResult::illuminance}, {"CRI", &ColourResult::ra},
      {"fc", &ColourResult::footCandles}, {"LambdaP", &ColourResult::peakWavelength},
      {"lambdaP", &ColourResult::peakWavelength}, {"LambdaPV", &ColourResult::peakValue},
      {"lambdaPV", &ColourResult::peakValue}, {"LambdaD", &ColourResult::dominantWavelength},
      {"lambdaD", &ColourResult::dominantWavelength}, {"Duv", &ColourResult::duv},
      {"deltax", &ColourResult::deltaX}, {"deltay", &ColourResult::deltaY},
      {"deltau'", &ColourResult::deltaUPrime}, {"deltav'", &ColourResult::deltaVPrime},
      {"Purity", &ColourResult::purity}, {"PPFD", &ColourResult::ppfd}, {"PFD-UV", &ColourResult::pfdUv},
      {"PFD-B", &ColourResult::pfdB}, {"PFD-G", &ColourResult::pfdG}, {"PFD-R", &ColourResult::pfdR},
      {"PFD-FR", &ColourResult::pfdFr}, {"PFD", &ColourResult::pfd}, {"TLCI", &ColourResult::tlci},
      {"CQS", &ColourResult::cqs}, {"GAI", &ColourResult::gai}, {"S/P", &ColourResult::spRatio},
      {"IRR", &ColourResult::irradiance}, {"Pct Flicker", &ColourResult::percentFlicker},
      {"Flicker Idx", &ColourResult::flickerIndex}, {"Gallilux", &ColourResult::gallilux}};
  for (const Named& named : kNamed) {
    if (named.key == key) return &(r.*named.field);
  }
  if (key == "x") return &r.yxy[1];
  if (key == "y") return &r.yxy[2];
  if (key == "u'") return &r.yuvPrime[1];
  if (key == "v'") return &r.yuvPrime[2];
  if (key == "x10") return &r.yxy10[1];
  if (key == "y10") return &r.yxy10[2];
  if (key == "u'10") return &r.yuvPrime10[1];
  if (key == "v'10") return &r.yuvPrime10[2];
  if (key == "X" || key == "XX") return &r.xyz[0];
  if (key == "Y" || key == "YY") return &r.xyz[1];
  if (key == "Z") return &r.xyz[2];
  if (key == "Rf") return &r.tm30.rf;
  if (key == "Rg") return &r.tm30.rg;
  if (const int sample = RenderingSampleNumber(key); sample > 0) return &r.ri[sample - 1];
  return nullptr;
}

void SetRange(ColourResult& result, float start, float end) {
  result.mainSpectrum->start = start;
  result.mainSpectrum->end = end;
}

}  // namespace

void StoreNumberInResult(std::string_view rawKey, float value, ColourResult& result) {
  const std::string key = NormalizeColumnName(rawKey);
  if (key == "I-Time") {
    result.integrationTime = WholeInt(value);
  } else if (key == "CCT") {
    result.cct = WholeUnsigned(value);
  } else if (float* quantity = QuantityOf(key, result)) {
    *quantity = value;
  }
}

template <qsizetype TimeCapacity>
void StoreTextInEntry(QStringView key, QStringView cell, QueueEntry<TimeCapacity>& entry, std::uint8_t& extendedModel) {
  const QString text = TextOfFormulaSafeCell(cell.toString());
  if (key == u"Name") {
    entry.name = text;
  } else if (key == u"Model") {
    entry.model = text;
    extendedModel = 0;
    if (const FileModel* known = FindFileModel(text)) {
      ColourResult& result = *entry.result;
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

template void StoreTextInEntry<20>(QStringView, QStringView, QueueEntry<20>&, std::uint8_t&);

}  // namespace orva
