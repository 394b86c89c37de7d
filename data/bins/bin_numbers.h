#pragma once
// Number texts of the bin files and the bin editor's edit boxes. None depends on the process
// locale: a point or a comma is the decimal separator on reading, a point on writing.
#include <optional>
#include <string>
#include <string_view>

namespace orva {

// A number of a bin file: blanks (spaces, TABs) around it are dropped; then an optional sign,
// digits with at most one "." or ",", and an optional exponent. Nothing else is a number, nor is
// a value beyond the range of a float.
std::optional<float> ReadBinFileNumber(std::string_view text);

// The edit-box form: not empty, digits with at most one "." or "," that is neither the first
// nor the last character, optionally after one leading minus.
bool IsPlainNumberText(std::string_view text);
// The value of a text of that form; none for any other text.
std::optional<float> ReadPlainNumber(std::string_view text);

// value with exactly `decimals` decimals, rounded half away from zero, at least one digit before
// the point, a minus sign for negative values (none when the text is all zeros).
std::string FormatFixed(double value, int decimals);

// value with at most 15 significant digits and no trailing zeros, always in plain decimal form
// (0.3f widened gives "0.300000011920929").
std::string FormatSignificant15(double value);

}  // namespace orva
