#pragma once
// One measurement of synchronous mode: the integration time (given or chosen by the
// auto-exposure), the frames, the temperature gain, the shutter dark, the per-pixel correction
// chain and the output spectrum of the result.
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/import_table.h"
#include "instrument/engine/measure_engine.h"
#include "instrument/engine/result_spectrum_refs.h"

namespace orva {

// An import table and the result's main spectrum, as the engine writes them.
ImportTableRef ImportTableOf(ImportTable& table);
MainSpectrumRef ResultMainSpectrum(ColourResult& result);

// One measurement into result at the integration time (auto-exposure off; at most the longest
// time of the class) or the time the auto-exposure chooses, averaging `averaging` captures;
// the temperature (°C) feeds the temperature gain when the engine applies it. Returns 0; or -1,
// with the result untouched, when a capture failed, the averaging count is below 1, the mains
// frequency is 0, or the engine has no dark to subtract (no dark table B and no shutter dark).
int MeasureEngineMeasure(MeasureEngine& engine, ColourResult& result, bool autoExposure,
                         std::uint32_t integrationTime, float temperature, std::int32_t averaging);

}  // namespace orva
