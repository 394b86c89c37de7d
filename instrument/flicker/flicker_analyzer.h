#pragma once
// Analysis of one captured flicker waveform: low-pass filtering, then minimum, maximum,
// mean, percent flicker and flicker index of the first N samples.
#include <cstdint>
#include <memory>
#include <vector>

#include "instrument/flicker/fir_filter.h"

namespace orva {

struct FlickerAnalyzer {
  std::uint32_t sampleCount = 0;   // N, the samples analysed
  std::uint32_t sampleRate = 0;    // Hz
  // Samples captured and filtered: N plus room for the filter's start-up on both sides.
  std::uint32_t captureCount = 0;
  std::vector<std::uint16_t> rawBuffer;  // captureCount counts from the meter
  // captureCount samples in volts; after a filtered run its first N entries hold the
  // filtered waveform.
  std::vector<float> sampleBuffer;
  std::vector<float> workBuffer;  // captureCount samples, the filter's output
  bool filtered = false;          // whether the last run filtered
  FirFilterPtr filter;
  float minimum = 0;
  float maximum = 0;
  float mean = 0;
  float percentFlicker = 0;  // (maximum - minimum) / (maximum + minimum), a fraction
  float flickerIndex = 0;    // area above the mean over the total area
};

using FlickerAnalyzerPtr = std::unique_ptr<FlickerAnalyzer>;

// The capture count for N samples and a filter of taps: c = N + 2 x taps, rounded up to the
// next multiple of 2048 above c when c is at least 2048, else of 1024 above c (a multiple
// still grows by one step). Without rounding it is c. 0 when it does not fit in 32 bits or
// taps is negative.
std::uint32_t FlickerCaptureCount(std::uint32_t sampleCount, int taps, bool roundUp);

// An analyser with its designed filter and zero-filled buffers. Null when the sample rate is
// 0, taps is negative, the cut-off is not finite, the capture count does not fit in 32
// bits or memory runs short.
FlickerAnalyzerPtr FlickerAnalyzerCreate(std::uint32_t sampleCount, std::uint32_t sampleRate,
                                         int taps, double cutoff, bool roundCaptureCount = true);

// Frees the analyser with its filter and buffers and leaves its owner empty; nothing for an
// empty owner.
void FlickerAnalyzerFree(FlickerAnalyzerPtr& analyzer);

// Analyses the sample buffer: with filter set, the capture count of samples is filtered and
// the first N entries of the sample buffer become the filter output past its start-up
// (entries taps to taps + N - 1); then the statistics over N samples.
void FlickerAnalyzerRun(FlickerAnalyzer& analyzer, bool filter);

// Minimum, maximum, mean, percent flicker and flicker index over the first n samples of
// the sample buffer (at most the buffer). The sums run in 32-bit floats, so the mean of
// thousands of samples is good to a few parts in 10000. No samples give mean 0, percent
// flicker 0 and flicker index 0 (the minimum and maximum keep their starting values 9999
// and -9999).
void FlickerAnalyzerStats(FlickerAnalyzer& analyzer, std::uint32_t n);

}  // namespace orva
