#include "instrument/colour/planck.h"

#include <cmath>

#include "orva_tables/cie1931_2deg_cmf_5nm.h"

namespace orva {

double PlanckExitanceAtMetres(double metres, double kelvin) {
  // The fifth power by products: pow is the dearest step of every reference spectrum.
  const double squared = metres * metres;
  return kPlanckC1 / (squared * squared * metres * std::expm1(kPlanckC2 / (metres * kelvin)));
}

double PlanckExitance(double wavelengthNm, double kelvin) {
  return PlanckExitanceAtMetres(wavelengthNm * 1e-9, kelvin);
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
