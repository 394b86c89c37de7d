#pragma once
// The measurement engine of synchronous mode: the tables that turn a meter's raw counts into a
// spectrum on the computer. One engine lives inside each open meter's record and is used only
// by the thread that holds that meter. Its fixed tables and frames make it large (about 1.2
// megabytes): it is always held on the heap.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "instrument/engine/band_gain.h"
#include "instrument/engine/channel_matrix_set.h"
#include "instrument/engine/dark_table.h"
#include "instrument/engine/shift_table.h"
#include "instrument/engine/spectrum_correction_files.h"
#include "instrument/engine/temperature_gain_table.h"

namespace orva {

inline constexpr int kLinearityEntries = 65536;
// The most frames one capture keeps.
inline constexpr int kBurstFrames = 300;

struct MeasureEngine;

// How the engine reaches its meter; the device layer installs these when it opens the meter.
//
// Captures `frames` frames at the integration time into destination as their average and makes
// that time the engine's; returns 0, or -1 when the meter failed.
using EngineCaptureCallback = std::function<int(MeasureEngine& engine, std::span<std::uint16_t> destination,
                                                std::uint32_t integrationTime, std::uint32_t frames)>;
// The same with the meter's burst command at a frame rate (frames per second); leaves the
// engine's integration time as it was. -1 when the meter failed or refused the burst.
using EngineBurstCallback =
    std::function<int(MeasureEngine& engine, std::span<std::uint16_t> destination,
                      std::uint32_t integrationTime, std::uint32_t frames, std::uint32_t frameRate)>;
enum class EngineDeviceRequest {
  Shutter = 1,      // value not 0 opens the built-in shutter, 0 closes it
  SensorValue = 2,  // reads the meter's sensor value (logical command 5) into value
};
// Returns 0, or -1 when the meter failed.
using EngineDeviceCallback =
    std::function<int(MeasureEngine& engine, EngineDeviceRequest request, std::uint32_t& value)>;
// Called at the start of every measurement and dark calibration.
using EnginePrepareCallback = std::function<void(MeasureEngine& engine)>;

struct MeasureEngine {
  // Copied from the meter by the device layer when it is opened. At most 1024 pixels; the
  // engine's routines never reach past the frame whatever these hold.
  std::int16_t pixelCount = 0;
  std::int16_t firstPixel = 0;
  std::int16_t lastPixel = -1;
  std::int32_t startWavelength = 0;  // nm, the grid of the output spectrum
  std::int32_t endWavelength = 0;
  std::int32_t engineClass = 0;  // 4 and 5 count integration time in microseconds
  bool hasShutter = false;
  bool microsecond = false;

  bool loaded = false;
  bool darkReady = false;
  std::int32_t darkMode = 0;
  std::uint32_t integrationTime = 0;  // ms, or µs for the microsecond meters
  std::int32_t exposureMode = 0;      // 0 fast, 1 normal
  bool synchronous = false;
  std::uint32_t mainsFrequency = 30;  // Hz
  std::uint32_t periods = 2;
  std::int32_t syncTimeMode = 1;  // 1 normal synchronous timing, 0 "Sync Time - Fast"
  std::uint32_t normalModeMaximum = 20000;
  std::uint32_t fastModeMaximum = 1000;
  std::uint32_t minimum = 6;
  bool darkByShutter = false;
  bool applyTemperatureGain = false;
  bool applyMatrix = false;

  std::array<float, 6> wavelengthPolynomial{};            // CALWAV.CFG
  std::array<float, kEnginePixels> wavelengths{};         // nm of every pixel
  ShiftTable shiftTable;                                  // WaveLengthShift.CFG
  std::array<float, kLinearityEntries> linearity{};       // LINEAR.CFG, by whole count
  std::array<float, kEnginePixels> calibrationFactors{};  // CALPOINT.CFG
  // matrixC.txt: n x n, row by row, and its Q27 copy; order 0 when there is none.
  std::vector<float> strayMatrix;
  std::vector<std::int32_t> fixedMatrix;
  std::uint32_t matrixOrder = 0;
  BandGainTable bandGains;          // mgain.txt
  float strayLightCoefficient = 0;  // StrayLight.CFG
  float strayLightLimit = 0;        // nm

  DarkTable darkTableA;                                 // the shutter dark of the current measurement
  DarkTable darkTableB;                                 // the dark table of the dark calibration
  std::array<std::uint16_t, kEnginePixels> rawFrame{};  // captured, then dark-subtracted in place
  // The largest count of each pixel over the lit frames of the last measurement: what saturated
  // shows here, whatever the average and a dark frame taken after them leave.
  std::array<std::uint16_t, kEnginePixels> litPeaks{};
  // Every frame of the last capture of several frames, and their per-pixel sums.
  std::array<std::array<std::uint16_t, kEnginePixels>, kBurstFrames> burstFrames{};
  std::array<std::uint32_t, kEnginePixels> accumulator{};
  std::vector<std::uint8_t> burstBuffer;  // pixel count x 1024 bytes once loaded

  std::optional<RatioSpectrum> ratioSpectrum;                      // spdratio.txt
  ShiftTable remapTable;                                           // spdwls.txt
  std::array<std::optional<ChannelMatrixSet>, 2> channelMatrices;  // CM01.txt, CM02.txt
  TemperatureGainTable temperatureGains;                           // _TEMPGAIN.CFG

  EngineCaptureCallback capture;
  EngineBurstCallback burst;
  EngineDeviceCallback device;
  EnginePrepareCallback prepare;
};

// Classes 4 and 5: the meters that count integration time in microseconds, with the matrix
// correction chain, the frame plan by mains period and the smoothed output.
inline bool EngineMicrosecondClass(const MeasureEngine& engine) {
  return engine.engineClass == 4 || engine.engineClass == 5;
}

// The integration times a meter's class can use, in its unit: the engine's limits and every
// time it asks of the meter stay within them.
struct IntegrationRange {
  std::uint32_t shortest;
  std::uint32_t longest;
};
inline constexpr IntegrationRange kMillisecondRange{6, 20000};
inline constexpr IntegrationRange kMicrosecondRange{60, 5000000};
IntegrationRange EngineIntegrationRange(const MeasureEngine& engine);

// The longest time of an exposure mode: the normal-mode maximum in normal mode, else the
// fast-mode maximum; within the class's range. Without a mode, the engine's own.
std::uint32_t MeasureEngineLongestTime(const MeasureEngine& engine, bool normalMode);
std::uint32_t MeasureEngineLongestTime(const MeasureEngine& engine);

// The meter's own longest integration time, in its unit, as the fast-mode maximum, held within
// the class's range; 0 (no maximum) changes nothing.
void MeasureEngineSetMeterMaximum(MeasureEngine& engine, std::uint32_t maximum);

// Pixels the engine works on: the pixel count kept within the frame, and the first and last
// pixel kept within that count (last < first when there is none).
int EnginePixelCount(const MeasureEngine& engine);
int EngineFirstPixel(const MeasureEngine& engine);
int EngineLastPixel(const MeasureEngine& engine);

// The engine of a meter just opened: nothing loaded, no dark tables, no owned blocks. The
// device layer then copies the meter's geometry and class in and installs the callbacks.
void MeasureEngineClear(MeasureEngine& engine);

// Frees the matrices, the ratio spectrum, the channel-matrix sets and the burst buffer and
// marks the engine not loaded.
void MeasureEngineRelease(MeasureEngine& engine);

// Settles what follows from the meter's class and flags (the callbacks stay as the device
// layer installed them): the dark-by-shutter flag from the
// shutter flag, exposure mode 0, the matrix flag for classes 4 and 5, and the integration-time
// limits of the meter's unit.
void MeasureEngineBindDevice(MeasureEngine& engine);

// Binds the engine and returns it to its state before a load: no matrices, ratio spectrum,
// channel-matrix sets or burst buffer; not synchronous, 30 Hz, 2 periods, no temperature gain;
// not dark-ready, dark mode = exposure mode.
void MeasureEngineReset(MeasureEngine& engine);

// The dark count of a pixel: dark table A while the engine takes a shutter dark at every
// measurement, else dark table B.
std::uint16_t MeasureEngineDarkValue(const MeasureEngine& engine, int pixel, std::uint32_t integrationTime);

}  // namespace orva
