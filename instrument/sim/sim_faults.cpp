/*
 * Decides which calls a simulated fault strikes: each fault's counter lets its skip calls pass,
 * then hits the given number of times or without end.
 */
#include "instrument/sim/sim_faults.h"

namespace orva {

bool SimFaultCounter::hit() {
  if (skip_ > 0) {
    --skip_;
    return false;
  }
  if (times_ == kSimEveryTime) return true;
  if (times_ <= 0) return false;
  --times_;
  return true;
}

void SimStatusFaults::add(const SimStatusFault& fault) {
  faults_.push_back({fault, SimFaultCounter(fault.skip, fault.times)});
}

std::vector<SimStatusFault> SimStatusFaults::take(std::uint16_t opcode) {
  std::vector<SimStatusFault> hits;
  for (Active& active : faults_) {
    // Calls with another opcode must not reach hit(), which would use up the fault's count.
    if (active.fault.opcode != kSimAnyOpcode && active.fault.opcode != opcode) continue;
    if (active.counter.hit()) hits.push_back(active.fault);
  }
  return hits;
}

}  // namespace orva
