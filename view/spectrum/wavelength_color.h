#pragma once
// The display colour of a wavelength: a rainbow from violet to red that fades towards both ends
// of 300 .. 1000 nm; black outside.
#include "data/queues/t_color.h"

namespace orva {

TColor WavelengthToColor(float wavelength);

}  // namespace orva
