#include "logging/log_dataset.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orva {
namespace {

// Field positions of the number fields, in table order from I-Time.
enum Field : int {
  kId = 0, kTypeField, kName, kModel, kSerial, kTime, kMemo, kITime,
  kX, kY, kU, kV, kX10, kY10, kU10, kV10, kCct, kLux, kLambdaD, kDuv,
  kDeltaX, kDeltaY, kDeltaU, kDeltaV, kPurity, kSp, kFc, kCri, kRf, kRg, kIrr,
  kR1, kLambdaP = kR1 + kRenderingSamples, kLambdaPV, kPpfd, kPfdUv, kPfdB, kPfdG, kPfdR, kPfdFr, kPfd,
  kShort, kLong, kXX, kYY, kZ, kTlci, kCqs, kGai, kMel, kMp, kGallilux,
};
static_assert(kGallilux + 1 == kLogScalarFieldCount);

void FillNumbers(std::array<float, kLogScalarFieldCount>& n, const ColourResult& r) {
  n[kITime] = static_cast<float>(r.integrationTime);
  n[kX] = r.yxy[1];
  n[kY] = r.yxy[2];
  n[kU] = r.yuvPrime[1];
  n[kV] = r.yuvPrime[2];
  n[kX10] = r.yxy10[1];
  n[kY10] = r.yxy10[2];
  n[kU10] = r.yuvPrime10[1];
  n[kV10] = r.yuvPrime10[2];
  n[kCct] = static_cast<float>(r.cct);
  n[kLux] = r.illuminance;
  n[kLambdaD] = std::trunc(r.dominantWavelength);
  n[kDuv] = r.duv;
  n[kDeltaX] = r.deltaX;
  n[kDeltaY] = r.deltaY;
  n[kDeltaU] = r.deltaUPrime;
  n[kDeltaV] = r.deltaVPrime;
  n[kPurity] = r.purity;
  n[kSp] = r.spRatio;
  n[kFc] = r.footCandles;
  n[kCri] = r.ra;
  n[kRf] = r.tm30.rf;
  n[kRg] = r.tm30.rg;
  n[kIrr] = r.irradiance;
  for (int i = 0; i < kRenderingSamples; ++i) n[kR1 + i] = r.ri[i];
  n[kLambdaP] = r.peakWavelength;
  n[kLambdaPV] = r.peakValue;
  n[kPpfd] = r.ppfd;
  n[kPfdUv] = r.pfdUv;
  n[kPfdB] = r.pfdB;
  n[kPfdG] = r.pfdG;
  n[kPfdR] = r.pfdR;
  n[kPfdFr] = r.pfdFr;
  n[kPfd] = r.pfd;
  n[kShort] = std::trunc(r.mainSpectrum->start);
  n[kLong] = std::trunc(r.mainSpectrum->end);
  n[kXX] = r.xyz[0];
  n[kYY] = r.xyz[1];
  n[kZ] = r.xyz[2];
  n[kTlci] = r.tlci;
  n[kCqs] = r.cqs;
  n[kGai] = r.gai;
  n[kMel] = r.melanopic;
  n[kMp] = r.mpRatio;
  n[kGallilux] = r.gallilux;
}

}  // namespace

bool TLogCDS::AppendRecord(const TLogTankQItem& entry, std::int32_t index) {
  if (!entry.result) return false;
  const QString folded = entry.name.text().toCaseFolded();
  const std::size_t hash = qHash(folded);
  if (FindName(folded, hash) >= 0) return false;

  Row row;
  row.id = index;
  row.live = entry.measured != 0;
  row.name = Keep<15>(entry.name);
  row.model = Intern(entry.model);
  row.serial = Intern(entry.serial);
  row.time = Keep<19>(entry.timeText);
  static_assert(kITime == kFirstNumberField);
  std::array<float, kLogScalarFieldCount> numbers{};
  FillNumbers(numbers, *entry.result);
  std::copy(numbers.begin() + kFirstNumberField, numbers.end(), row.numbers.begin());

  // Points below 350 nm or above 780 nm have no field and are left out.
  const SpectrumRecord& spectrum = *entry.result->mainSpectrum;
  const int first = static_cast<int>(std::trunc(spectrum.start));
  const int points = SpectrumPointCount(spectrum);
  const int from = std::max(first, kLogFirstWavelength);
  const int to = std::min(static_cast<int>(std::floor(spectrum.end)), kLogLastWavelength);
  row.spectrumFirst = static_cast<std::int16_t>(from);
  row.spectrumAt = static_cast<std::uint32_t>(spectra_.size());
  for (int w = from; w <= to; ++w) {
    const int point = w - first;
    spectra_.push_back(point < points ? spectrum.values[point] : 0.0f);
  }
  row.spectrumCount = static_cast<std::int16_t>(std::max(to - from + 1, 0));

  rows_.push_back(std::move(row));
  rowsByNameHash_.insert(hash, static_cast<int>(rows_.size()) - 1);
  return true;
}

std::uint32_t TLogCDS::Intern(const QString& text) {
  const auto found = textIndex_.constFind(text);
  if (found != textIndex_.constEnd()) return found.value();
  const auto at = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(text);
  textIndex_.insert(text, at);
  return at;
}

template <std::size_t N>
TLogCDS::ShortText<N> TLogCDS::Keep(const QString& text) {
  ShortText<N> kept;
  const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
  if (latin1 && text.size() <= static_cast<qsizetype>(kept.bytes.size())) {
    for (qsizetype i = 0; i < text.size(); ++i) kept.bytes[static_cast<std::size_t>(i)] = static_cast<char>(text[i].unicode());
    kept.length = static_cast<std::uint8_t>(text.size());
    return kept;
  }
  const std::uint32_t at = Intern(text);
  std::memcpy(kept.bytes.data(), &at, sizeof at);
  kept.length = kStored;
  return kept;
}

template <std::size_t N>
QString TLogCDS::TextOf(const ShortText<N>& text) const {
  if (text.length != kStored) return QString::fromLatin1(text.bytes.data(), text.length);
  std::uint32_t at = 0;
  std::memcpy(&at, text.bytes.data(), sizeof at);
  return texts_[at];
}

int TLogCDS::FindName(const QString& folded, std::size_t hash) const {
  for (auto it = rowsByNameHash_.constFind(hash); it != rowsByNameHash_.cend() && it.key() == hash; ++it) {
    if (TextOf(rows_[static_cast<std::size_t>(it.value())].name).toCaseFolded() == folded) return it.value();
  }
  return -1;
}

void TLogCDS::Clear() {
  rows_.clear();
  spectra_.clear();
  texts_.clear();
  textIndex_.clear();
  rowsByNameHash_.clear();
}

double TLogCDS::Number(int row, int field) const {
  if (row < 0 || row >= RowCount() || field < 0 || field >= kLogFieldCount) return 0;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  if (field == kId) return r.id;
  if (field >= kLogScalarFieldCount) {
    const int offset = field - kLogScalarFieldCount + kLogFirstWavelength - r.spectrumFirst;
    return offset >= 0 && offset < r.spectrumCount ? spectra_[r.spectrumAt + static_cast<std::uint32_t>(offset)] : 0.0;
  }
  return field < kFirstNumberField ? 0.0 : r.numbers[static_cast<std::size_t>(field - kFirstNumberField)];
}

QString TLogCDS::Text(int row, int field) const {
  if (row < 0 || row >= RowCount()) return {};
  const Row& r = rows_[static_cast<std::size_t>(row)];
  switch (field) {
    case kTypeField: return r.live ? QStringLiteral("Data") : QStringLiteral("File");
    case kName: return TextOf(r.name);
    case kModel: return texts_[r.model];
    case kSerial: return texts_[r.serial];
    case kTime: return TextOf(r.time);
    default: return {};
  }
}

}  // namespace orva
