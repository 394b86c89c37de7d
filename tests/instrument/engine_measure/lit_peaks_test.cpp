// The lit peaks of a measurement's frames: one frame of several that fills a pixel shows there
// at full scale, though the average the engine works on stays below it. Every way the engine
// takes its frames.
#include <gtest/gtest.h>

#include "instrument/engine/engine_frames.h"
#include "tests/instrument/engine_measure/fake_meter.h"

namespace orva {
namespace {

constexpr int kSpikePixel = 100;
constexpr std::uint16_t kLevel = 1000;
constexpr std::uint16_t kFull = 65535;

// Frames of kLevel everywhere, but the second frame is full at the spike pixel.
void fillFrame(std::span<std::uint16_t> frame, std::uint32_t index) {
  std::fill(frame.begin(), frame.end(), kLevel);
  if (index == 1) frame[kSpikePixel] = kFull;
}

// A meter whose captures of several frames keep each frame, as the meter's callbacks do.
struct SpikedMeter {
  std::uint32_t singles = 0;

  int capture(MeasureEngine& engine, std::span<std::uint16_t> destination, std::uint32_t frames) {
    if (frames <= 1) {
      fillFrame(destination, singles++);
      return 0;
    }
    std::fill(destination.begin(), destination.end(), kLevel);
    for (std::uint32_t k = 0; k < std::min<std::uint32_t>(frames, kBurstFrames); ++k)
      fillFrame(engine.burstFrames[k], k);
    destination[kSpikePixel] = static_cast<std::uint16_t>((kFull + (frames - 1) * kLevel) / frames);
    return 0;
  }
};

struct PeakCase {
  const char* name;
  int engineClass;
  std::int32_t averaging;
  bool frameReady;
};

class LitPeaks : public ::testing::TestWithParam<PeakCase> {};

TEST_P(LitPeaks, ShowTheFullFrameThatTheAverageHides) {
  const PeakCase& c = GetParam();
  fixtures::FakeMeter meter;
  auto engine = fixtures::MakeFakeEngine(c.engineClass, meter);
  engine->integrationTime = engine->microsecond ? 1000 : 10;
  SpikedMeter spiked;
  engine->capture = [&](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t, std::uint32_t n) {
    return spiked.capture(e, destination, n);
  };
  engine->burst = [&](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t, std::uint32_t n,
                      std::uint32_t) { return spiked.capture(e, destination, n); };
  engine->litPeaks.fill(kFull);
  if (c.frameReady) fillFrame(engine->rawFrame, 1);

  ASSERT_EQ(MeasureEngineCaptureFrames(*engine, c.averaging, c.frameReady), 0);
  EXPECT_EQ(engine->litPeaks[kSpikePixel], kFull);
  EXPECT_EQ(engine->litPeaks[kSpikePixel + 1], kLevel) << "nothing of an earlier measurement stays";
  if (!c.frameReady) {
    EXPECT_LT(engine->rawFrame[kSpikePixel], 60535) << "the average hides the full frame";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Captures, LitPeaks,
    ::testing::Values(PeakCase{"MillisecondSinglesAveraged", 0, 3, false},
                      PeakCase{"MillisecondFrameOfTheAutoExposure", 0, 1, true},
                      PeakCase{"MicrosecondFramesByCapture", 5, 1, false},
                      PeakCase{"MicrosecondFramesByBurst", 4, 1, false}),
    [](const ::testing::TestParamInfo<PeakCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva
