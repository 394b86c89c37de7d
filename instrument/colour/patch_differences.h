#pragma once
// The per-patch step of the television lighting consistency index on lanes: the camera signal of
// each patch under the light through the model camera and display (CameraToDisplayXyz), to
// CIELAB against the display's white, and its CIEDE2000 difference from the patch under the
// reference. Four or eight patches at a time, each as the one-patch functions take it, within
// the last bits of the standard functions that those call.

namespace orva {

// ΔE00 of each of count patches: signal[i] (camera R, G, B) shown by the display, against
// referenceLab[i].
void PatchDifferencesEach(const float white[3], const float (*signal)[3], const float (*referenceLab)[3],
                          float* difference, int count);

}  // namespace orva
