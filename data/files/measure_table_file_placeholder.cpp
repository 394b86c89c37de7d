// Stands in for the measurement table reader until it is written: every file is refused.
#include "data/files/measure_table_file.h"

namespace orva {

bool LoadTableFile(const QString&, std::vector<std::unique_ptr<TSPTankQItem>>&) { return false; }
bool LoadTableFileNoUv(const QString&, std::vector<std::unique_ptr<TSPTankQItem>>&) { return false; }

}  // namespace orva
