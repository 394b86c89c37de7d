#pragma once
// What lies between the light and a simulated meter's counts, as its calibration files describe
// it: each pixel truly sees its CALWAV wavelength moved by the wavelength shift and then by the
// output remap, its response carries the ratio spectrum's error and the band gain's inverse
// (where the engine applies the gain: frames whose peak is above five times their red mean) and
// is not quite linear, light scatters onto other pixels (towards the short wavelengths on the
// millisecond meters, through the stray-light matrix's inverse on the microsecond meters), and
// the first 256 pixels gain with the sensor's temperature. A meter built on this path gives
// counts that the files correct back into the light.
#include <cstdint>
#include <vector>

#include "instrument/sim/sim_calibration_files.h"

namespace orva {

class SimSensorPath {
 public:
  explicit SimSensorPath(CalibrationModel model);

  const CalibrationModel& model() const { return model_; }
  int pixels() const { return model_.pixelCount; }
  // The CALWAV wavelength of a pixel, and the wavelength it truly sees.
  double nominalWavelength(int pixel) const;
  double trueWavelength(int pixel) const;
  // Counts per unit of irradiance per nanometre and of integration time at a pixel, before the
  // non-linearity and the stray light.
  double rate(int pixel) const;
  // The counts above dark that the sensor reads at a temperature (°C) for the linear counts of
  // every pixel (rate x irradiance x time); the same length.
  std::vector<double> observed(const std::vector<double>& linear, double temperature) const;

 private:
  double ratioAt(double wavelength) const;
  double unlinearised(double linear) const;
  // The counts above dark, before the temperature gain, for linear counts already divided by the
  // band gain where it applies.
  std::vector<double> beforeTemperature(const std::vector<double>& linear) const;
  // Whether the engine applies the band gain to a frame of these counts.
  bool bandApplies(const std::vector<double>& counts) const;
  void addStrayLight(std::vector<double>& counts) const;
  void scatterThroughMatrix(std::vector<double>& counts) const;
  double temperatureGain(int pixel, double temperature) const;

  CalibrationModel model_;
  std::vector<double> wavelengths_;
  std::vector<double> trueWavelengths_;
  // The inverse of the stray-light matrix, row by row, with its order; empty for none.
  std::vector<double> scatter_;
  int order_ = 0;
};

}  // namespace orva
