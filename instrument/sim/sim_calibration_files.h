#pragma once
// Builds the "/SYS1/" calibration files of a meter from a sensor model, byte for byte as the
// meters write them. The files are consistent with the model: a frame of counts = dark +
// irradiance x integration time x responsivity, read at each pixel's CALWAV wavelength, comes
// back through the engine as the irradiance. The simulated meters serve these files; the
// engine's tests build theirs, and broken variants of them, from the same pieces.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/engine/measure_engine.h"

namespace orva {

using CalibrationFileBytes = std::vector<std::uint8_t>;
using CalibrationFiles = std::map<std::string, CalibrationFileBytes, std::less<>>;

struct CalibrationModel {
  int engineClass = 0;
  int pixelCount = 1024;
  std::array<float, 6> wavelengthPolynomial{};
  // Counts per unit of irradiance per nanometre and of integration time, per pixel.
  std::function<float(float wavelength)> responsivity;
  // Linearity factor by whole count; empty for 1.0 everywhere.
  std::vector<float> linearity;
  std::vector<ShiftPoint> shiftLines;
  float strayLightCoefficient = 0;
  float strayLightLimit = 500;
  // Order and entries (row by row) of the stray-light matrix of classes 4 and 5.
  std::uint32_t matrixOrder = 0;
  std::vector<float> strayMatrix;
  std::vector<BandGainRecord> bandGains;
  RatioSpectrum ratio;
  std::uint32_t ratioRecord = 0;
  std::vector<ShiftPoint> remap;  // at most 10 points
  std::uint32_t remapRecord = 0;
  // Gain factor of a pixel at a whole-degree temperature, 15 to 44 °C.
  std::function<float(int pixel, int temperature)> temperatureGain;
};

// A meter of the class with 1024 pixels over about 330 to 820 nm, neutral corrections (no
// shift, no stray light, an identity matrix of order 64 for classes 4 and 5, gain 1.0 band,
// flat ratio, no remap, all temperature gains 1.0) and a smooth responsivity.
CalibrationModel DefaultCalibrationModel(int engineClass);

// The wavelength of a pixel by the model's CALWAV polynomial, as the engine computes it.
float ModelPixelWavelength(const CalibrationModel& model, int pixel);

// The whole set for the model: every file the engine reads, for any class.
CalibrationFiles BuildCalibrationFiles(const CalibrationModel& model);

// One file each, in the meters' formats.
CalibrationFileBytes EncodeFloats(std::span<const float> values);
CalibrationFileBytes EncodeWavelengthShift(std::span<const ShiftPoint> lines);
CalibrationFileBytes EncodeStrayLight(std::span<const float> lines);
CalibrationFileBytes EncodeMatrixC(std::uint32_t order, std::span<const float> values);
CalibrationFileBytes EncodeBandGains(std::span<const BandGainRecord> records);
CalibrationFileBytes EncodeSpdRatio(const RatioSpectrum& ratio, std::uint32_t record);
CalibrationFileBytes EncodeSpdWls(std::span<const ShiftPoint> points, std::uint32_t record);

struct ChannelMatrixFileItem {
  std::uint32_t itemNumber = 0;
  std::string name;
  std::uint32_t length = 9;
  std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};
CalibrationFileBytes EncodeChannelMatrices(std::span<const ChannelMatrixFileItem> items,
                                           std::uint32_t currentChannel = 0);
// Items 0 to count - 1, each named "CH<i>" with a matrix of diagonal i + 1.
std::vector<ChannelMatrixFileItem> ChannelMatrixItems(int count);

// 30 rows of "%.6f<TAB>" numbers: 69480 bytes with CR LF row ends, 69450 with LF only.
CalibrationFileBytes EncodeTemperatureGain(const std::function<float(int pixel, int temperature)>& gain,
                                           bool crlf = true);

}  // namespace orva
