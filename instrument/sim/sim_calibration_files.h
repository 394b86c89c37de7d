#pragma once
// Builds the "/SYS1/" calibration files of a meter from a sensor model, byte for byte in the
// meters' file formats. The files are consistent with the model: a frame of counts = dark +
// irradiance x integration time x responsivity, read at each pixel's CALWAV wavelength, comes
// back through the files' corrections as the irradiance. The simulated meters serve these files;
// the engine's tests build theirs, and broken variants of them, from the same pieces.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

using CalibrationFileBytes = std::vector<std::uint8_t>;
using CalibrationFiles = std::map<std::string, CalibrationFileBytes, std::less<>>;

// The files' names in the meter's file store.
inline constexpr std::string_view kSimCalWavFile = "/SYS1/CALWAV.CFG";
inline constexpr std::string_view kSimLinearFile = "/SYS1/LINEAR.CFG";
inline constexpr std::string_view kSimCalPointFile = "/SYS1/CALPOINT.CFG";
inline constexpr std::string_view kSimWaveLengthShiftFile = "/SYS1/WaveLengthShift.CFG";
inline constexpr std::string_view kSimStrayLightFile = "/SYS1/StrayLight.CFG";
inline constexpr std::string_view kSimMatrixCFile = "/SYS1/matrixC.txt";
inline constexpr std::string_view kSimMGainFile = "/SYS1/mgain.txt";
inline constexpr std::string_view kSimSpdRatioFile = "/SYS1/spdratio.txt";
inline constexpr std::string_view kSimSpdWlsFile = "/SYS1/spdwls.txt";
inline constexpr std::string_view kSimCm01File = "/SYS1/CM01.txt";
inline constexpr std::string_view kSimCm02File = "/SYS1/CM02.txt";
inline constexpr std::string_view kSimTempGainFile = "/SYS1/_TEMPGAIN.CFG";

// LINEAR.CFG holds a factor for every 16-bit count.
inline constexpr int kSimLinearityEntries = 65536;
// CALPOINT.CFG holds a factor for each pixel, of at most this many.
inline constexpr int kSimMostPixels = 1024;
// An spdratio.txt record holds this many values.
inline constexpr int kSimRatioValues = 1024;

// A line of WaveLengthShift.CFG, and a point of an spdwls.txt record: nm each.
struct SimShiftLine {
  float wavelength = 0;
  float shift = 0;
};

// A line of mgain.txt.
struct SimBandGainLine {
  float low = 400.0f;  // nm
  float high = 500.0f;
  std::int32_t unused = 0;
  float gain = 1.0f;  // at the band's centre
};

// A record of spdratio.txt.
struct SimRatioRecord {
  std::int32_t count = 0;
  float start = 0;  // nm
  float end = 0;
  float scale = 0;
  std::array<float, kSimRatioValues> values{};
};

// 401 points of 1.0 from 380 to 780 nm.
SimRatioRecord SimFlatRatio();

// Classes 4 and 5 count integration time in microseconds, the others in milliseconds.
inline bool MicrosecondClass(int engineClass) { return engineClass == 4 || engineClass == 5; }

struct CalibrationModel {
  int engineClass = 0;
  int pixelCount = 1024;
  std::array<float, 6> wavelengthPolynomial{};
  // Counts per unit of irradiance per nanometre and of integration time, per pixel.
  std::function<float(float wavelength)> responsivity;
  // Linearity factor by whole count; empty for 1.0 everywhere.
  std::vector<float> linearity;
  std::vector<SimShiftLine> shiftLines;
  float strayLightCoefficient = 0;
  float strayLightLimit = 500;
  // Order and entries (row by row) of the stray-light matrix of classes 4 and 5.
  std::uint32_t matrixOrder = 0;
  std::vector<float> strayMatrix;
  std::vector<SimBandGainLine> bandGains;
  SimRatioRecord ratio;
  std::uint32_t ratioRecord = 0;
  std::vector<SimShiftLine> remap;  // at most 10 points
  std::uint32_t remapRecord = 0;
  // Gain factor of a pixel at a whole-degree temperature, 15 to 44 °C.
  std::function<float(int pixel, int temperature)> temperatureGain;
};

// A meter of the class with 1024 pixels over about 330 to 820 nm, neutral corrections (no
// shift, no stray light, an identity matrix of order 64 for classes 4 and 5, gain 1.0 band,
// flat ratio, no remap, all temperature gains 1.0) and a smooth responsivity.
CalibrationModel DefaultCalibrationModel(int engineClass);

// The remap's shift at a wavelength: linear between the remap's points, 0 beyond them.
float ModelRemapAt(const CalibrationModel& model, float wavelength);

// The factor the first band-gain record gives a wavelength inside its band: the record's gain at
// the band's centre, falling linearly to 1.0 at its edges; 1.0 outside the band.
float ModelBandGainAt(const CalibrationModel& model, float wavelength);

// The shift at a wavelength of a shift table that runs from the first pixel's wavelength with
// the first line's shift, through the lines, to the last pixel's wavelength with the last line's
// shift: linear between its points, 0 beyond them.
float ModelShiftAt(const CalibrationModel& model, float wavelength);

// The wavelength of a pixel by the model's CALWAV polynomial, as the engine computes it.
float ModelPixelWavelength(const CalibrationModel& model, int pixel);

// The whole set for the model: every file the engine reads, for any class.
CalibrationFiles BuildCalibrationFiles(const CalibrationModel& model);

// One file each, in the meters' formats.
CalibrationFileBytes EncodeFloats(std::span<const float> values);
CalibrationFileBytes EncodeWavelengthShift(std::span<const SimShiftLine> lines);
CalibrationFileBytes EncodeStrayLight(std::span<const float> lines);
CalibrationFileBytes EncodeMatrixC(std::uint32_t order, std::span<const float> values);
CalibrationFileBytes EncodeBandGains(std::span<const SimBandGainLine> records);
CalibrationFileBytes EncodeSpdRatio(const SimRatioRecord& ratio, std::uint32_t record);
CalibrationFileBytes EncodeSpdWls(std::span<const SimShiftLine> points, std::uint32_t record);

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
