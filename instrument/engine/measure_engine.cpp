/*
 * Keeps the engine's limits and state consistent: pixel bounds within the frame, integration times
 * within the range of the meter's unit, and the flags that follow from its class. Binding reads
 * the class, shutter and microsecond fields, so these must be set beforehand. Clearing, releasing
 * and resetting share one helper for the loaded tables.
 */
#include "instrument/engine/measure_engine.h"

#include <algorithm>

namespace orva {

int EnginePixelCount(const MeasureEngine& engine) {
  return std::clamp(static_cast<int>(engine.pixelCount), 0, kEnginePixels);
}

int EngineFirstPixel(const MeasureEngine& engine) { return std::max(0, static_cast<int>(engine.firstPixel)); }

// With a pixel count of 0 this is at most -1, so a loop from first to last pixel does not run.
int EngineLastPixel(const MeasureEngine& engine) {
  return std::min(static_cast<int>(engine.lastPixel), EnginePixelCount(engine) - 1);
}

IntegrationRange EngineIntegrationRange(const MeasureEngine& engine) {
  return engine.microsecond ? kMicrosecondRange : kMillisecondRange;
}

std::uint32_t MeasureEngineLongestTime(const MeasureEngine& engine, bool normalMode) {
  const IntegrationRange range = EngineIntegrationRange(engine);
  const std::uint32_t longest = normalMode ? engine.normalModeMaximum : engine.fastModeMaximum;
  return std::clamp(longest, range.shortest, range.longest);
}

std::uint32_t MeasureEngineLongestTime(const MeasureEngine& engine) {
  return MeasureEngineLongestTime(engine, engine.exposureMode != 0);
}

// Belongs after binding, which sets the fast-mode maximum again. For a millisecond meter, 30000 is
// held to 20000.
void MeasureEngineSetMeterMaximum(MeasureEngine& engine, std::uint32_t maximum) {
  if (maximum == 0) return;
  const IntegrationRange range = EngineIntegrationRange(engine);
  engine.fastModeMaximum = std::clamp(maximum, range.shortest, range.longest);
}

namespace {

void freeOwnedBlocks(MeasureEngine& engine) {
  engine.strayMatrix = {};
  engine.fixedMatrix = {};
  // The order drops to 0 with the matrices, as it would otherwise describe elements that are gone.
  engine.matrixOrder = 0;
  engine.ratioSpectrum.reset();
  engine.channelMatrices = {};
  engine.burstBuffer = {};
}

}  // namespace

void MeasureEngineClear(MeasureEngine& engine) {
  MeasureEngineRelease(engine);
  engine.darkReady = false;
  // A count of 0 is enough to empty a table, because lookups then return 0 without reading the old
  // frames.
  engine.darkTableA.count = 0;
  engine.darkTableB.count = 0;
}

void MeasureEngineRelease(MeasureEngine& engine) {
  freeOwnedBlocks(engine);
  engine.loaded = false;
}

void MeasureEngineBindDevice(MeasureEngine& engine) {
  engine.darkByShutter = engine.hasShutter;
  engine.exposureMode = 0;
  engine.applyMatrix = engine.engineClass == 4 || engine.engineClass == 5;
  const IntegrationRange range = EngineIntegrationRange(engine);
  engine.minimum = range.shortest;
  engine.normalModeMaximum = range.longest;
  engine.fastModeMaximum = engine.microsecond ? 500000 : 1000;
}

void MeasureEngineReset(MeasureEngine& engine) {
  // Binding comes first because the dark mode below copies the exposure mode it sets.
  MeasureEngineBindDevice(engine);
  freeOwnedBlocks(engine);
  engine.synchronous = false;
  engine.mainsFrequency = 30;
  engine.periods = 2;
  engine.applyTemperatureGain = false;
  engine.darkReady = false;
  engine.darkMode = engine.exposureMode;
}

std::uint16_t MeasureEngineDarkValue(const MeasureEngine& engine, int pixel, std::uint32_t integrationTime) {
  // This condition must match the one by which a measurement decides to take a shutter dark;
  // otherwise the lookup would read a table that was not refilled.
  const DarkTable& table = engine.darkByShutter && engine.hasShutter ? engine.darkTableA : engine.darkTableB;
  return DarkTableValueAt(pixel, integrationTime, table);
}

}  // namespace orva
