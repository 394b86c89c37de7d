/*
 * Multiplies two piecewise linear curves: channelWeights gives the hue, intensity the brightness,
 * and channel makes a byte of each product. At 475 nm the weights are 0, 0.7 and 1 and the level
 * is 255, which gives 0, 178 and 255.
 */
#include "view/spectrum/wavelength_color.h"

#include <cstdint>

namespace orva {
namespace {

struct Weights {
  float r, g, b;
};

Weights channelWeights(float w) {
  if (w >= 300.0f && w < 440.0f) return {(440.0f - w) / 140.0f, 0.0f, 1.0f};
  if (w >= 440.0f && w < 490.0f) return {0.0f, (w - 440.0f) / 50.0f, 1.0f};
  if (w >= 490.0f && w < 510.0f) return {0.0f, 1.0f, (510.0f - w) / 20.0f};
  if (w >= 510.0f && w < 580.0f) return {(w - 510.0f) / 70.0f, 1.0f, 0.0f};
  if (w >= 580.0f && w < 645.0f) return {1.0f, (645.0f - w) / 65.0f, 0.0f};
  if (w >= 645.0f && w <= 1000.0f) return {1.0f, 0.0f, 0.0f};
  // White outside the range still comes out black, because intensity is 0 there; NaN fails every
  // comparison and ends the same way.
  return {1.0f, 1.0f, 1.0f};
}

float intensity(float w) {
  if (w >= 300.0f && w < 420.0f) return (0.3f + 0.7f * (w - 300.0f) / 120.0f) * 255.0f;
  if (w >= 420.0f && w <= 700.0f) return 255.0f;
  // Falls from full level at 700 nm to three tenths at 1000 nm.
  if (w > 700.0f && w <= 1000.0f) return (0.3f + 0.7f * (1000.0f - w) / 300.0f) * 255.0f;
  return 0.0f;
}

// Truncated toward zero and cut to the low byte; the product never leaves 0 .. 255.
std::uint8_t channel(float intensityValue, float weight) {
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(intensityValue * weight) & 0xFF);
}

}  // namespace

TColor WavelengthToColor(float wavelength) {
  const Weights weights = channelWeights(wavelength);
  const float level = intensity(wavelength);
  return ColorFromRgb(channel(level, weights.r), channel(level, weights.g), channel(level, weights.b));
}

}  // namespace orva
