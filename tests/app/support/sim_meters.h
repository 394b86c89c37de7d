#pragma once
// The simulated bridge and meter models for tests that also use Qt.
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
