#pragma once
// The output spectrum of a measurement: the corrected pixels of the import table put on the
// 1 nm grid of the result's main spectrum, re-mapped, multiplied by the ratio spectrum and, for
// the microsecond meters, edge-filled and smoothed.
#include "instrument/engine/measure_engine.h"
#include "instrument/engine/result_spectrum_refs.h"

namespace orva {

// Peak normalisation: values divided by the largest (taken as 1 below 1e-9), scale and peak
// value set to it, peak wavelength = start + the index of the first largest value.
void MainSpectrumNormalisePeak(MainSpectrumRef main);

// The import table resampled linearly onto the main spectrum from start to end at 1 nm, then
// peak-normalised. A range of more than the record's points keeps the first of them, its end
// moved in to the last.
void MainSpectrumResampleImport(ImportTableRef import, MainSpectrumRef main, float start, float end);

// Re-maps the main spectrum's wavelengths by the remap table: the import table becomes the
// main spectrum's points at their shifted wavelengths and is resampled onto 380 to 780 nm.
void ColourResultApplyRemap(ImportTableRef import, MainSpectrumRef main, const ShiftTable& remap);

// Multiplies the main spectrum, point by point on the 1 nm grid, by the ratio spectrum (1 where
// the ratio has no point), then peak-normalises.
void ColourResultApplyRatio(MainSpectrumRef main, const RatioSpectrum& ratio);

// Copies 383 nm onto 380 to 382 nm and 777 nm onto 778 to 780 nm, each only where the spectrum
// holds all four points.
void ColourResultFillEdges(MainSpectrumRef main);

// Every point but the first and last window / 2 becomes the mean of the (odd) window around it,
// taken from the unsmoothed values; then physical values and peak normalisation.
void ColourResultSmooth(MainSpectrumRef main, int window);

// The output steps after the correction chain: resampling from the engine's start to its end
// wavelength, the remap table when it has points, the ratio spectrum when there is one, and
// for engine classes 4 and 5 the edge fill and 3-point smoothing.
void MeasureEngineOutputSpectrum(const MeasureEngine& engine, ImportTableRef import, MainSpectrumRef main);

}  // namespace orva
