#pragma once
// An engine whose callbacks answer from memory instead of a meter: every frame is a dark level
// plus a per-pixel light rate times the integration time, and every call is noted.
#include <cstdint>
#include <memory>
#include <vector>

#include "instrument/engine/measure_engine.h"

namespace orva::fixtures {

struct FakeCall {
  enum class Kind { Capture, Burst, Shutter, SensorValue, Prepare };
  Kind kind;
  std::uint32_t integrationTime = 0;
  std::uint32_t frames = 0;
  std::uint32_t frameRate = 0;
  std::uint32_t value = 0;
};

struct FakeMeter {
  static constexpr std::uint16_t kDark = 500;

  // Counts per unit of integration time at each pixel.
  std::vector<double> rate = std::vector<double>(1024, 0.0);
  bool refuseBurst = false;
  // Captures (capture or burst callbacks) that succeed before every later one fails; -1: none fails.
  int capturesBeforeFailure = -1;
  std::vector<FakeCall> calls;

  // Calls of one kind, in order.
  std::vector<FakeCall> of(FakeCall::Kind kind) const;
};

// A heap engine of the class with 1024 pixels over 330 to 841.5 nm at 0.5 nm, neutral
// linearity and calibration factors, bound to its class's limits and to `meter`.
std::unique_ptr<MeasureEngine> MakeFakeEngine(int engineClass, FakeMeter& meter, bool shutter = false);

}  // namespace orva::fixtures
