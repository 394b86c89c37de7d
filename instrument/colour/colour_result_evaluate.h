#pragma once
// Evaluation of a result: every quantity of the record from its measured spectrum. The main
// spectrum comes in normalised and leaves normalised, with the spectrum gain multiplied in once
// per spectrum however often the record is evaluated. Several threads may evaluate at once, each
// its own record.
#include "instrument/colour/colour_result.h"
#include "instrument/colour/spectrum_gate.h"

namespace orva {

// What the gate of the evaluation (spectrum_gate.h) finds wrong with the main spectrum with this
// spectrum gain applied, and whether it passes.
SpectrumRefusal ColourResultSpectrumRefusal(const ColourResult& record, float spectrumGain);
bool ColourResultSpectrumUsable(const ColourResult& record, float spectrumGain);

// Whether the record's spectrum gain, X, Y and Z gains and matrix leave light in a spectrum that
// has some: a lit frame they turn into no light, negative light or values that are not finite is
// no measurement of it. A frame without light stays a measurement of darkness.
bool ColourResultCorrectionKeepsLight(const ColourResult& record);

// The full evaluation. False, with the record untouched, when the spectrum does not pass the
// gate (no light gives it) or the correction does not keep its light: a failed measurement. A
// metric that cannot be computed keeps what its own failure leaves and the sequence goes on; a
// record without a usable colour gets only X, Y, Z and the normalisation.
bool ColourResultEvaluate(ColourResult& record);

// The short evaluation of the meters that compute the rest themselves: chromaticities, CCT,
// illuminance, the luminous integrals, Duv and the offsets, foot-candles, λD and purity. False
// as above.
bool ColourResultEvaluateBasic(ColourResult& record);

// The 2° tristimulus values after gains and matrix, the chromaticities and CCT; false when the
// record has no usable colour (X, Y, Z are still written unless the calculator failed).
bool ColourResultChromaticity(ColourResult& record);

// The same with the 10° observer: X10, Y10, Z10, (Y10, x10, y10) and (Y10, u'10, v'10).
bool ColourResultChromaticity10(ColourResult& record);

}  // namespace orva
