/*
 * Sizes, builds and runs the analysis of one captured waveform. Creation works out how many
 * samples to capture so that N filtered ones remain past the start-up, then designs the filter and
 * allocates the buffers. A filtered run goes from the sample buffer through the work buffer and
 * back to the front of the sample buffer, where the statistics are taken. It overwrites captured
 * samples, so the buffer must be filled again before the next filtered run.
 */
#include "instrument/flicker/flicker_analyzer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>

namespace orva {

std::uint32_t FlickerCaptureCount(std::uint32_t sampleCount, int taps, bool roundUp) {
  if (taps < 0) {
    return 0;
  }
  // Summed in 64 bits, so the largest sample count and tap count cannot wrap before the range
  // check below.
  std::uint64_t count = std::uint64_t{sampleCount} + 2 * std::uint64_t(taps);
  if (roundUp) {
    const std::uint64_t step = count >= 2048 ? 2048 : 1024;
    // 1000 samples and 100 taps make 1200, which becomes 2048; exactly 2048 becomes 4096.
    count = (count / step + 1) * step;
  }
  if (count > std::numeric_limits<std::uint32_t>::max()) {
    return 0;
  }
  return static_cast<std::uint32_t>(count);
}

FlickerAnalyzerPtr FlickerAnalyzerCreate(std::uint32_t sampleCount, std::uint32_t sampleRate,
                                         int taps, double cutoff, bool roundCaptureCount) {
  // A count of 0 stands for a refusal and is tested together with the sample rate.
  const std::uint32_t captureCount = FlickerCaptureCount(sampleCount, taps, roundCaptureCount);
  if (sampleRate == 0 || captureCount == 0) {
    return nullptr;
  }
  FirFilterPtr filter = FirFilterCreate(taps);
  if (!filter) {
    return nullptr;
  }
  // The design reads both values, so they must be set before it is called.
  filter->sampleRate = sampleRate;
  filter->cutoff = cutoff;
  if (!FirFilterDesign(*filter)) {
    return nullptr;
  }
  try {
    auto analyzer = std::make_unique<FlickerAnalyzer>();
    analyzer->sampleCount = sampleCount;
    analyzer->sampleRate = sampleRate;
    analyzer->captureCount = captureCount;
    analyzer->rawBuffer.assign(captureCount, 0);
    analyzer->sampleBuffer.assign(captureCount, 0.0f);
    analyzer->workBuffer.assign(captureCount, 0.0f);
    analyzer->filter = std::move(filter);
    return analyzer;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void FlickerAnalyzerFree(FlickerAnalyzerPtr& analyzer) { analyzer.reset(); }

void FlickerAnalyzerRun(FlickerAnalyzer& analyzer, bool filter) {
  analyzer.filtered = filter;
  if (filter && analyzer.filter) {
    std::vector<float>& samples = analyzer.sampleBuffer;
    std::vector<float>& work = analyzer.workBuffer;
    const std::size_t captured = std::min<std::size_t>(analyzer.captureCount, samples.size());
    FirFilterApply(*analyzer.filter, std::span<const float>(samples.data(), captured), work);
    // Skip the filter's start-up: output taps onwards has seen a full window of samples.
    const std::size_t skip = static_cast<std::size_t>(std::max(analyzer.filter->taps, 0));
    const std::size_t available = std::min(captured, work.size());
    // With N = 1000, 100 taps and 2048 captured, outputs 100 to 1099 become samples 0 to 999. A
    // capture no longer than the start-up copies nothing, and the subtraction cannot go below
    // zero.
    const std::size_t copied =
        skip < available ? std::min<std::size_t>(analyzer.sampleCount, available - skip) : 0;
    std::copy_n(work.begin() + static_cast<std::ptrdiff_t>(skip), copied, samples.begin());
  }
  FlickerAnalyzerStats(analyzer, analyzer.sampleCount);
}

void FlickerAnalyzerStats(FlickerAnalyzer& analyzer, std::uint32_t n) {
  const std::size_t count = std::min<std::size_t>(n, analyzer.sampleBuffer.size());
  const float* samples = analyzer.sampleBuffer.data();
  float minimum = 9999.0f;
  float maximum = -9999.0f;
  float sum = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    minimum = std::min(minimum, samples[i]);
    maximum = std::max(maximum, samples[i]);
    sum += samples[i];
  }
  // The mean has to be known before the area above it can be summed, hence the second pass.
  const float mean = count > 0 ? sum / static_cast<float>(count) : 0.0f;
  float areaAbove = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    if (samples[i] > mean) {
      areaAbove += samples[i] - mean;
    }
  }
  // The total area is the same sum the mean came from.
  analyzer.minimum = minimum;
  analyzer.maximum = maximum;
  analyzer.mean = mean;
  // Samples 1 and 3 have sum 4, mean 2 and area 1 above the mean, so the index is 0.25 and the
  // percent flicker 2 / 4 = 0.5.
  analyzer.flickerIndex = sum != 0.0f ? areaAbove / sum : 0.0f;
  // Without samples the starting values 9999 and -9999 add up to 0, so this test covers the empty
  // case too.
  analyzer.percentFlicker =
      maximum + minimum != 0.0f ? (maximum - minimum) / (maximum + minimum) : 0.0f;
}

}  // namespace orva
