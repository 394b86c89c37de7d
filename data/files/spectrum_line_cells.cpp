/*
 * Brings spreadsheet variants of a spectrum line into the plain two-cell form and leaves the
 * verdict to ReadSpectrumLine. Lines without quotes or a trailing separator go there unchanged, as
 * do those that don't come down to two cells.
 */
#include "data/files/spectrum_line_cells.h"

#include <string>
#include <vector>

namespace orva {
namespace {

// The cells of the line at separator; a cell in quotes, closed where the cell ends, gives what
// they enclose, a doubled quote standing for one.
std::vector<std::string> QuotedCells(std::string_view line, char separator) {
  std::vector<std::string> cells;
  std::size_t p = 0;
  for (;;) {
    // A quoted cell counts only if its closing quote is followed by the separator or the line's
    // end; otherwise the cell is read again from p as plain text, quotes included.
    if (p < line.size() && line[p] == '"') {
      std::string inside;
      std::size_t q = p + 1;
      bool closed = false;
      for (; q < line.size(); ++q) {
        if (line[q] != '"') {
          inside += line[q];
        } else if (q + 1 < line.size() && line[q + 1] == '"') {
          inside += '"';
          ++q;
        } else {
          closed = q + 1 == line.size() || line[q + 1] == separator;
          break;
        }
      }
      if (closed) {
        cells.push_back(std::move(inside));
        if (q + 1 >= line.size()) return cells;
        p = q + 2;
        continue;
      }
    }
    const std::size_t end = line.find(separator, p);
    cells.emplace_back(line.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
    if (end == std::string_view::npos) return cells;
    p = end + 1;
  }
}

}  // namespace

SpectrumLineKind ReadSpectrumCells(std::string_view line, float& wavelength, float& value) {
  const bool spreadsheet = !line.empty() && (line.back() == '\t' || line.back() == ',' ||
                                             line.find('"') != std::string_view::npos);
  if (!spreadsheet || line.size() > kSpectrumLineLimit) return ReadSpectrumLine(line, wavelength, value);
  std::vector<std::string> cells = QuotedCells(line, line.find('\t') != std::string_view::npos ? '\t' : ',');
  while (cells.size() > 2 && cells.back().empty()) cells.pop_back();
  if (cells.size() != 2) return ReadSpectrumLine(line, wavelength, value);
  // A TAB is the first separator tried, so commas inside the cells do no harm: "380","0,5" in
  // quotes is read as 380 and 0,5.
  return ReadSpectrumLine(cells[0] + '\t' + cells[1], wavelength, value);
}

char OtherPointSeparator(std::string_view line) {
  std::string bare(line);
  std::erase(bare, '"');
  if (bare.empty() || bare[0] < '0' || bare[0] > '9') return 0;
  if (bare.find('\t') != std::string::npos || bare.find(';') == std::string::npos) return 0;
  return ';';
}

}  // namespace orva
