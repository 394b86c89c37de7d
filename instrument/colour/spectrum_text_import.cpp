#include "instrument/colour/spectrum_text_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instrument/colour/spectrum_gate.h"
#include "instrument/colour/spectrum_resample_linear.h"

namespace orva {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
// Written exponents beyond this are all the same for telling small from large.
constexpr long long kExponentCeiling = 100000;
constexpr std::string_view kNanometres = "nm";
constexpr char kCellSeparator = '\t';
constexpr float kGridStep = 1.0f;
constexpr float kVisibleFirstNm = 380.0f;
constexpr float kVisibleLastNm = 780.0f;

struct ImportedSpectrum {
  std::vector<float> wavelengths;
  std::vector<float> values;
};

float UnitFactor(std::int32_t unitCode) {
  if (unitCode == 0) return 0.001f;
  if (unitCode == 2) return 1000.0f;
  return 1.0f;
}

std::optional<std::string> ReadWhole(std::u16string_view path) {
  std::ifstream file(std::filesystem::path(std::u16string(path)), std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return text;
}

// The line from `from` up to its line end (CR LF or LF), without the empty cells after its last,
// and the position after the line end.
std::optional<std::string_view> TakeLine(std::string_view text, std::size_t& from) {
  const std::size_t end = text.find(kLineFeed, from);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(from, end - from);
  from = end + 1;
  if (line.ends_with(kCarriageReturn)) line.remove_suffix(1);
  while (line.ends_with(kCellSeparator)) line.remove_suffix(1);
  return line;
}

// Whether a number that lies outside the float range is smaller than 1 in magnitude: the
// decimal exponent of its first significant digit plus its written exponent is negative.
bool MagnitudeBelowOne(std::string_view number) {
  if (number.starts_with('-')) number.remove_prefix(1);
  long long digits = 0;
  long long digitsBeforePoint = -1;
  long long firstSignificant = -1;
  std::size_t i = 0;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      digitsBeforePoint = digits;
    } else if (c >= '0' && c <= '9') {
      if (firstSignificant < 0 && c != '0') firstSignificant = digits;
      ++digits;
    } else {
      break;
    }
  }
  if (digitsBeforePoint < 0) digitsBeforePoint = digits;
  long long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
      exponent = std::min(exponent * 10 + (number[i] - '0'), kExponentCeiling);
    if (negative) exponent = -exponent;
  }
  return digitsBeforePoint - 1 - firstSignificant + exponent < 0;
}


// A cell a spreadsheet quoted (every text cell, when told to) without its quotes.
std::string_view Unquoted(std::string_view cell) {
  if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') return cell.substr(1, cell.size() - 2);
  return cell;
}

using Fault = SpectrumTextFault;

Fault FaultOf(Fault::Kind kind, std::int32_t line = 0, std::int32_t column = 0) {
  Fault fault;
  fault.kind = kind;
  fault.line = line;
  fault.column = column;
  return fault;
}

// The TAB-separated cells of a line after its first cell, each without its quotes.
std::vector<std::string_view> CellsAfterTheFirst(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t separator = line.find(kCellSeparator);
  while (separator != std::string_view::npos) {
    line.remove_prefix(separator + 1);
    separator = line.find(kCellSeparator);
    cells.push_back(Unquoted(line.substr(0, separator)));
  }
  return cells;
}

// Why a line of no TAB holds no cells: the separator a spreadsheet of other settings wrote.
Fault WithoutTabs(std::string_view line, std::int32_t number) {
  Fault fault = FaultOf(Fault::Kind::NotWavelength, number, 2);
  for (const char other : {';', ','}) {
    if (line.find(other) != std::string_view::npos) {
      fault = FaultOf(Fault::Kind::OtherSeparator, number);
      fault.separator = other;
      return fault;
    }
  }
  return fault;
}

std::optional<float> ParseWavelength(std::string_view cell) {
  if (!cell.ends_with(kNanometres)) return std::nullopt;
  cell.remove_suffix(kNanometres.size());
  return ParseSpectrumNumber(cell);
}

// Evaluation reads the spectrum from 380 to 780 nm; a spectrum with no interval there would be
// read as its edge value held across the whole range, a flat light that was never measured.
bool ReachesIntoVisible(const std::vector<float>& wavelengths) {
  return wavelengths.size() >= 2 && wavelengths.front() < kVisibleLastNm &&
         wavelengths.back() > kVisibleFirstNm;
}

// The grid of the main spectrum, first to last at 1 nm, must fit the spectrum buffer.
bool GridFits(float first, float last) {
  return std::trunc((last - first) / kGridStep + 1.0f) <= static_cast<float>(kSpectrumCapacity);
}

Fault ReadWavelengths(std::string_view header, std::vector<float>& wavelengths) {
  constexpr std::int32_t kLine = 1;
  if (header.find(kCellSeparator) == std::string_view::npos) return WithoutTabs(header, kLine);
  const std::vector<std::string_view> cells = CellsAfterTheFirst(header);
  if (cells.size() > static_cast<std::size_t>(kImportCapacity)) return FaultOf(Fault::Kind::TooManyCells);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::optional<float> wavelength = ParseWavelength(cells[i]);
    if (!wavelength) {
      Fault fault = FaultOf(Fault::Kind::NotWavelength, kLine, static_cast<std::int32_t>(i + 2));
      fault.cell = cells[i];
      return fault;
    }
    if (!wavelengths.empty() && !(*wavelength > wavelengths.back())) return FaultOf(Fault::Kind::Disorder);
    wavelengths.push_back(*wavelength);
  }
  if (!ReachesIntoVisible(wavelengths)) {
    Fault fault = FaultOf(Fault::Kind::NotVisible);
    fault.first = wavelengths.empty() ? 0.0f : wavelengths.front();
    fault.last = wavelengths.empty() ? 0.0f : wavelengths.back();
    return fault;
  }
  if (!GridFits(wavelengths.front(), wavelengths.back())) return FaultOf(Fault::Kind::Disorder);
  return {};
}

Fault ReadValues(std::string_view valueLine, const std::vector<float>& wavelengths, float unitFactor,
                 std::vector<float>& values) {
  constexpr std::int32_t kLine = 2;
  const std::vector<std::string_view> cells = CellsAfterTheFirst(valueLine);
  if (cells.empty() && valueLine.find(kCellSeparator) == std::string_view::npos) {
    Fault fault = WithoutTabs(valueLine, kLine);
    if (fault.kind == Fault::Kind::OtherSeparator) return fault;
  }
  if (cells.size() > wavelengths.size())
    return FaultOf(Fault::Kind::ExtraValue, kLine, static_cast<std::int32_t>(wavelengths.size() + 2));
  for (std::size_t i = 0; i < wavelengths.size(); ++i) {
    const std::string_view cell = i < cells.size() ? cells[i] : std::string_view();
    std::optional<float> value = ParseSpectrumNumber(cell);
    if (value) *value *= unitFactor;
    Fault::Kind kind = Fault::Kind::None;
    if (cell.find_first_not_of(' ') == std::string_view::npos)
      kind = Fault::Kind::MissingValue;
    else if (!value)
      kind = Fault::Kind::NotNumber;
    else if (!(std::fabs(*value) <= kLargestSpectralValue))
      kind = Fault::Kind::TooLarge;
    if (kind != Fault::Kind::None) {
      Fault fault = FaultOf(kind, kLine, static_cast<std::int32_t>(i + 2));
      fault.wavelength = wavelengths[i];
      fault.cell = cell;
      return fault;
    }
    values.push_back(*value);
  }
  return {};
}

// A spreadsheet's Unicode text: UTF-16LE after its mark. The cells the import reads are ASCII;
// any other character becomes '?'.
std::string NarrowedUtf16(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned unit = static_cast<unsigned char>(bytes[i]) |
                          static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  return text;
}

Fault ParseSpectrumText(std::string_view text, float unitFactor, ImportedSpectrum& spectrum) {
  // Text editors of some systems begin a file with a UTF-8 byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t position = 0;
  const std::optional<std::string_view> header = TakeLine(text, position);
  if (!header) return FaultOf(Fault::Kind::NoLineEnd, 1);
  const std::optional<std::string_view> valueLine = TakeLine(text, position);
  if (!valueLine) return FaultOf(Fault::Kind::NoLineEnd, 2);
  if (Fault fault = ReadWavelengths(*header, spectrum.wavelengths); fault.kind != Fault::Kind::None)
    return fault;
  return ReadValues(*valueLine, spectrum.wavelengths, unitFactor, spectrum.values);
}

}  // namespace

std::optional<float> ParseSpectrumNumber(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
  std::string number(cell);
  for (char& c : number)
    if (c == ',') c = '.';
  float value = 0.0f;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value);
  if (number.empty() || end != last) return std::nullopt;
  // Too small for a float is no light at all; too large is refused.
  if (error == std::errc::result_out_of_range && MagnitudeBelowOne(number)) return 0.0f;
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::int32_t SpecReadText(std::u16string_view path, ImportTable& table, std::int32_t unitCode,
                          SpectrumTextFault* fault) {
  ImportedSpectrum spectrum;
  Fault why;
  try {
    const std::optional<std::string> text = ReadWhole(path);
    if (!text)
      why = FaultOf(Fault::Kind::CannotRead);
    else if (text->starts_with("\xFF\xFE"))
      why = ParseSpectrumText(NarrowedUtf16(*text), UnitFactor(unitCode), spectrum);
    else
      why = ParseSpectrumText(*text, UnitFactor(unitCode), spectrum);
  } catch (...) {
    // A path that does not convert, or a file too large for memory.
    why = FaultOf(Fault::Kind::CannotRead);
  }
  if (why.kind != Fault::Kind::None) {
    if (fault) *fault = std::move(why);
    return -1;
  }

  std::copy(spectrum.wavelengths.begin(), spectrum.wavelengths.end(), table.wavelengths);
  std::copy(spectrum.values.begin(), spectrum.values.end(), table.values);
  table.count = static_cast<std::int32_t>(spectrum.wavelengths.size());
  return 0;
}

std::int32_t SpecImportText(std::u16string_view path, ColourResult& record, std::int32_t /*interpolation*/,
                            std::int32_t unitCode, SpectrumTextFault* fault) {
  const auto table = std::make_unique_for_overwrite<ImportTable>();
  if (SpecReadText(path, *table, unitCode, fault) != 0) return -1;
  SpecResampleLinear(record, *table, table->wavelengths[0], table->wavelengths[table->count - 1], kGridStep);
  return 0;
}

}  // namespace orva
