// Stands in for the log table reader until it is written: every file is refused as unreadable.
#include "data/files/log_table_file.h"

namespace orva {

std::int32_t LoadLogTableFile(const QString&, std::vector<std::unique_ptr<TLogTankQItem>>&) {
  return kLogTableNotOpened;
}

}  // namespace orva
