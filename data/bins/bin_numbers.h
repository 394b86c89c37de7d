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

// The value of a text that passes IsNumberAnsi, the edit boxes' test; none for any other text.
std::optional<float> ReadPlainNumber(std::string_view text);

// value in the bin file's pattern ("0.0000" and the like): rounded half away from zero, with a
// point whatever the user's locale.
std::string FormatBinFileNumber(float value, std::string_view pattern);

// value with at most 15 significant digits and no trailing zeros, always in plain decimal form
// (0.3f widened gives "0.300000011920929").
std::string FormatSignificant15(double value);

}  // namespace orva
