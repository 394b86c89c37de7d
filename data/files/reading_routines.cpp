/*
 * Turns raw file text into lines, numbers and an evaluated spectrum, in small steps that the
 * readers call one after another. Line ends are brought to CR LF first, then single lines are
 * matched against keys or split into a wavelength and a value. Points collected by a reader are
 * checked with ImportTableUsable before RecomputeFromSource resamples and evaluates them. The
 * routines share no state: results go out through return values and reference parameters.
 */
#include "data/files/reading_routines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/spectrum_resample_linear.h"
#include "instrument/colour/spectrum_text_import.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

float NumberOf(std::string_view text) { return StrToFloatAny(text); }

// A spectrum line split at its separator: the wavelength text (a TAB, blank or letter n ends it)
// and the value text. None when the line is no spectrum line.
struct SpectrumLineTexts {
  std::string wavelength;
  std::string value;
};

// The first of TAB, blank and comma that occurs exactly once wins, so a decimal comma survives
// beside a stronger separator: "380 0,5" splits at the blank into "380" and "0,5". A separator
// occurring twice is passed over, and the next candidate is tried. "380,5,1" has no TAB or blank
// and two commas, so it is no spectrum line.
std::optional<SpectrumLineTexts> SplitSpectrumLine(std::string_view line) {
  if (line.empty() || line.size() > kSpectrumLineLimit) return std::nullopt;
  if (line[0] < '0' || line[0] > '9') return std::nullopt;
  const std::string copy(line);  // the counting routine stops at a NUL, as the line's text does
  char separator = 0;
  for (const char candidate : {'\t', ' ', ','}) {
    if (StrCountChar(copy.c_str(), candidate) == 1) {
      separator = candidate;
      break;
    }
  }
  if (separator == 0) return std::nullopt;
  const std::size_t at = copy.find(separator, 1);
  // Taking the value through c_str() ends it at the first NUL, the same stretch of text in which
  // the separators were counted.
  SpectrumLineTexts texts{copy.substr(0, at), std::string(copy.c_str() + at + 1)};
  const std::size_t cut = texts.wavelength.find_first_of("\t n");
  if (cut != std::string::npos) texts.wavelength.resize(cut);
  return texts;
}

// Calls bare(i) for the index of every LF that no CR precedes, the first byte excepted.
template <class Bare>
void ForEachBareLineFeed(std::string_view text, Bare bare) {
  // Starting at 1 keeps text[at - 1] inside the text; it is also why an LF in the first byte is
  // skipped. The indexes are reported in ascending order, which CopyWithLineEnds relies on.
  for (std::size_t i = 1; i < text.size();) {
    const void* found = std::memchr(text.data() + i, '\n', text.size() - i);
    if (!found) return;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    if (text[at - 1] != '\r') bare(at);
    i = at + 1;
  }
}

std::size_t CountBareLineFeeds(std::string_view text) {
  std::size_t count = 0;
  ForEachBareLineFeed(text, [&count](std::size_t) { ++count; });
  return count;
}

// The text into out, which holds its size plus its bare LFs, with a CR before every bare LF.
void CopyWithLineEnds(std::string_view text, char* out) {
  std::size_t from = 0;
  ForEachBareLineFeed(text, [&](std::size_t at) {
    out = std::copy(text.data() + from, text.data() + at, out);
    *out++ = '\r';
    // The LF itself is not copied here but opens the next piece: "a\nb" goes out as "a", CR, then
    // "\nb".
    from = at;
  });
  std::copy(text.data() + from, text.data() + text.size(), out);
}

}  // namespace

std::size_t NormalizeLineEnds(std::string& buffer) {
  const std::size_t bare = CountBareLineFeeds(buffer);
  if (bare == 0) return buffer.size();
  // The size must be exact, since CopyWithLineEnds writes without a bound: "a\n\nb" has 4 bytes
  // and 2 bare LFs, so 6 bytes are made.
  std::string normal(buffer.size() + bare, '\0');
  CopyWithLineEnds(buffer, normal.data());
  buffer.swap(normal);
  return buffer.size();
}

std::optional<platform::LargeBuffer> NormalizeLineEnds(platform::LargeBuffer buffer) {
  const std::size_t bare = CountBareLineFeeds(buffer.view());
  if (bare == 0) return buffer;
  std::optional<platform::LargeBuffer> normal = platform::LargeBuffer::Make(buffer.size() + bare);
  if (normal) CopyWithLineEnds(buffer.view(), normal->data());
  return normal;
}

bool MatchTextKey(std::string_view line, std::string_view key, std::string& out) {
  out.clear();
  if (!line.starts_with(key)) return false;
  out.assign(line.substr(key.size()));
  return true;
}

// A matched key with nothing after it still returns true with 0, so the caller can't tell a
// missing number from a written zero.
bool MatchNumberKey(std::string_view line, std::string_view key, float& out) {
  out = 0.0f;
  if (!line.starts_with(key)) return false;
  std::size_t begin = key.size();
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  std::size_t end = begin;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  if (end > begin) out = NumberOf(line.substr(begin, end - begin));
  return true;
}

// Only the layout is checked here; ReadSpectrumLine is the variant that also reports text that is
// no number. Both outputs stay untouched when the result is false.
bool ParseSpectrumLine(std::string_view line, float& wavelength, float& value) {
  const std::optional<SpectrumLineTexts> texts = SplitSpectrumLine(line);
  if (!texts) return false;
  value = StrToFloatAny(texts->value.c_str());
  wavelength = StrToFloatAny(texts->wavelength.c_str());
  return true;
}

// Both texts are converted before either output is written, so wavelength and value change only
// for a Point.
SpectrumLineKind ReadSpectrumLine(std::string_view line, float& wavelength, float& value) {
  const std::optional<SpectrumLineTexts> texts = SplitSpectrumLine(line);
  if (!texts) return SpectrumLineKind::Other;
  const std::optional<float> readWavelength = ParseSpectrumNumber(texts->wavelength);
  const std::optional<float> readValue = ParseSpectrumNumber(texts->value);
  if (!readWavelength || !readValue) return SpectrumLineKind::BadNumber;
  wavelength = *readWavelength;
  value = *readValue;
  return SpectrumLineKind::Point;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

std::optional<float> PlainNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars, used further down, takes no leading plus sign, so it goes before either way
  // of reading.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Longer texts are not read whole.
  if (text.empty() || text.size() > 64) return std::nullopt;
  // The index i is shared with the digits lambda, which moves it past a run of digits and returns
  // the run's length. After each stage, i stands on the first character not yet accepted.
  std::size_t i = text.front() == '-' ? 1 : 0;
  const auto digits = [&text, &i] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  // A digit comes first: the text routine reads a point or comma only after one.
  if (digits() == 0) return std::nullopt;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    // The count is ignored, so "5." passes. A second point or comma is left standing and fails
    // below: "1.234,5" stops at the comma, which is no exponent letter.
    digits();
  }
  if (i == text.size()) {
    const float value = StrToFloatAny(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  }
  if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
  ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (digits() == 0 || i != text.size()) return std::nullopt;
  // Read whole here: an exponent beyond any float is no number, where the text routine gives 0.
  char copy[64];
  // The limit of 64 characters above is the size of this array, so the copy always fits.
  std::copy(text.begin(), text.end(), copy);
  std::replace(copy, copy + text.size(), ',', '.');
  double value = 0.0;
  const auto [end, error] = std::from_chars(copy, copy + text.size(), value);
  if (error == std::errc::result_out_of_range && end == copy + text.size()) return std::nullopt;
  // A double holds numbers that a float can't: "1e39" reads without error here but is above the
  // float maximum of about 3.4e38, so it gives none.
  if (error != std::errc() || !(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

void DivideByLargest(std::span<float> values, float largest) {
  // Dividing by 0 would fill the values with infinities or NaN, and dividing by 1 changes nothing.
  if (largest == 0.0f || largest == 1.0f) return;
  for (float& v : values) v /= largest;
}

bool RecomputeFromSource(ColourResult& result, const ImportTable& table, std::int32_t /*readerMode*/,
                         std::int32_t first, std::int32_t last) {
  // The resampling has to come first, because the evaluation works on the result it has filled.
  SpecResampleLinear(result, table, static_cast<float>(first), static_cast<float>(last), 1.0f);
  return ColourResultEvaluate(result);
}

bool ImportTableUsable(const float* wavelengths, std::int32_t count) {
  if (count < 0 || count > kImportCapacity) return false;
  if (count == 0) return true;
  for (std::int32_t i = 0; i < count; ++i) {
    // The bound also keeps wavelengths within std::int32_t, to which ReadSpectrumValueText
    // converts the first and last one.
    if (!std::isfinite(wavelengths[i]) || std::fabs(wavelengths[i]) > 1.0e6f) return false;
    // Written as a negated comparison so that equal neighbours fail too.
    if (i > 0 && !(wavelengths[i] > wavelengths[i - 1])) return false;
  }
  // Both ends count as points: 380.7 to 780.2 gives 780 - 380 + 1 = 401.
  const double span = std::trunc(wavelengths[count - 1]) - std::trunc(wavelengths[0]);
  return span + 1 <= kSpectrumCapacity;
}

}  // namespace orva
