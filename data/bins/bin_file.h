#pragma once
// The bin file: tab-separated 8-bit text with a title line, one block of five lines per bin
// (name, four corners), a separator line of five TABs, the ellipse header line and one line per
// ellipse. Pages give it the extension ".xls" although it is text.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/bins/bin_records.h"

namespace orva {

// Longest title and bin name the writer keeps.
inline constexpr std::size_t kBinFileTitleLength = 34;
inline constexpr std::size_t kBinFileBinNameLength = 32;

struct BinFileContent {
  // Line 1, also when it is empty; false only for a file without any line.
  bool hasTitle = false;
  std::string title;
  std::vector<TBinRecord> bins;
  std::vector<TEllipseRecord> ellipses;
  // False when the file has no ellipse header after its bins or when a line after the header is
  // no ellipse; what was read before stays.
  bool complete = false;
};

// Reads the bytes of a bin file. Lines end in LF, with or without CR before it; the last line
// needs no line end. Never reads outside `bytes`, whatever they hold.
//
// After the title, a bin begins on every line until a blank line (empty, or only TABs and
// spaces; the ellipse part follows it) or a line beginning with five TABs (the ellipse part
// begins there). A bin's name is its line before the first TAB; a line whose name fails
// IsBinFileName is taken as a blank line, so that every set read can be written and read back
// with all its bins. Each of the four corner lines
// holds x, TAB, y. A block that lacks a corner line, its TAB or a number ends the bins, and the
// ellipse part begins at its name line. The ellipse part starts after the first line holding
// "CCT"; each line after it is name, cx, cy, a, b and angle separated by TABs.
BinFileContent ParseBinFile(std::string_view bytes);

// Whether a bin of this name survives a save and a reload: the name as far as its first TAB or
// NUL, cut to the 32 bytes the writer keeps, holds a byte other than a space. Any other name
// would be written as a blank line, which ends the bins for every reader of the file.
bool IsBinFileName(std::string_view name);

// The text of a bin set: the title cut to 34 bytes, the bin names to 32, corners "0.0000",
// ellipse centres "0.0000", semi-axes "0.00000", angles "0.00", every line ended by CR LF, and
// every comma (in names and the title too) written as a point. A cut never splits a UTF-8
// character.
std::string FormatBinFile(std::string_view title, std::span<const TBinRecord> bins,
                          std::span<const TEllipseRecord> ellipses);

}  // namespace orva
