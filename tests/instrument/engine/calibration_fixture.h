#pragma once
// Builds the "/SYS1/" calibration files of a meter from a sensor model, byte for byte as the
// meters write them, and the broken variants of them. The files are consistent with the model:
// a frame of counts = dark + irradiance x integration time x responsivity, read at each pixel's
// CALWAV wavelength, comes back through the engine as the irradiance. Free of the test
// framework, so the simulated meters can serve the same files.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/engine/calibration_file_source.h"
#include "instrument/engine/measure_engine.h"

namespace orva::fixtures {

using Bytes = std::vector<std::uint8_t>;
using CalibrationFiles = std::map<std::string, Bytes, std::less<>>;

struct CalibrationModel {
  int engineClass = 0;
  int pixelCount = 1024;
  std::array<float, 6> wavelengthPolynomial{};
  // Counts per unit of spectral irradiance and of integration time, per pixel.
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
Bytes EncodeFloats(std::span<const float> values);
Bytes EncodeWavelengthShift(std::span<const ShiftPoint> lines);
Bytes EncodeStrayLight(std::span<const float> lines);
Bytes EncodeMatrixC(std::uint32_t order, std::span<const float> values);
Bytes EncodeBandGains(std::span<const BandGainRecord> records);
Bytes EncodeSpdRatio(const RatioSpectrum& ratio, std::uint32_t record);
Bytes EncodeSpdWls(std::span<const ShiftPoint> points, std::uint32_t record);

struct ChannelMatrixFileItem {
  std::uint32_t itemNumber = 0;
  std::string name;
  std::uint32_t length = 9;
  std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};
Bytes EncodeChannelMatrices(std::span<const ChannelMatrixFileItem> items, std::uint32_t currentChannel = 0);
// Items 0 to count - 1, each named "CH<i>" with a matrix of diagonal i + 1.
std::vector<ChannelMatrixFileItem> ChannelMatrixItems(int count);

// 30 rows of "%.6f<TAB>" numbers: 69480 bytes with CR LF row ends, 69450 with LF only.
Bytes EncodeTemperatureGain(const std::function<float(int pixel, int temperature)>& gain, bool crlf = true);

// Header offsets of spdratio.txt and spdwls.txt.
inline constexpr std::size_t kVersionTag = 0;
inline constexpr std::size_t kVersionValue = 4;
inline constexpr std::size_t kRecordTag = 16;
inline constexpr std::size_t kRecordValue = 20;
inline constexpr std::size_t kItemsTag = 24;
inline constexpr std::size_t kItemsValue = 28;

// Broken variants.
void WriteU32(Bytes& bytes, std::size_t offset, std::uint32_t value);
void RemoveFile(CalibrationFiles& files, std::string_view path);
void ClearTag(CalibrationFiles& files, std::string_view path, std::size_t tagOffset);
void ShortenByOneByte(CalibrationFiles& files, std::string_view path);
void AppendByte(CalibrationFiles& files, std::string_view path);

// Answers from a set of files in memory and notes every path it was asked to read.
class MemoryFileSource : public CalibrationFileSource {
 public:
  explicit MemoryFileSource(CalibrationFiles files) : files_(std::move(files)) {}
  bool exists(std::string_view path) override;
  std::optional<Bytes> read(std::string_view path) override;

  CalibrationFiles& files() { return files_; }
  const std::set<std::string, std::less<>>& readPaths() const { return readPaths_; }

 private:
  CalibrationFiles files_;
  std::set<std::string, std::less<>> readPaths_;
};

// An engine on the heap with the meter's geometry and class as the device layer sets them.
std::unique_ptr<MeasureEngine> MakeEngine(int engineClass, int pixelCount = 1024, int startWavelength = 380,
                                          int endWavelength = 780);

}  // namespace orva::fixtures
