#pragma once
// Whether a file's first bytes say it is a workbook or UTF-16 text, which the readers take through
// the workbook route instead of reading the bytes as 8-bit text.
#include <string_view>

namespace orva {

// True for D0 CF 11 (compound document), 50 4B 03 (ZIP archive) and FF FE (UTF-16LE with its
// byte-order mark). A zero byte ends the bytes looked at.
bool IsWorkbookFile(std::string_view firstBytes);

}  // namespace orva
