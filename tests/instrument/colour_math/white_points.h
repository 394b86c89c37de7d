#pragma once
// CIE 1931 white points of D65 and A, Y = 100.

inline constexpr float kD65[3] = {95.047f, 100.0f, 108.883f};
inline constexpr float kA[3] = {109.850f, 100.0f, 35.585f};
