/*
 * Finds a light's correlated colour temperature by locating its CIE 1960 u, v between two
 * neighbouring isotemperature lines. A spectrum is first summed to X, Y, Z and scaled to Y = 1,
 * then CctFromXyz searches the table; the float functions turn its failure code into -1.
 */
#include "instrument/colour/cct.h"

#include <cmath>
#include <limits>

#include "instrument/colour/tristimulus.h"
#include "orva_tables/robertson_isotemperature.h"

namespace orva {

namespace {

// Signed distance of (u, v) from isotemperature line `row`.
double LineDistance(int row, float u, float v) {
  const auto& lines = tables::robertson_isotemperature;
  const auto lineU = static_cast<float>(lines.at(row, 0));
  const auto lineV = static_cast<float>(lines.at(row, 1));
  const auto slope = static_cast<float>(lines.at(row, 2));
  // Dividing by the root makes this a perpendicular distance, so that values from lines of
  // different slope can be interpolated together; the sign tells the side of the line.
  return ((v - lineV) - static_cast<double>(slope) * (u - lineU)) /
         std::sqrt(1.0 + static_cast<double>(slope) * slope);
}

bool KnownKind(std::int32_t temperatureKind) {
  return temperatureKind == CctKindDaylight || temperatureKind == CctKindPlanck ||
         temperatureKind == CctKindRefined;
}

}  // namespace

std::int32_t CctFromXyz(std::uint32_t& temperature, float x, float y, float z) {
  temperature = 0;
  if (x < 1e-20f && y < 1e-20f && z < 1e-20f) return -1;
  const float denominator = x + 15.0f * y + 3.0f * z;
  // Written as a negation so that a NaN sum is refused too.
  if (!(denominator > 0.0f)) return -1;
  const float u = 4.0f * x / denominator;
  const float v = 6.0f * y / denominator;

  const auto& lines = tables::robertson_isotemperature;
  double previous = LineDistance(0, u, v);
  for (int i = 1; i < lines.rows; ++i) {
    const double current = LineDistance(i, u, v);
    // A change of sign, or a zero, puts the colour between rows i - 1 and i.
    if (previous * current <= 0.0) {
      const double previousMired = lines.key(i - 1);
      // Interpolated in mired: distances 0.002 and -0.001 from lines at 200 and 225 mired give 200
      // + 25 * 2/3 = 216.67 mired, or 4615 K. Equal distances would divide by 0, so they take the
      // earlier row.
      const double mired = previous == current ? previousMired
                                               : previousMired + (lines.key(i) - previousMired) * previous /
                                                                     (previous - current);
      const double kelvin = 1000000.0 / mired;
      // The 0 mired line is infinitely hot; nothing that far out is a temperature.
      if (!(mired > 0.0) || kelvin >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return -1;
      temperature = static_cast<std::uint32_t>(kelvin);
      return 0;
    }
    previous = current;
  }
  return -1;
}

float SpecCct(std::int32_t temperatureKind, std::int32_t observerKind, SpectrumRecord* spectrum,
              std::uint32_t mode) {
  if (!KnownKind(temperatureKind)) return -1.0f;
  const std::uint32_t calcMode = mode == XyzModeCri || mode == XyzModeCqs ? mode : XyzModeStandard;
  const TristimulusCalc* calc = TristimulusCalcEmissive(observerKind, calcMode);
  if (!calc || spectrum == nullptr) return -1.0f;
  float xyz[3];
  calc->Convert(xyz, *spectrum);
  return CctOfLightXyz(temperatureKind, xyz);
}

float CctOfLightXyz(std::int32_t temperatureKind, const float lightXyz[3]) {
  if (!KnownKind(temperatureKind)) return -1.0f;
  float xyz[3] = {lightXyz[0], lightXyz[1], lightXyz[2]};
  if (xyz[1] <= 0.0f) return -1.0f;
  // Y is overwritten last because both divisions need it. With Y at 1, the 1e-20 test in
  // CctFromXyz cannot reject a dim light.
  xyz[0] /= xyz[1];
  xyz[2] /= xyz[1];
  xyz[1] = 1.0f;
  std::uint32_t kelvin = 0;
  if (CctFromXyz(kelvin, xyz[0], xyz[1], xyz[2]) != 0) return -1.0f;
  if (temperatureKind == CctKindRefined) kelvin = CctRefine(kelvin, xyz);
  return static_cast<float>(kelvin);
}

std::uint32_t CctRefine(std::uint32_t estimate, const float* /*normalisedXyz*/) { return estimate; }

}  // namespace orva
