#include "instrument/engine/shift_table.h"

#include <algorithm>

#include "instrument/engine/cal_text_scan.h"
#include "instrument/engine/shift_table_cursor.h"

namespace orva {

namespace {

// Searches from point `from`, every point before it being below the wavelength; leaves in
// `from` the point where the search stopped.
float valueFrom(const ShiftTable& table, float wavelength, int& from) {
  const int count = std::clamp(table.count, 0, kShiftTablePoints);
  for (int& k = from; k < count; ++k) {
    const ShiftPoint& point = table.points[k];
    if (point.wavelength == wavelength) return point.shift;
    if (point.wavelength > wavelength) {
      // Below the first point there is nothing to interpolate from.
      if (k == 0) return 0;
      const ShiftPoint& before = table.points[k - 1];
      return before.shift + (wavelength - before.wavelength) * (point.shift - before.shift) /
                                (point.wavelength - before.wavelength);
    }
  }
  return 0;
}

}  // namespace

float ShiftTableValueAt(const ShiftTable& table, float wavelength) {
  int from = 0;
  return valueFrom(table, wavelength, from);
}

float ShiftTableCursor::valueAt(float wavelength) {
  // Points skipped for an earlier wavelength lie below any wavelength not below it.
  if (!(wavelength >= previous_)) next_ = 0;
  previous_ = wavelength;
  return valueFrom(table_, wavelength, next_);
}

void CalParseWavelengthShift(std::string_view text, float firstPixelWavelength, float lastPixelWavelength,
                             ShiftTable& table) {
  table.points[0] = {firstPixelWavelength, 0};
  int count = 1;
  CalLineReader lines(text);
  std::string_view line;
  while (count < kShiftTablePoints - 1 && lines.next(line)) {
    ShiftPoint point;
    const bool read = ScanFloat(line, point.wavelength) && ScanFloat(line, point.shift);
    table.points[count] = read ? point : table.points[count - 1];
    ++count;
  }
  table.points[0].shift = count > 1 ? table.points[1].shift : 0;
  table.points[count] = {lastPixelWavelength, table.points[count - 1].shift};
  table.count = count + 1;
}

}  // namespace orva
