#include "data/files/wait_for_file.h"

#include <QFileInfo>
#include <chrono>

namespace orva {

bool WaitForFile(const QString& path, int ms, platform::Clock& clock) {
  const int waits = ms > 0 ? ms / 20 : 0;
  for (int check = 0;; ++check) {
    if (QFileInfo::exists(path)) return true;
    if (check >= waits) return false;
    clock.sleepFor(std::chrono::milliseconds(20));
  }
}

}  // namespace orva
