/*
 * Builds both curves in CIE 1931 coordinates first and converts each point to the mode asked for
 * at the end. Every call computes a new vector, so callers that draw often may want to keep the
 * result.
 */
#include "view/cie/cie_locus.h"

#include "instrument/colour/planck.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"

namespace orva {
namespace {

LocusPoint inMode(float kelvin, double x, double y, CieMode mode) {
  // The inputs are passed by value, so the same variables can take the results.
  if (mode == CieMode::Cie1976) XYToUV(x, y, &x, &y);
  return {kelvin, static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

std::vector<LocusPoint> BuildLocus(CieMode mode) {
  std::vector<LocusPoint> locus;
  locus.reserve(kLocusPoints);
  // The range and step must agree with kLocusPoints: (30000 - 1000) / 50 = 580.
  for (int kelvin = 1000; kelvin < 30000; kelvin += 50) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    PlanckianXy(static_cast<float>(kelvin), &x, &y, &z);
    locus.push_back(inMode(static_cast<float>(kelvin), x, y, mode));
  }
  return locus;
}

std::vector<LocusPoint> SpectrumLocus(CieMode mode) {
  const auto& cmf = tables::cie1931_2deg_cmf_1nm;
  const int xBar = cmf.column("xbar"), yBar = cmf.column("ybar"), zBar = cmf.column("zbar");
  std::vector<LocusPoint> locus;
  for (int row = 0; row < cmf.rows; ++row) {
    const double wavelength = cmf.key(row);
    if (wavelength < 380.0 || wavelength > 700.0) continue;
    const double sum = cmf.at(row, xBar) + cmf.at(row, yBar) + cmf.at(row, zBar);
    // Avoids dividing by a sum of zero.
    if (!(sum > 0.0)) continue;
    locus.push_back(inMode(0.0f, cmf.at(row, xBar) / sum, cmf.at(row, yBar) / sum, mode));
  }
  return locus;
}

}  // namespace orva
