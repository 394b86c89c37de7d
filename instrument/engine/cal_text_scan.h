#pragma once
// Reading lines and numbers out of the meter's calibration text files. Numbers follow the
// C formatted-input rules the files were written for ("%f", "%d", "%u"): leading blanks are
// skipped and a number ends at the first character that cannot continue it. Nothing here reads
// outside the text it is given, and nothing depends on the process locale.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orva {

// Lines start at the first byte and after every CR LF; a line start at the very end of the
// text opens no line. A line excludes its CR LF.
class CalLineReader {
 public:
  explicit CalLineReader(std::string_view text) : text_(text) {}
  bool next(std::string_view& line);

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// Each scan skips blanks (space, tab, CR, LF, VT, FF) at the front of text and reads one
// number. On success what was read is removed from text; on failure text is left as it was.
// A number out of the type's range counts as a failure.
bool ScanFloat(std::string_view& text, float& value);
bool ScanDouble(std::string_view& text, double& value);
bool ScanInt(std::string_view& text, std::int32_t& value);
bool ScanUnsigned(std::string_view& text, std::uint32_t& value);

// Removes literal from the front of text when text starts with it.
bool ScanLiteral(std::string_view& text, std::string_view literal);

}  // namespace orva
