#pragma once
// Whether the detachable sensor head of a meter is attached.
#include "instrument/device/device_context.h"

namespace orva {

// False for no meter; true for a meter without a detachable head (nothing is sent);
// otherwise the meter's answer, false when the query fails or its generation lacks it.
bool DevIsSensorConnected(DeviceContext* device);

}  // namespace orva
