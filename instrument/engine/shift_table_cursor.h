#pragma once
// ShiftTableValueAt for a run of wavelengths that mostly rise, as the pixels of a frame or the
// points of a spectrum do: the search goes on from where the last one stopped, which gives the
// same point as a search from the first, and starts over when the wavelength falls.
#include "instrument/engine/shift_table.h"

namespace orva {

class ShiftTableCursor {
 public:
  explicit ShiftTableCursor(const ShiftTable& table) : table_(table) {}
  float valueAt(float wavelength);

 private:
  const ShiftTable& table_;
  int next_ = 0;
  float previous_ = 0;
};

}  // namespace orva
