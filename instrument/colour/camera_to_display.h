#pragma once
// The camera and display model of the television lighting consistency index (EBU Tech 3355):
// a camera signal of 1 on every channel is a white of reflectance 0.9 under the light.

namespace orva {

// XYZ shown by the model display for camera R, G, B: camera matrix, saturation matrix,
// negatives clipped, ITU-R BT.709 transfer curve, display power 2.4, BT.709 primaries with
// the D65 white (Y of a white signal is 1).
void CameraToDisplayXyz(const float rgb[3], float xyz[3]);

}  // namespace orva
