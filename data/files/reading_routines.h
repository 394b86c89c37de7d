#pragma once
// The small reading routines the data-file readers share. A line is the text between two line
// ends, without its CR LF; nothing outside it is ever read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/import_table.h"
#include "platform/large_buffer.h"

namespace orva {

// Every LF that no CR precedes gets one before it, except an LF in the very first byte. Returns
// the new byte count.
std::size_t NormalizeLineEnds(std::string& buffer);

// The same for a large buffer: the buffer itself when it has no bare LF, else a new one; none
// when the memory for it cannot be had.
std::optional<platform::LargeBuffer> NormalizeLineEnds(platform::LargeBuffer buffer);

// When the line begins with the key: out = the rest of the line (possibly empty), true.
// Otherwise out is empty and the result false.
bool MatchTextKey(std::string_view line, std::string_view key, std::string& out);

// When the line begins with the key: out = the first word after it (blanks and TABs skipped) as
// a number, 0 when there is none, true. Otherwise out = 0 and false.
bool MatchNumberKey(std::string_view line, std::string_view key, float& out);

// Lines longer than this are never spectrum lines.
inline constexpr std::size_t kSpectrumLineLimit = 128;

// A line that begins with a digit and holds exactly one TAB, else exactly one blank, else exactly
// one comma after its first character: the wavelength before that separator (a TAB, blank or
// letter n ends it, so "380nm(mW/m^2)" reads 380) and the value after it.
bool ParseSpectrumLine(std::string_view line, float& wavelength, float& value);

// What a line is to the spectrum readers: no spectrum line, a point, or a line laid out as a point
// (a digit first and one separator by ParseSpectrumLine's rule) whose wavelength or value is no
// number: decimal with a point or a comma, blanks around it allowed, finite.
enum class SpectrumLineKind { Other, Point, BadNumber };
SpectrumLineKind ReadSpectrumLine(std::string_view line, float& wavelength, float& value);

// The text after a UTF-8 byte-order mark at its start, which text editors of some systems add.
std::string_view WithoutByteOrderMark(std::string_view text);

// A header value or table cell as a number: decimal with at most one point or comma, a sign first
// and an exponent allowed, blanks around it; finite. None for any other text (a word, digit
// grouping, a lone sign, the empty text).
std::optional<float> PlainNumber(std::string_view text);

// Divides the values by largest unless it is exactly 0 or exactly 1.
void DivideByLargest(std::span<float> values, float largest);

// The import table onto the result's main spectrum from first to last nm at 1 nm, then the full
// evaluation; the evaluation's result (false for a spectrum no light gives). Every reader passes
// mode 0, and no other mode does anything else.
bool RecomputeFromSource(ColourResult& result, const ImportTable& table, std::int32_t readerMode, std::int32_t first,
                         std::int32_t last);

// Whether the import wavelengths rise strictly, are finite and fit the main spectrum's 1001 points
// from the whole part of the first to the whole part of the last; an empty table passes.
bool ImportTableUsable(const float* wavelengths, std::int32_t count);

}  // namespace orva
