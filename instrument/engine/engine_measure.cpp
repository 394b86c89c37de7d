/*
 * Runs one measurement from the choice of integration time to the finished spectrum. The lit frame
 * is captured first, then optionally gain-corrected, and the shutter dark goes into table A so
 * that it does not overwrite the raw frame. The correction chain turns both into per-pixel points,
 * from which the output spectrum is written into the result. Nothing is stored in the result until
 * the last step that can fail has passed.
 */
#include "instrument/engine/engine_measure.h"

#include <algorithm>
#include <memory>

#include "instrument/engine/auto_exposure.h"
#include "instrument/engine/engine_dark.h"
#include "instrument/engine/engine_frames.h"
#include "instrument/engine/output_spectrum.h"
#include "instrument/engine/pixel_correction.h"
#include "instrument/engine/temperature_gain.h"

namespace orva {
namespace {

bool takesShutterDark(const MeasureEngine& engine) { return engine.darkByShutter && engine.hasShutter; }

// A shutter dark counts as available before it is taken, since the measurement captures it itself;
// otherwise a completed calibration must have left entries in table B.
bool hasDark(const MeasureEngine& engine) {
  return takesShutterDark(engine) || (engine.darkReady && engine.darkTableB.count > 0);
}

}  // namespace

ImportTableRef ImportTableOf(ImportTable& table) { return {table.count, table.wavelengths, table.values}; }

// The result must already own a main spectrum record, which is dereferenced without a check.
MainSpectrumRef ResultMainSpectrum(ColourResult& result) {
  SpectrumRecord& spectrum = *result.mainSpectrum;
  return {spectrum.count, spectrum.start, spectrum.end,          spectrum.scale,  spectrum.values,
          spectrum.span,  spectrum.step,  result.peakWavelength, result.peakValue};
}

int MeasureEngineMeasure(MeasureEngine& engine, ColourResult& result, bool autoExposure,
                         std::uint32_t integrationTime, float temperature, std::int32_t averaging) {
  // Tested before prepare, so a refused measurement makes no callback.
  if (averaging < 1 || engine.mainsFrequency == 0 || !hasDark(engine)) return -1;
  if (engine.prepare) engine.prepare(engine);
  if (autoExposure) {
    if (MeasureEngineAutoExpose(engine) != 0) return -1;
  } else {
    // A typed-in time beyond what the meter's class can take is taken at the class's longest.
    engine.integrationTime = std::min(integrationTime, EngineIntegrationRange(engine).longest);
  }
  if (MeasureEngineCaptureFrames(engine, averaging, autoExposure) != 0) return -1;
  if (engine.applyTemperatureGain) MeasureEngineTemperatureGain(engine, temperature);
  // Taken at the lit frame's integration time, which auto-exposure may just have chosen.
  if (takesShutterDark(engine) && MeasureEngineShutterDark(engine, engine.integrationTime) != 0) return -1;

  // The corrected pixels, one point each, before the 1 nm grid.
  const auto pixels = std::make_unique_for_overwrite<ImportTable>();
  // The chain follows the engine class, whereas the unit reported in the result follows the
  // microsecond flag.
  if (EngineMicrosecondClass(engine))
    MeasureEngineCorrectFrameMicro(engine, ImportTableOf(*pixels));
  else
    MeasureEngineCorrectFrame(engine, ImportTableOf(*pixels));
  result.integrationTime = static_cast<std::int32_t>(engine.integrationTime);
  result.microsecondExposure = engine.microsecond ? 1 : 0;
  MeasureEngineOutputSpectrum(engine, ImportTableOf(*pixels), ResultMainSpectrum(result));
  result.mainSpectrum->carriedGain = 0.0f;  // a new spectrum, into a record evaluated before
  return 0;
}

}  // namespace orva
