// The readers of the single-measurement data file.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "data/files/data_file_text.h"
#include "data/files/file_models.h"
#include "data/files/file_text.h"
#include "data/files/measure_file.h"
#include "data/files/reading_routines.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

std::int32_t WholeTime(float value) {
  if (!(std::fabs(value) < 2.0e9f)) return 0;
  return static_cast<std::int32_t>(value);
}

template <class Entry>
void ApplyModel(const QString& model, Entry& entry, bool forBin) {
  const FileModel* known = FindFileModel(model);
  if (known == nullptr) return;
  if (forBin ? known->microsecondForBin : known->microsecond) entry.result->microsecondExposure = 1;
  if (known->extended) entry.extendedModel = 1;
}

struct HeaderState {
  float peak = 1.0f;
  bool peakRead = false;
};

template <class Entry>
void ReadHeaderKeys(std::string_view line, Entry& entry, bool forBin, bool utf8, HeaderState& state) {
  ColourResult& result = *entry.result;
  std::string text;
  if (MatchTextKey(line, "Model Name\t", text)) {
    const QString model = DecodeFileText(text, utf8);
    entry.model = model;
    ApplyModel(model, entry, forBin);
  }
  if (MatchTextKey(line, "Serial Number\t", text)) entry.serial = DecodeFileText(text, utf8);
  if (MatchTextKey(line, "Time\t", text)) entry.timeText = DecodeFileText(text, utf8);
  if (MatchTextKey(line, "Memo\t", text)) entry.memo = DecodeFileText(text, utf8);

  float number = 0.0f;
  for (const char* key : {"I-Time\t", "I-Time(us)\t", "I-Time(ms)\t"}) {
    if (MatchNumberKey(line, key, number)) result.integrationTime = WholeTime(number);
  }
  for (const char* key : {"LambdaPValue\t", "LambdaPV\t", "LambdaPValue(mW/m^2)", "Peak count ="}) {
    if (MatchNumberKey(line, key, number)) {
      state.peak = number;
      state.peakRead = true;
    }
  }
  for (const char* key : {"Flicker\t", "PFlicker\t", "Pct Flicker\t"}) {
    if (MatchNumberKey(line, key, number)) result.percentFlicker = number;
  }
  if (forBin) return;
  if (MatchNumberKey(line, "Percentage Flicker\t", number)) result.percentFlicker = number;
  for (const char* key : {"Flicker Idx\t", "Flicker Index\t"}) {
    if (MatchNumberKey(line, key, number)) result.flickerIndex = number;
  }
  if (MatchNumberKey(line, "du\t", number)) result.deltaUPrime = number;
  if (MatchNumberKey(line, "dv\t", number)) result.deltaVPrime = number;
  if (MatchNumberKey(line, "Gallilux\t", number)) result.gallilux = number;
}

template <class Entry>
bool ReadInto(std::string_view text, Entry& entry, std::int32_t readerMode, bool forBin) {
  if (!entry.result || !IsMeasureFileHeader(text)) return false;
  if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) return false;
  const bool utf8 = IsValidUtf8(text);
  ColourResult& result = *entry.result;
  entry.extendedModel = 0;

  HeaderState state;
  bool error = false;
  bool spectrumBegun = false;
  float largest = 0.0f;
  const auto table = std::make_unique_for_overwrite<ImportTable>();
  std::int32_t count = 0;
  const int n = static_cast<int>(text.size());
  int offset = 0;
  for (;;) {
    const int length = FindLineEnd(text, offset, n);
    if (length < 0) {
      if (offset != n) error = true;
      break;
    }
    const std::string_view line = text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    if (!spectrumBegun) ReadHeaderKeys(line, entry, forBin, utf8, state);
    float wavelength = 0.0f;
    float value = 0.0f;
    const SpectrumLineKind kind = ReadSpectrumLine(line, wavelength, value);
    if (kind == SpectrumLineKind::BadNumber || (kind == SpectrumLineKind::Point && count == kImportCapacity)) {
      error = true;
      break;
    }
    if (kind == SpectrumLineKind::Point) {
      table->wavelengths[count] = wavelength;
      table->values[count] = value * state.peak;
      ++count;
      spectrumBegun = true;
      largest = std::max(largest, value);
    }
    offset += length + 2;
  }
  table->count = count;
  DivideByLargest(std::span<float>(table->values, static_cast<std::size_t>(count)), largest);
  const bool finite = std::all_of(table->values, table->values + count, [](float v) { return std::isfinite(v); });
  // A file with no spectrum point holds no measurement.
  if (count == 0 || !finite || !ImportTableUsable(table->wavelengths, count)) return false;
  if (!RecomputeFromSource(result, *table, readerMode, static_cast<std::int32_t>(table->wavelengths[0]),
                           static_cast<std::int32_t>(table->wavelengths[count - 1])))
    return false;
  return !error && state.peakRead;
}

template <class Entry>
bool LoadInto(const QString& path, Entry& entry, std::int32_t readerMode, bool forBin) {
  const DataFileText read = ReadDataFileText(path);
  return read.error.isEmpty() && ReadInto(read.text, entry, readerMode, forBin);
}

}  // namespace

bool IsMeasureFileHeader(std::string_view text) {
  std::size_t lineStarts[4] = {0, std::string_view::npos, std::string_view::npos, std::string_view::npos};
  for (int i = 1; i < 4; ++i) {
    if (lineStarts[i - 1] == std::string_view::npos) break;
    const std::size_t lf = text.find('\n', lineStarts[i - 1]);
    if (lf != std::string_view::npos) lineStarts[i] = lf + 1;
  }
  if (lineStarts[1] != std::string_view::npos) {
    std::size_t p = lineStarts[1];
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    std::size_t end = p;
    while (end < text.size() && end - p < 6 && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
           text[end] != '\n') {
      ++end;
    }
    if (text.substr(p, end - p) == "Serial") return true;
  }
  const char firsts[4] = {'x', 'y', 'u', 'v'};
  for (int i = 0; i < 4; ++i) {
    if (lineStarts[i] == std::string_view::npos || lineStarts[i] >= text.size() || text[lineStarts[i]] != firsts[i]) {
      return false;
    }
  }
  return true;
}

bool ReadMeasureFileText(std::string_view text, TSPTankQItem& entry, std::int32_t readerMode) {
  return ReadInto(text, entry, readerMode, false);
}

bool LoadMeasureFile(const QString& path, TSPTankQItem& entry, std::int32_t readerMode) {
  return LoadInto(path, entry, readerMode, false);
}

bool LoadMeasureFileForBin(const QString& path, TBinTankQItem& entry, std::int32_t readerMode) {
  return LoadInto(path, entry, readerMode, true);
}

}  // namespace orva
