#include "instrument/colour/planck.h"

#include <cmath>

#include "orva_tables/cie1931_2deg_cmf_5nm.h"

namespace orva {

namespace {

// Radiation constants as CIE 15:2004 uses them for the Planckian locus.
constexpr double kFirstRadiationConstant = 3.74183e-16;
constexpr double kSecondRadiationConstant = 0.014388;

}  // namespace

double PlanckExitance(double wavelengthNm, double kelvin) {
  const double metres = wavelengthNm * 1e-9;
  const double squared = metres * metres;
  return kFirstRadiationConstant /
         (squared * squared * metres * (std::exp(kSecondRadiationConstant / (metres * kelvin)) - 1.0));
}

void PlanckianXy(float kelvin, float* x, float* y, float* z) {
  *x = *y = *z = 0.0f;
  if (kelvin <= 1.0f) return;
  // The published five-nanometre table (CIE 15.2, four decimals), 380-780 nm.
  const auto& cmf = tables::cie1931_2deg_cmf_5nm;
  const int xBar = cmf.column("xbar"), yBar = cmf.column("ybar"), zBar = cmf.column("zbar");
  double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
  for (int row = 0; row < cmf.rows; ++row) {
    const double exitance = PlanckExitance(cmf.key(row), kelvin);
    sumX += exitance * cmf.at(row, xBar);
    sumY += exitance * cmf.at(row, yBar);
    sumZ += exitance * cmf.at(row, zBar);
  }
  const double sum = sumX + sumY + sumZ;
  // Below some tens of kelvin the exitance underflows to 0 at every wavelength.
  if (!(sum > 0.0)) return;
  *x = static_cast<float>(sumX / sum);
  *y = static_cast<float>(sumY / sum);
  *z = static_cast<float>(sumZ / sum);
}

}  // namespace orva
