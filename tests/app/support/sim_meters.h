#pragma once
// The simulated bridge and meter models for tests that also use Qt. The simulator's headers
// name a parameter "forever", which Qt defines as a macro; it is set aside around them.
#pragma push_macro("forever")
#undef forever
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#pragma pop_macro("forever")
