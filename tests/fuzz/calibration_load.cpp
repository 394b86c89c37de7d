// The whole calibration load from a file source in memory, then a frame through the correction
// chain and the output steps with whatever tables the load left.
#include "instrument/engine/calibration_load.h"

#include <algorithm>

#include "instrument/engine/output_spectrum.h"
#include "instrument/engine/pixel_correction.h"
#include "instrument/engine/temperature_gain.h"
#include "tests/fuzz/calibration_input.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/instrument/engine/calibration_fixture.h"
#include "tests/instrument/engine/result_buffers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  fuzz::CalibrationInput input = fuzz::ReadCalibrationInput(std::span(data, size));
  auto engine = fixtures::MakeEngine(input.engineClass);
  fixtures::MemoryFileSource source(std::move(input.files));
  MeasureEngineLoadCalibration(*engine, source, false);

  constexpr std::uint32_t kIntegrationTime = 20;
  engine->applyTemperatureGain = true;
  engine->darkTableB.count = 1;
  engine->darkTableB.integrationTimes[0] = kIntegrationTime;
  engine->darkTableB.frames[0].fill(500);
  engine->integrationTime = kIntegrationTime;
  for (std::size_t i = 0; i < engine->rawFrame.size(); ++i)
    engine->rawFrame[i] = static_cast<std::uint16_t>(std::min<std::size_t>(500 + i * 40, 65535));
  MeasureEngineTemperatureGain(*engine, 25.5f);
  fixtures::ResultBuffers result;
  if (engine->microsecond)
    MeasureEngineCorrectFrameMicro(*engine, result.import());
  else
    MeasureEngineCorrectFrame(*engine, result.import());
  MeasureEngineOutputSpectrum(*engine, result.import(), result.main());
  return 0;
}
