#pragma once
// What the simulated meter sees and measures: the light it is put under, its sensor
// with the stored dark level, its shutter, its flicker channels and its sensor head. Carries
// out the captures, the dark calibration and the shutter, and answers the spectrum, computed
// values and raw counts of the last capture. Once a light is set, flicker samples and burst
// frames follow it too.
//
// Captures: the basic one (integration time, auto-exposure) and the extended one, which
// with its shutter flag on a meter that has a shutter takes a fresh dark frame behind the
// closed shutter instead of subtracting the stored dark level. The dark calibration stores
// what the sensor sees as the new dark level: behind a closed shutter the real dark, with the
// shutter open whatever light falls on it as well.
#include <cstdint>
#include <optional>
#include <vector>

#include "instrument/sim/sim_capture.h"
#include "instrument/sim/sim_flicker.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_sensor.h"
#include "instrument/sim/sim_signal.h"

namespace orva {

struct SimCommand;
struct SimReply;

class SimOptics final : public SimSignal {
 public:
  explicit SimOptics(std::uint32_t pixels);

  void setLight(SimLightSource light);
  void setSensor(const SimSensorConfig& config);
  void setFlicker(const SimFlickerConfig& config) { flicker_ = config; }
  void setPatternMode(bool on) { pattern_ = on; }
  void setSensorHeadAttached(bool attached) { headAttached_ = attached; }
  // A cap or a hand over the sensor: no light reaches it until it is taken away, power-ups
  // and shutter moves included.
  void setCovered(bool covered) { covered_ = covered; }

  const SimSensor& sensor() const { return sensor_; }
  bool lit() const { return lit_; }
  bool shutterClosed() const { return shutterClosed_; }
  bool covered() const { return covered_; }
  // Integration time of the last capture; 0 before the first.
  std::uint32_t lastIntegrationTime() const { return last_ ? last_->integrationTime : 0; }

  // Back to power-up: shutter open, no capture, the factory dark level.
  void powerUp();
  // Carries out a command whose working lies here into reply and returns true; false for the
  // others, which the firmware answers.
  bool handle(std::uint16_t opcode, const SimCommand& command, SimReply& reply);

  std::uint16_t flickerCount(std::uint32_t channel, std::uint32_t sampleRate,
                             std::uint32_t index) const override;
  std::uint16_t pixelCount(std::uint32_t integrationTime, std::uint32_t frame,
                           std::uint32_t pixel) const override;

 private:
  // False when the meter refuses the parameters.
  bool capture(std::uint32_t integrationTime, bool autoExposure, bool shutterDark);
  void darkCalibrate();
  bool inDark() const { return shutterClosed_ || covered_; }
  // What reaches the sensor now: the light's level, 0 behind the closed shutter or the cover.
  double exposure() const { return inDark() ? 0.0 : level_; }

  SimSensor sensor_;
  SimLightSource light_;
  SimFlickerConfig flicker_;
  bool lit_ = false;
  bool pattern_ = false;
  bool headAttached_ = true;
  bool shutterClosed_ = false;
  bool covered_ = false;
  double lux_ = 0;
  double level_ = 1;
  std::vector<double> storedDark_;
  std::optional<SimCapture> last_;
  // Captures taken since power-up, which step the light through its capture levels.
  std::size_t captures_ = 0;
  // Names every capture, sampling and burst, for its noise and its place in time.
  std::uint64_t ordinal_ = 0;
  // The noiseless signal of the frames of the sampling or burst being read.
  struct FrameSignal {
    std::uint32_t integrationTime;
    double level;
    std::uint64_t ordinal;
    std::vector<double> counts;
  };
  mutable std::optional<FrameSignal> signal_;
};

}  // namespace orva
