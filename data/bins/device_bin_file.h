#pragma once
// What a bin file must be before it is taken as a bin file or written into a meter: the header
// test of a chosen file, and the window of chromaticities that the meter's own classifier covers.
#include <string_view>

#include "data/bins/bin_records.h"

namespace orva {

// Whether the text has a line whose first word (blanks skipped, at most three characters) is
// "CCT" and whose first three TAB-separated words begin "CCT", "Point(cx)" and "Point(cy)": the
// ellipse header of a bin file. A workbook is no bin text.
bool IsBinFileHeaderText(std::string_view text);

// Every corner, allowing 0.005, within x 0.28 to 0.49 and y 0.28 to 0.46.
bool BinFitsDeviceWindow(const BinQuad& corners);
// Every point of step rings 1 to steps (180 points each) within the same window, bounds included.
bool EllipseFitsDeviceWindow(float cx, float cy, float a, float b, float angle, int steps);

enum class DeviceBinCheck { Fine, BinOutside, EllipseOutside };

// The window checks over a bin text: after the title line, each bin's name line and four corner
// lines until the line whose first word is "CCT", then each ellipse line. Blank and TAB-only lines
// are skipped, so the separator line the writer puts before the header is no bin.
DeviceBinCheck CheckDeviceBinText(std::string_view text, int ellipseSteps);

}  // namespace orva
