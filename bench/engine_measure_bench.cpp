// One whole engine measurement of a 1024-pixel microsecond meter into a result record, at a
// given integration time with the frames already captured: the frame plan, the dark lookup,
// the correction chain with a stray-light matrix of order 256 and the output spectrum. The
// capture callback hands over a stored frame, so no integration time is spent.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "instrument/colour/colour_result.h"
#include "instrument/engine/engine_dark.h"
#include "instrument/engine/engine_measure.h"
#include "instrument/engine/spectrum_correction_files.h"
#include "instrument/engine/stray_light_matrix.h"

namespace {

using namespace orva;

constexpr std::uint32_t kMatrixOrder = 256;

std::array<std::uint16_t, kEnginePixels> storedFrame() {
  std::array<std::uint16_t, kEnginePixels> frame{};
  for (int i = 0; i < kEnginePixels; ++i) {
    const float x = (static_cast<float>(i) - 400.0f) / 220.0f;
    frame[i] = static_cast<std::uint16_t>(1000.0f + 30000.0f * std::exp(-x * x));
  }
  return frame;
}

std::unique_ptr<MeasureEngine> calibratedEngine(const std::array<std::uint16_t, kEnginePixels>& frame) {
  auto engine = std::make_unique<MeasureEngine>();
  engine->engineClass = 4;
  engine->microsecond = true;
  engine->pixelCount = 1024;
  engine->lastPixel = 1023;
  engine->startWavelength = 350;
  engine->endWavelength = 780;
  MeasureEngineBindDevice(*engine);
  engine->mainsFrequency = 60;
  for (int i = 0; i < kEnginePixels; ++i) {
    engine->wavelengths[i] = 330.0f + 0.5f * static_cast<float>(i);
    engine->calibrationFactors[i] = 0.5f + 0.001f * static_cast<float>(i);
  }
  engine->linearity.fill(1.0f);
  engine->shiftTable.count = 2;
  engine->shiftTable.points[0] = {330.0f, 0.1f};
  engine->shiftTable.points[1] = {841.5f, 0.1f};
  engine->ratioSpectrum = RatioSpectrumFlat();
  engine->matrixOrder = kMatrixOrder;
  engine->strayMatrix.assign(std::size_t{kMatrixOrder} * kMatrixOrder, -0.0005f);
  for (std::uint32_t i = 0; i < kMatrixOrder; ++i) engine->strayMatrix[i * kMatrixOrder + i] = 1.01f;
  MeasureEngineBuildFixedMatrix(*engine);
  engine->capture = [&frame](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t t,
                             std::uint32_t) {
    e.integrationTime = t;
    std::copy(frame.begin(), frame.end(), destination.begin());
    return 0;
  };
  engine->darkTableB = MeasureEngineDarkTablePlan(*engine, false);
  for (std::uint32_t k = 0; k < engine->darkTableB.count; ++k)
    engine->darkTableB.frames[k].fill(static_cast<std::uint16_t>(990 + k));
  engine->darkReady = true;
  return engine;
}

void BM_EngineMeasure(benchmark::State& state) {
  const auto frame = storedFrame();
  auto engine = calibratedEngine(frame);
  auto result = ColourResultCreate();
  const auto integrationTime = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    MeasureEngineMeasure(*engine, *result, false, integrationTime, 0, 1);
    benchmark::DoNotOptimize(result->mainSpectrum->values);
  }
}
BENCHMARK(BM_EngineMeasure)->ArgName("us")->Arg(20000)->Arg(33333)->Unit(benchmark::kMicrosecond);

}  // namespace
