/*
 * Fills an engine from a meter's calibration files and reports the outcome slot by slot. The load
 * resets the engine and then runs one loader per slot; each loader reads through the file source,
 * passes the bytes to a parser and returns whether its slot succeeded. The polynomial has to be
 * loaded before the wavelength shift, whose parser is given the first and last wavelength of the
 * table built from it. Several loaders put neutral content in place when their file cannot be
 * read, so data of an earlier load does not linger there.
 */
#include "instrument/engine/calibration_load.h"

#include <algorithm>

#include "instrument/engine/band_gain.h"
#include "instrument/engine/calibration_binary_tables.h"
#include "instrument/engine/channel_matrix_set.h"
#include "instrument/engine/spectrum_correction_files.h"
#include "instrument/engine/stray_light_estimate.h"
#include "instrument/engine/stray_light_matrix.h"
#include "instrument/engine/temperature_gain_table.h"

namespace orva {

namespace {

bool isMicrosecondClass(const MeasureEngine& engine) {
  return engine.engineClass == 4 || engine.engineClass == 5;
}

// A file of 0 bytes counts as one that cannot be read.
std::optional<std::vector<std::uint8_t>> readFile(CalibrationFileSource& files, std::string_view path) {
  auto bytes = files.read(path);
  if (bytes && bytes->empty()) return std::nullopt;
  return bytes;
}

// The view borrows the bytes, so the vector must outlive it; the loaders hold the vector in a
// local until the parser has returned.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The table is rebuilt only from a file that parsed; on failure this function changes neither the
// coefficients nor the wavelengths.
bool loadWavelengths(MeasureEngine& engine, CalibrationFileSource& files) {
  const auto bytes = readFile(files, kCalWavPath);
  if (!bytes || !CalParseWavelengthPolynomial(*bytes, engine.wavelengthPolynomial)) return false;
  MeasureEngineBuildWavelengthTable(engine);
  return true;
}

bool loadFloatTable(CalibrationFileSource& files, std::string_view path, std::span<float> table) {
  const auto bytes = readFile(files, path);
  return bytes && CalReadFloatTable(*bytes, table);
}

bool loadWavelengthShift(MeasureEngine& engine, CalibrationFileSource& files) {
  const auto bytes = readFile(files, kWaveLengthShiftPath);
  if (!bytes) return false;
  // The lower bound of 0 keeps the index valid should the pixel count be 0.
  const int lastPixel = std::max(EnginePixelCount(engine) - 1, 0);
  CalParseWavelengthShift(asText(*bytes), engine.wavelengths[0], engine.wavelengths[lastPixel],
                          engine.shiftTable);
  return true;
}

// The slot's outcome rests on the file being readable; what the parser finds in the text does not
// affect it.
bool loadStrayLight(MeasureEngine& engine, CalibrationFileSource& files) {
  const auto bytes = readFile(files, kStrayLightPath);
  if (!bytes) return false;
  CalParseStrayLight(asText(*bytes), engine.strayLightCoefficient, engine.strayLightLimit);
  return true;
}

bool loadMatrixC(MeasureEngine& engine, CalibrationFileSource& files) {
  const auto bytes = readFile(files, kMatrixCPath);
  return bytes && CalParseMatrixC(engine, asText(*bytes));
}

bool loadBandGains(MeasureEngine& engine, CalibrationFileSource& files) {
  // Reset before the read, so a missing file leaves the one neutral record and not the bands of an
  // earlier load.
  engine.bandGains = BandGainTable{};
  const auto bytes = readFile(files, kMGainPath);
  if (!bytes) return false;
  CalParseBandGains(asText(*bytes), engine.bandGains);
  return true;
}

bool loadRatioSpectrum(MeasureEngine& engine, CalibrationFileSource& files) {
  // emplace discards the spectrum of an earlier load. ratio refers to the new one inside the
  // engine, so the assignments below take effect there.
  RatioSpectrum& ratio = engine.ratioSpectrum.emplace();
  const auto bytes = readFile(files, kSpdRatioPath);
  if (!bytes) {
    ratio = RatioSpectrumFlat();
    return false;
  }
  CalParseSpdRatio(*bytes, ratio);
  return true;
}

bool loadRemapTable(MeasureEngine& engine, CalibrationFileSource& files) {
  const auto bytes = readFile(files, kSpdWlsPath);
  if (!bytes) {
    // A count of 0 drops the entries of an earlier load without having to clear them.
    engine.remapTable.count = 0;
    return false;
  }
  CalParseSpdWls(*bytes, engine.remapTable);
  return true;
}

bool loadChannelMatrices(MeasureEngine& engine, CalibrationFileSource& files) {
  bool ok = true;
  const std::string_view paths[] = {kCm01Path, kCm02Path};
  for (std::size_t k = 0; k < engine.channelMatrices.size(); ++k) {
    // Each set starts out as the default, so identity matrices are in place even when its file
    // cannot be read.
    ChannelMatrixSet& set = engine.channelMatrices[k].emplace(ChannelMatrixSetDefault());
    const auto bytes = readFile(files, paths[k]);
    // ok stands last in the chain so that the second file is still parsed after the first has
    // failed, while one failure is enough to fail the slot.
    ok = bytes && CalParseChannelMatrices(asText(*bytes), set) && ok;
  }
  return ok;
}

bool loadTemperatureGains(MeasureEngine& engine, CalibrationFileSource& files) {
  const auto bytes = readFile(files, kTempGainPath);
  if (!bytes) return false;
  // A file of another length is not taken, yet the slot succeeds: only an unreadable file fails it.
  CalParseTemperatureGain(asText(*bytes), engine.temperatureGains);
  return true;
}

}  // namespace

bool CalibrationReadyForDark(const CalibrationLoadResult& result) {
  // The end is one past kSlotMatrixC, so that slot is included. For classes other than 4 and 5 it
  // is not attempted and keeps its initial 0, which does not hold up the dark calibration.
  return std::all_of(result.slots.begin(), result.slots.begin() + kSlotMatrixC + 1,
                     [](int slot) { return slot == 0; });
}

bool MeasureEngineHasCalibrationFiles(const MeasureEngine& engine, CalibrationFileSource& files) {
  for (const std::string_view path : {kCalWavPath, kLinearPath, kCalPointPath, kWaveLengthShiftPath})
    if (!files.exists(path)) return false;
  if (engine.engineClass >= 0 && engine.engineClass <= 2 && !files.exists(kStrayLightPath)) return false;
  if (isMicrosecondClass(engine) && (!files.exists(kMGainPath) || !files.exists(kMatrixCPath))) return false;
  return true;
}

CalibrationLoadResult MeasureEngineLoadCalibration(MeasureEngine& engine, CalibrationFileSource& files,
                                                   bool warmUp) {
  MeasureEngineRelease(engine);
  // The two float files may be shorter than their tables, and the load does not write the entries
  // beyond a file's end. The neutral factor therefore has to be filled in before the files are
  // read.
  engine.linearity.fill(1.0f);
  engine.calibrationFactors.fill(1.0f);
  MeasureEngineReset(engine);

  CalibrationLoadResult result;
  const auto record = [&result](CalibrationSlot slot, bool ok) {
    result.slots[slot] = ok ? 0 : -1;
    // No later success sets status back to 0, so it tells whether any slot failed.
    if (!ok) result.status = -1;
  };
  record(kSlotCalWav, loadWavelengths(engine, files));
  record(kSlotLinear, loadFloatTable(files, kLinearPath, engine.linearity));
  record(kSlotCalPoint, loadFloatTable(files, kCalPointPath, engine.calibrationFactors));
  record(kSlotWaveLengthShift, loadWavelengthShift(engine, files));
  record(kSlotStrayLight, loadStrayLight(engine, files));
  if (isMicrosecondClass(engine)) {
    record(kSlotMatrixC, loadMatrixC(engine, files));
    record(kSlotMGain, loadBandGains(engine, files));
  }
  record(kSlotSpdRatio, loadRatioSpectrum(engine, files));
  record(kSlotSpdWls, loadRemapTable(engine, files));
  record(kSlotChannelMatrices, loadChannelMatrices(engine, files));
  record(kSlotTempGain, loadTemperatureGains(engine, files));

  MeasureEngineBuildFixedMatrix(engine);
  // A buffer that still has a size is kept as it is. The cast comes before the multiplication so
  // that the product is formed in size_t, not int; 256 pixels would give 262144 entries.
  if (engine.burstBuffer.empty())
    engine.burstBuffer.resize(static_cast<std::size_t>(EnginePixelCount(engine)) * 1024);
  // The capture hook may be unset; the warm-up is then skipped and the result is not affected.
  if (warmUp && engine.capture) engine.capture(engine, engine.rawFrame, engine.minimum, 5);
  engine.loaded = true;
  return result;
}

}  // namespace orva
