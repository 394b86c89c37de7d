/*
 * Builds an engine whose callbacks compute frames from the FakeMeter's dark level and light rates
 * and note their calls in its log. A test sets the rates or failure switches, runs an engine
 * function, then filters the log by kind. The callbacks hold a reference to the meter, so it must
 * outlive the engine and changes to it take effect at the next call.
 */
#include "tests/instrument/engine_measure/fake_meter.h"

#include <algorithm>
#include <cmath>

namespace orva::fixtures {
namespace {

// A rate of 8 at time 500 gives 500 + 4000 = 4500. The limit to 65535 comes before the cast, since
// converting a larger double to 16 bits is undefined.
std::uint16_t countAt(const FakeMeter& meter, int pixel, std::uint32_t t) {
  const double counts = FakeMeter::kDark + meter.rate[pixel] * t;
  return static_cast<std::uint16_t>(std::min(std::floor(counts), 65535.0));
}

// One more capture, unless the meter fails from here on.
bool captureAllowed(FakeMeter& meter) {
  if (meter.capturesBeforeFailure == 0) return false;
  // With 3, three captures succeed and the counter then stays at 0, failing the rest; a negative
  // value is never counted down.
  if (meter.capturesBeforeFailure > 0) --meter.capturesBeforeFailure;
  return true;
}

void fill(const FakeMeter& meter, std::span<std::uint16_t> destination, std::uint32_t t) {
  for (std::size_t i = 0; i < destination.size() && i < meter.rate.size(); ++i)
    destination[i] = countAt(meter, static_cast<int>(i), t);
}

// Frames of a steady light are all alike: each burst frame and the destination get the same.
void fillFrames(const FakeMeter& meter, MeasureEngine& engine, std::span<std::uint16_t> destination,
                std::uint32_t t, std::uint32_t n) {
  fill(meter, destination, t);
  // A single frame leaves the burst frames as they were, and frames beyond kBurstFrames are not
  // stored.
  if (n > 1)
    for (std::uint32_t k = 0; k < std::min<std::uint32_t>(n, kBurstFrames); ++k)
      fill(meter, engine.burstFrames[k], t);
}

}  // namespace

std::vector<FakeCall> FakeMeter::of(FakeCall::Kind kind) const {
  std::vector<FakeCall> found;
  for (const FakeCall& call : calls)
    if (call.kind == kind) found.push_back(call);
  return found;
}

std::unique_ptr<MeasureEngine> MakeFakeEngine(int engineClass, FakeMeter& meter, bool shutter) {
  auto engine = std::make_unique<MeasureEngine>();
  engine->engineClass = engineClass;
  engine->microsecond = engineClass == 4 || engineClass == 5;
  engine->hasShutter = shutter;
  engine->pixelCount = 1024;
  engine->lastPixel = 1023;
  engine->startWavelength = 380;
  engine->endWavelength = 780;
  // Puts 380 nm at pixel 100 and 780 nm at pixel 900, inside the pixel range.
  for (int i = 0; i < 1024; ++i) engine->wavelengths[i] = 330.0f + 0.5f * static_cast<float>(i);
  engine->linearity.fill(1.0f);
  engine->calibrationFactors.fill(1.0f);
  MeasureEngineBindDevice(*engine);
  engine->mainsFrequency = 60;

  using Kind = FakeCall::Kind;
  engine->capture = [&meter](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t t,
                             std::uint32_t n) {
    // Noted before the failure check, so a failed capture appears in the log too.
    meter.calls.push_back({Kind::Capture, t, n});
    e.integrationTime = t;
    if (!captureAllowed(meter)) return -1;
    fillFrames(meter, e, destination, t, n);
    return 0;
  };
  engine->burst = [&meter](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t t,
                           std::uint32_t n, std::uint32_t frameRate) {
    meter.calls.push_back({Kind::Burst, t, n, frameRate});
    // A refused burst ends the condition early and does not use up one of the captures left before
    // failure.
    if (meter.refuseBurst || !captureAllowed(meter)) return -1;
    fillFrames(meter, e, destination, t, n);
    return 0;
  };
  engine->device = [&meter](MeasureEngine&, EngineDeviceRequest request, std::uint32_t& value) {
    const Kind kind = request == EngineDeviceRequest::Shutter ? Kind::Shutter : Kind::SensorValue;
    // The value is logged as the engine passed it and not changed, so a sensor request leaves the
    // caller's number standing.
    meter.calls.push_back({kind, 0, 0, 0, value});
    return 0;
  };
  engine->prepare = [&meter](MeasureEngine&) { meter.calls.push_back({Kind::Prepare}); };
  return engine;
}

}  // namespace orva::fixtures
