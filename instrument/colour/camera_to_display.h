#pragma once
// The camera and display model of the television lighting consistency index (EBU Tech 3355):
// a camera signal of 1 on every channel is a white of reflectance 0.9 under the light.

namespace orva {

namespace camera_display {

// The standard camera's matrix (EBU Tech 3355); every row sums to 1, so a grey stays grey.
inline constexpr double kCameraMatrix[3][3] = {
    {1.182, -0.209, 0.027},
    {0.107, 0.89, 0.003},
    {0.04, -0.134, 1.094},
};

// Saturation matrix, kept at the 32-bit values the instrument has always used.
inline constexpr double kSaturationDiagonal = 0.9333333f;
inline constexpr double kSaturationOther = 0.033333335f;

// ITU-R BT.709 primaries and D65 white, RGB to XYZ.
inline constexpr double kDisplayMatrix[3][3] = {
    {0.412391, 0.357584, 0.180481},
    {0.212639, 0.715169, 0.072192},
    {0.019331, 0.119195, 0.950532},
};

inline constexpr double kDisplayGamma = 2.4;

}  // namespace camera_display

// XYZ shown by the model display for camera R, G, B: camera matrix, saturation matrix,
// negatives clipped, ITU-R BT.709 transfer curve, display power 2.4, BT.709 primaries with
// the D65 white (Y of a white signal is 1).
void CameraToDisplayXyz(const float rgb[3], float xyz[3]);

}  // namespace orva
