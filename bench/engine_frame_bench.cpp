// Processing one captured 1024-pixel frame into the output spectrum: dark subtraction, stray
// light, linearity, band gain, calibration, wavelength shift, resampling, remap, ratio and (for
// the microsecond meters) edge fill and smoothing. The capture itself is not timed.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "instrument/engine/measure_engine.h"
#include "instrument/engine/output_spectrum.h"
#include "instrument/engine/pixel_correction.h"
#include "instrument/engine/stray_light_matrix.h"

namespace {

using namespace orva;

// Storage for one run's output. Both benchmarks call import() once for the correction and again
// for the output step, so the corrected frame passes between the two steps through these arrays
// and the object must outlive both calls.
struct Result {
  std::int32_t importCount = 0;
  std::array<float, 4300> importWavelengths{};
  std::array<float, 4300> importValues{};
  std::int32_t count = 0;
  float start = 0, end = 0, scale = 0;
  std::array<float, 1001> values{};
  float span = 0, step = 0, peakWavelength = 0, peakValue = 0;

  ImportTableRef import() { return {importCount, importWavelengths, importValues}; }
  MainSpectrumRef main() { return {count, start, end, scale, values, span, step, peakWavelength, peakValue}; }
};

// A calibrated 1024-pixel meter over about 330 to 820 nm, with a full dark table, a shift table
// of 20 points, a remap table of 10, a ratio spectrum and, for the microsecond classes, a
// stray-light matrix of the given order.
std::unique_ptr<MeasureEngine> calibratedEngine(int engineClass, std::uint32_t matrixOrder) {
  auto engine = std::make_unique<MeasureEngine>();
  engine->engineClass = engineClass;
  engine->pixelCount = 1024;
  engine->lastPixel = 1023;
  engine->startWavelength = 380;
  engine->endWavelength = 780;
  engine->integrationTime = 75;
  for (int i = 0; i < 1024; ++i) {
    const float p = static_cast<float>(i);
    // Runs from 330 nm at pixel 0 to about 820.6 nm at pixel 1023. The slope falls from 0.5 to
    // about 0.46 nm per pixel but stays positive, so the wavelengths keep ascending.
    engine->wavelengths[i] = 330.0f + 0.5f * p - 2.0e-5f * p * p;
    engine->calibrationFactors[i] = 0.5f + 0.001f * p;
  }
  for (int k = 0; k < kLinearityEntries; ++k) engine->linearity[k] = 1.0f + 1e-7f * static_cast<float>(k);
  const std::uint32_t times[] = {6, 10, 20, 50, 100, 500, 1000};
  engine->darkTableB.count = 7;
  // The engine's integration time of 75 is not in the table: it falls between the entries for 50
  // and 100, whose frames hold 530 and 540.
  for (int k = 0; k < 7; ++k) {
    engine->darkTableB.integrationTimes[k] = times[k];
    engine->darkTableB.frames[k].fill(static_cast<std::uint16_t>(500 + k * 10));
  }
  engine->shiftTable.count = 20;
  for (int k = 0; k < 20; ++k)
    engine->shiftTable.points[k] = {330.0f + 26.0f * static_cast<float>(k),
                                    0.1f * std::sin(static_cast<float>(k))};
  engine->remapTable.count = 10;
  for (int k = 0; k < 10; ++k) engine->remapTable.points[k] = {380.0f + 44.0f * static_cast<float>(k), 0.2f};
  engine->ratioSpectrum = RatioSpectrumFlat();
  engine->strayLightCoefficient = 0.001f;
  engine->strayLightLimit = 500.0f;
  engine->bandGains.records[0] = {400.0f, 500.0f, 0, 1.05f};
  // Order 0 leaves the matrix empty and applyMatrix untouched. Otherwise the matrix is row by row,
  // 1.01 on the diagonal and -0.0005 elsewhere, so a row of order 256 sums to 1.01 - 255 * 0.0005
  // = 0.8825. The fixed matrix is built last, once the coefficients it is made from are in place.
  if (matrixOrder > 0) {
    engine->applyMatrix = true;
    engine->matrixOrder = matrixOrder;
    engine->strayMatrix.assign(std::size_t{matrixOrder} * matrixOrder, -0.0005f);
    for (std::uint32_t i = 0; i < matrixOrder; ++i) engine->strayMatrix[i * matrixOrder + i] = 1.01f;
    MeasureEngineBuildFixedMatrix(*engine);
  }
  return engine;
}

std::array<std::uint16_t, kEnginePixels> capturedFrame() {
  std::array<std::uint16_t, kEnginePixels> frame{};
  for (int i = 0; i < kEnginePixels; ++i) {
    const float x = (static_cast<float>(i) - 400.0f) / 220.0f;
    // A bell curve on a floor of 520, cut to whole counts. It peaks at pixel 400 with 30520, well
    // inside 16 bits, and sinks to 529 at pixel 1023, about the level of the dark frames.
    frame[i] = static_cast<std::uint16_t>(520.0f + 30000.0f * std::exp(-x * x));
  }
  return frame;
}

void BM_MillisecondFrame(benchmark::State& state) {
  auto engine = calibratedEngine(0, 0);
  const auto frame = capturedFrame();
  auto result = std::make_unique<Result>();
  for (auto _ : state) {
    // Restored on every pass, so each correction starts from the same counts whatever the previous
    // one did to rawFrame. The copy is part of the measured time.
    engine->rawFrame = frame;
    MeasureEngineCorrectFrame(*engine, result->import());
    MeasureEngineOutputSpectrum(*engine, result->import(), result->main());
    benchmark::DoNotOptimize(result->values.data());
  }
}
BENCHMARK(BM_MillisecondFrame)->Unit(benchmark::kMicrosecond);

void BM_MicrosecondFrame(benchmark::State& state) {
  // The argument is the matrix order. Order 0 gives the cost of this path without a matrix,
  // against which the others can be read; the coefficients grow with the square, from 65,536 at
  // order 256 to 1,048,576 at 1024.
  auto engine = calibratedEngine(4, static_cast<std::uint32_t>(state.range(0)));
  const auto frame = capturedFrame();
  auto result = std::make_unique<Result>();
  for (auto _ : state) {
    engine->rawFrame = frame;
    MeasureEngineCorrectFrameMicro(*engine, result->import());
    MeasureEngineOutputSpectrum(*engine, result->import(), result->main());
    benchmark::DoNotOptimize(result->values.data());
  }
}
BENCHMARK(BM_MicrosecondFrame)
    ->ArgName("matrixOrder")
    ->Arg(0)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
