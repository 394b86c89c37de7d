#pragma once
// What the simulated meter's sensors see. A steady light stands here for now; a model of a
// light source can take its place.
#include <cstdint>

namespace orva {

class SimSignal {
 public:
  virtual ~SimSignal() = default;
  // The count of flicker channel (0 to 3) for sample `index` taken at sampleRate Hz.
  virtual std::uint16_t flickerCount(std::uint32_t channel, std::uint32_t sampleRate,
                                     std::uint32_t index) const = 0;
  // The count of a sensor pixel in frame `frame` integrated for integrationTime.
  virtual std::uint16_t pixelCount(std::uint32_t integrationTime, std::uint32_t frame,
                                   std::uint32_t pixel) const = 0;
};

// The same level on every sample and every pixel.
class SimSteadyLight final : public SimSignal {
 public:
  // One volt on a flicker channel (5 V full scale over 16 bits) and a mid-scale pixel.
  static constexpr std::uint16_t kFlickerLevel = 13107;
  static constexpr std::uint16_t kPixelLevel = 20000;

  std::uint16_t flickerCount(std::uint32_t, std::uint32_t, std::uint32_t) const override {
    return kFlickerLevel;
  }
  std::uint16_t pixelCount(std::uint32_t, std::uint32_t, std::uint32_t) const override { return kPixelLevel; }
};

}  // namespace orva
