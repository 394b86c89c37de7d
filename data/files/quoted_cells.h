#pragma once
// Tab-separated text as spreadsheet programs write it: a cell that needs it is quoted, a TAB or
// line end inside the quotes is the cell's own and a doubled quote stands for one. The program's
// own files quote nothing, and a cell whose quotes do not enclose it whole is taken as it stands,
// so a memo with quotes inside comes back as written.
#include <string>
#include <string_view>

namespace orva {

// The length of the line from offset, as FindLineEnd counts it, except that a line end inside a
// quoted cell belongs to the cell; -1 when the line has no line end.
int FindCellLineEnd(std::string_view text, int offset, int n);

// The cell from p on, up to its TAB or the end of the line; p moves past that TAB. A quoted cell
// gives what the quotes enclose; scratch holds it when it has a doubled quote.
std::string_view NextCell(std::string_view line, std::size_t& p, std::string& scratch);

// The line with every quoted cell read as its text, cells joined by TABs: the line itself when it
// holds no quote, else scratch.
std::string_view UnquotedLine(std::string_view line, std::string& scratch);

}  // namespace orva
