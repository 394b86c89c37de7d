// Stands in for the spectrum value file reader until it is written: every file is refused.
#include "data/files/spectrum_value_file.h"

namespace orva {

bool LoadSpectrumFile(const QString&, ColourResult&, std::int32_t, std::int32_t) { return false; }

}  // namespace orva
