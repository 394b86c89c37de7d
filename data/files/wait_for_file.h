#pragma once
// Waiting for a file that another part of the program is writing.
#include <QString>

#include "platform/clock.h"

namespace orva {

// Checks whether the file exists, and again after each wait of 20 ms, at most ms / 20 + 1 checks
// in all; true as soon as a check finds it, false when none did.
bool WaitForFile(const QString& path, int ms, platform::Clock& clock = platform::systemClock());

}  // namespace orva
