// Stands in for the single-measurement file reader until it is written: every file is refused.
#include "data/files/measure_file.h"

namespace orva {

bool LoadMeasureFile(const QString&, TSPTankQItem&, std::int32_t) { return false; }
bool LoadMeasureFileForBin(const QString&, TBinTankQItem&, std::int32_t) { return false; }

}  // namespace orva
