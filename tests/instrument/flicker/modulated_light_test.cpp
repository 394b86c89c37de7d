// Light modulated at twice the 50 Hz mains frequency, sampled the way a meter's flicker
// channel delivers it (16-bit counts on a 5 V scale, with a little noise), must be measured
// back with the percent flicker of its modulation depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "instrument/flicker/flicker_analyzer.h"

namespace {

constexpr double kVoltsPerCount = 5.0 / 65536.0;

struct Modulation {
  double level;      // volts
  double depth;      // a fraction: the percent flicker the light really has
  double frequency;  // Hz
  double phase;      // radians
};

// The capture of one channel: the light quantised to counts with noise of a few counts,
// clipped to the converter's range, and turned into volts.
void Capture(orva::FlickerAnalyzer& analyzer, const Modulation& light, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 3.0);
  for (std::uint32_t i = 0; i < analyzer.captureCount; ++i) {
    const double t = static_cast<double>(i) / analyzer.sampleRate;
    const double volts =
        light.level * (1 + light.depth * std::sin(2 * std::numbers::pi * light.frequency * t +
                                                  light.phase));
    const double counts = std::clamp(std::round(volts / kVoltsPerCount + noise(random)), 0.0,
                                     65535.0);
    analyzer.rawBuffer[i] = static_cast<std::uint16_t>(counts);
    analyzer.sampleBuffer[i] = static_cast<float>(analyzer.rawBuffer[i] * kVoltsPerCount);
  }
}

struct AnalyserSettings {
  const char* name;
  std::uint32_t sampleCount;
  std::uint32_t sampleRate;
  int taps;
  double cutoff;
};

TEST(ModulatedLight, PercentFlickerIsTheModulationDepth) {
  const std::vector<AnalyserSettings> setups = {
      {"driver analyser", 8192, 81920, 51, 10000},
      {"view filter at 81920 Hz", 8192, 81920, 100, 1000},
      {"view filter at 20480 Hz", 4096, 20480, 100, 1000},
      {"view filter at 10240 Hz", 2048, 10240, 100, 1000},
  };
  unsigned seed = 1;
  for (const AnalyserSettings& setup : setups) {
    for (double depth : {0.0, 0.02, 0.1, 0.35, 0.7, 1.0}) {
      for (double phase : {0.0, 1.0, 2.5}) {
        SCOPED_TRACE(testing::Message() << setup.name << ", depth " << depth << ", phase "
                                        << phase);
        orva::FlickerAnalyzerPtr analyzer = orva::FlickerAnalyzerCreate(
            setup.sampleCount, setup.sampleRate, setup.taps, setup.cutoff);
        ASSERT_NE(analyzer, nullptr);
        Capture(*analyzer, {1.8, depth, 100.0, phase}, seed++);
        orva::FlickerAnalyzerRun(*analyzer, true);
        EXPECT_NEAR(analyzer->percentFlicker, depth, 0.01);
        // A sinusoid's flicker index is its depth over pi (IES RP-16 definition).
        EXPECT_NEAR(analyzer->flickerIndex, depth / std::numbers::pi, 0.01);
      }
    }
  }
}

}  // namespace
