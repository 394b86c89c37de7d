#pragma once
// "Wait at most N ms for this lock", measured on an injectable clock.
#include <mutex>

#include "platform/clock.h"

namespace orva::platform {

bool tryLockFor(std::timed_mutex& mutex, Duration timeout, Clock& clock = systemClock());

}  // namespace orva::platform
