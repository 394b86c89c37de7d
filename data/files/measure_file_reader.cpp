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
#include "data/files/quoted_cells.h"
#include "data/files/reading_routines.h"
#include "data/files/spectrum_line_cells.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

// The fraction is dropped toward zero, so 12.7 gives 12. Converting a float outside the int32
// range is undefined, so magnitudes from 2.0e9 up give 0. The test is negated because every
// comparison with NaN is false, which sends NaN to 0 too.
std::int32_t WholeTime(float value) {
  if (!(std::fabs(value) < 2.0e9f)) return 0;
  return static_cast<std::int32_t>(value);
}

// The flags are only raised here, and an unknown model changes nothing. ReadInto clears
// extendedModel before the first line, so that flag comes from the file just read.
template <class Entry>
void ApplyModel(const QString& model, Entry& entry, bool forBin) {
  const FileModel* known = FindFileModel(model);
  if (known == nullptr) return;
  if (forBin ? known->microsecondForBin : known->microsecond) entry.result->microsecondExposure = 1;
  if (known->extended) entry.extendedModel = 1;
}

// Lives for one ReadInto call. The peak scales every spectrum value, so 1 leaves them as they
// stand until a key comes; peakRead tells a file whose peak is 1 from one without the key.
struct HeaderState {
  float peak = 1.0f;
  bool peakRead = false;
  bool notNumber = false;  // a number key's value is not a number
};

// The first word after the key on the line, blanks and TABs skipped; none when the line does not
// begin with the key.
std::optional<std::string_view> KeyWord(std::string_view line, std::string_view key) {
  // Only the beginning is compared. Most callers therefore end the key in its TAB, which keeps
  // "Flicker" from matching a "Flicker Idx" line.
  if (!line.starts_with(key)) return std::nullopt;
  std::size_t begin = key.size();
  while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
  std::size_t end = begin;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  // A key with nothing after it gives an empty word, not none, so callers can tell a missing value
  // from a missing key.
  return line.substr(begin, end - begin);
}

// The value of a number key on the line; a value that is not a number marks the state.
std::optional<float> NumberKey(std::string_view line, std::string_view key, HeaderState& state) {
  const std::optional<std::string_view> word = KeyWord(line, key);
  if (!word) return std::nullopt;
  const std::optional<float> value = PlainNumber(*word);
  // Only ever set, never cleared: ReadInto stops at the first header line that leaves it true.
  if (!value) state.notNumber = true;
  return value;
}

// The value of a quantity a meter may not measure: not measured when it is not a number.
std::optional<float> OptionalNumberKey(std::string_view line, std::string_view key) {
  const std::optional<std::string_view> word = KeyWord(line, key);
  if (!word) return std::nullopt;
  // None leaves the caller's field alone, while a matched key without a number overwrites it with
  // NotMeasured. The state stays unmarked, so the file is not refused for it.
  return PlainNumber(*word).value_or(NotMeasured);
}

// Tries the line against each key in turn, so header lines may come in any order and a repeated
// key overwrites the earlier value. The peak must still stand before the spectrum, since ReadInto
// stops calling this after the first point.
template <class Entry>
void ReadHeaderKeys(std::string_view line, Entry& entry, bool forBin, bool utf8, HeaderState& state) {
  ColourResult& result = *entry.result;
  std::string text;
  if (MatchTextKey(line, "Model Name\t", text)) {
    const QString model = TextOfFormulaSafeCell(DecodeFileText(text, utf8));
    entry.model = model;
    ApplyModel(model, entry, forBin);
  }
  if (MatchTextKey(line, "Serial Number\t", text)) entry.serial = TextOfFormulaSafeCell(DecodeFileText(text, utf8));
  if (MatchTextKey(line, "Time\t", text)) entry.timeText = TextOfFormulaSafeCell(DecodeFileText(text, utf8));
  if (MatchTextKey(line, "Memo\t", text)) entry.memo = TextOfFormulaSafeCell(DecodeFileText(text, utf8));

  // The number is stored as it stands under each of these keys; the microsecond flag is raised by
  // ApplyModel from the model name.
  for (const char* key : {"I-Time\t", "I-Time(us)\t", "I-Time(ms)\t"}) {
    if (const auto number = NumberKey(line, key, state)) result.integrationTime = WholeTime(*number);
  }
  // The last two keys carry no TAB, because KeyWord skips whatever blanks or TABs follow: "Peak
  // count = 1234" gives 1234.
  for (const char* key : {"LambdaPValue\t", "LambdaPV\t", "LambdaPValue(mW/m^2)", "Peak count ="}) {
    if (const auto number = NumberKey(line, key, state)) {
      state.peak = *number;
      state.peakRead = true;
    }
  }
  for (const char* key : {"Flicker\t", "PFlicker\t", "Pct Flicker\t"}) {
    if (const auto number = OptionalNumberKey(line, key)) result.percentFlicker = *number;
  }
  if (forBin) return;
  if (const auto number = OptionalNumberKey(line, "Percentage Flicker\t")) result.percentFlicker = *number;
  for (const char* key : {"Flicker Idx\t", "Flicker Index\t"}) {
    if (const auto number = OptionalNumberKey(line, key)) result.flickerIndex = *number;
  }
  if (const auto number = OptionalNumberKey(line, "du\t")) result.deltaUPrime = *number;
  if (const auto number = OptionalNumberKey(line, "dv\t")) result.deltaVPrime = *number;
  if (const auto number = OptionalNumberKey(line, "Gallilux\t")) result.gallilux = *number;
}

// A spreadsheet pads a row with empty cells: a key's value never ends in a TAB of its own.
std::string_view WithoutEmptyCellsAfter(std::string_view line) {
  // "Memo", TAB, "abc", TAB, TAB loses its last two TABs. The first TAB always stays, even before
  // an empty value, because the keys are matched together with it.
  const std::size_t firstTab = line.find('\t');
  if (firstTab == std::string_view::npos) return line;
  while (line.size() > firstTab + 1 && line.back() == '\t') line.remove_suffix(1);
  return line;
}

ReadRefusal Refusal(ReadRefusalCode code, std::int32_t line = 0, std::string_view text = {}) {
  ReadRefusal refusal;
  refusal.code = code;
  refusal.line = line;
  if (!text.empty()) refusal.text = RefusedText(text);
  return refusal;
}

// The separator after the serial key of line 2 when it is no TAB: a file that a spreadsheet of
// other settings saved, whose keys match nothing; 0 otherwise.
char KeySeparator(std::string_view text) {
  const std::size_t lineFeed = text.find('\n');
  if (lineFeed == std::string_view::npos) return 0;
  std::string_view line = text.substr(lineFeed + 1);
  if (line.starts_with('"')) line.remove_prefix(1);
  constexpr std::string_view kSerialKey = "Serial Number";
  if (!line.starts_with(kSerialKey)) return 0;
  line.remove_prefix(kSerialKey.size());
  if (line.starts_with('"')) line.remove_prefix(1);
  return line.starts_with(';') || line.starts_with(',') ? line.front() : 0;
}

// Both roads share this: check the header, read line by line into a table, scale and check the
// table, then evaluate the spectrum. Header values go straight into the entry as they are met,
// which is why a refusal can leave it partly filled.
template <class Entry>
ReadRefusal ReadInto(std::string_view text, Entry& entry, std::int32_t readerMode, bool forBin) {
  text = WithoutByteOrderMark(text);
  if (!entry.result || !IsMeasureFileHeader(text)) return Refusal(ReadRefusalCode::NotMeasureFile);
  if (const char other = KeySeparator(text)) {
    ReadRefusal separated = Refusal(ReadRefusalCode::CellSeparator, 2);
    separated.text = QString(QLatin1Char(other));
    return separated;
  }
  // Positions below are int and grow by a line's length plus 2; half the int range leaves room for
  // these sums.
  if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    return Refusal(ReadRefusalCode::TooLarge);
  // Decided once for the whole text, so that all text fields are decoded the same way.
  const bool utf8 = IsValidUtf8(text);
  ColourResult& result = *entry.result;
  entry.extendedModel = 0;
  // A file without these keys (an older program's, a meter without flicker) did not measure them;
  // the bin road reads fewer keys and keeps its own record as it was.
  if (!forBin) {
    result.percentFlicker = NotMeasured;
    result.flickerIndex = NotMeasured;
  }

  HeaderState state;
  ReadRefusal error;
  bool spectrumBegun = false;
  float largest = 0.0f;
  // Created without clearing; only the first count entries may be read.
  const auto table = std::make_unique_for_overwrite<ImportTable>();
  std::int32_t count = 0;
  const int n = static_cast<int>(text.size());
  int offset = 0;
  std::string unquoted;
  // The number counts lines as FindCellLineEnd sees them, so a quoted cell with line ends inside
  // counts as one line.
  for (std::int32_t number = 1;; ++number) {
    const int length = FindCellLineEnd(text, offset, n);
    if (length < 0) {
      // Text left after the last line end means a cut-off line. A text that ends right after its
      // CR LF leaves offset at n and finishes normally.
      if (offset != n) error = Refusal(ReadRefusalCode::NoLineEnd, number);
      break;
    }
    const std::string_view raw = text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    // The line may point into unquoted, so it holds only until the next turn.
    const std::string_view line = UnquotedLine(raw, unquoted);
    if (!spectrumBegun) {
      ReadHeaderKeys(WithoutEmptyCellsAfter(line), entry, forBin, utf8, state);
      if (state.notNumber) return Refusal(ReadRefusalCode::HeaderNotNumber, number, line);
    }
    if (const char other = OtherPointSeparator(line)) {
      error = Refusal(ReadRefusalCode::CellSeparator, number);
      error.text = QString(QLatin1Char(other));
      break;
    }
    float wavelength = 0.0f;
    float value = 0.0f;
    const SpectrumLineKind kind = ReadSpectrumCells(line, wavelength, value);
    // Lines that are neither a point nor a bad number, such as the header's, simply pass on to the
    // next line.
    if (kind == SpectrumLineKind::BadNumber) {
      error = Refusal(ReadRefusalCode::NotPoint, number, line);
      break;
    }
    // Tested before the store, so the index stays below kImportCapacity.
    if (kind == SpectrumLineKind::Point && count == kImportCapacity) {
      error = Refusal(ReadRefusalCode::TooManyPoints);
      error.limit = kImportCapacity;
      break;
    }
    if (kind == SpectrumLineKind::Point) {
      table->wavelengths[count] = wavelength;
      // Each value is multiplied by the peak and the table later divided by the largest raw value,
      // which puts the highest point at the peak. With a peak of 100, points 50 and 100 become
      // 5000 and 10000, then 50 and 100 again.
      table->values[count] = value * state.peak;
      ++count;
      spectrumBegun = true;
      largest = std::max(largest, value);
    }
    // The length leaves out the CR LF, so 2 more steps over it.
    offset += length + 2;
  }
  table->count = count;
  DivideByLargest(std::span<float>(table->values, static_cast<std::size_t>(count)), largest);
  // A damaged line is why, whatever the points before it.
  if (error.refused()) return error;
  // Must precede the range below, which reads the entries at 0 and count - 1.
  if (count == 0) return Refusal(ReadRefusalCode::NoPoint);
  // Tested after scaling, since the product with the peak can overflow even when both numbers in
  // the file are finite.
  if (!std::all_of(table->values, table->values + count, [](float v) { return std::isfinite(v); }))
    return Refusal(ReadRefusalCode::NotFinite);
  if (!ImportTableUsable(table->wavelengths, count)) {
    ReadRefusal disorder = Refusal(ReadRefusalCode::WavelengthsDisorder);
    disorder.limit = kSpectrumCapacity;
    return disorder;
  }
  // Whole nanometres, cut toward zero (380.6 becomes 380), serve both the coverage check and the
  // evaluation.
  const auto first = static_cast<std::int32_t>(table->wavelengths[0]);
  const auto last = static_cast<std::int32_t>(table->wavelengths[count - 1]);
  if (const ReadRefusal narrow = NarrowRefusal(static_cast<float>(first), static_cast<float>(last)); narrow.refused())
    return narrow;
  if (!RecomputeFromSource(result, *table, readerMode, first, last))
    return SpectrumGateRefusal(ColourResultSpectrumRefusal(result, result.spectrumGain));
  // The missing peak is reported last, so damage in the spectrum is named first. The entry already
  // holds the evaluated result by then.
  return state.peakRead ? ReadRefusal{} : Refusal(ReadRefusalCode::NoPeakKey);
}

// ReadInto works on a view of read.text, which lives until this function returns.
template <class Entry>
ReadRefusal LoadInto(const QString& path, Entry& entry, std::int32_t readerMode, bool forBin) {
  const DataFileText read = ReadDataFileText(path);
  return read.refusal.refused() ? read.refusal : ReadInto(read.text, entry, readerMode, forBin);
}

}  // namespace

bool IsMeasureFileHeader(std::string_view text) {
  std::size_t lineStarts[4] = {0, std::string_view::npos, std::string_view::npos, std::string_view::npos};
  for (int i = 1; i < 4; ++i) {
    if (lineStarts[i - 1] == std::string_view::npos) break;
    const std::size_t lf = text.find('\n', lineStarts[i - 1]);
    // After a final line feed this start equals the text's size, so the later uses test it against
    // the size before reading a character.
    if (lf != std::string_view::npos) lineStarts[i] = lf + 1;
  }
  if (lineStarts[1] != std::string_view::npos) {
    std::size_t p = lineStarts[1];
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (p < text.size() && text[p] == '"') ++p;  // a spreadsheet's quoted key
    std::size_t end = p;
    // At most six characters are taken, so "SerialNo" passes as well as "Serial Number", while a
    // shorter word fails.
    while (end < text.size() && end - p < 6 && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
           text[end] != '\n') {
      ++end;
    }
    if (text.substr(p, end - p) == "Serial") return true;
  }
  const char firsts[4] = {'x', 'y', 'u', 'v'};
  for (int i = 0; i < 4; ++i) {
    if (lineStarts[i] == std::string_view::npos || lineStarts[i] >= text.size()) return false;
    // Only the first letter after an optional quote counts, so a line "x10" passes for x.
    const std::size_t first = text[lineStarts[i]] == '"' ? lineStarts[i] + 1 : lineStarts[i];
    if (first >= text.size() || text[first] != firsts[i]) return false;
  }
  return true;
}

ReadRefusal ReadMeasureFileText(std::string_view text, TSPTankQItem& entry, std::int32_t readerMode) {
  return ReadInto(text, entry, readerMode, false);
}

// The reason is dropped here; ReadMeasureFileText keeps it for a caller that has the text.
bool LoadMeasureFile(const QString& path, TSPTankQItem& entry, std::int32_t readerMode) {
  return !LoadInto(path, entry, readerMode, false).refused();
}

ReadRefusal LoadMeasureFileForBin(const QString& path, TBinTankQItem& entry, std::int32_t readerMode) {
  return LoadInto(path, entry, readerMode, true);
}

}  // namespace orva
