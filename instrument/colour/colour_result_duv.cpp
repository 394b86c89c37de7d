#include "instrument/colour/colour_result_duv.h"

#include <cmath>

#include "instrument/colour/planck.h"
#include "instrument/colour/reference_cache.h"

namespace orva {

namespace {

// The Planckian point of a temperature: the one the reference side of the temperature holds when
// the evaluation of the light made or found it (the light's own temperature is the record's
// unless gains or a matrix moved it).
void PlanckianPoint(std::uint32_t cct, float& xp, float& yp) {
  const float kelvin = static_cast<float>(cct);
  if (const auto side = SharedReferenceCache().Find(kelvin)) {
    xp = side->planckian[0];
    yp = side->planckian[1];
    return;
  }
  float zp = 0.0f;
  PlanckianXy(kelvin, &xp, &yp, &zp);
}

}  // namespace

void ColourResultDuv(ColourResult& record, float& duv) {
  float xp = 0.0f, yp = 0.0f;
  PlanckianPoint(record.cct, xp, yp);
  const double x = record.yxy[1], y = record.yxy[2];
  record.deltaX = static_cast<float>(x - xp);
  record.deltaY = static_cast<float>(y - yp);

  // CIE 1960 (u, v) of the Planckian point; d is at least 3 on the whole locus and at (0, 0).
  const double d = -2.0 * xp + 12.0 * yp + 3.0;
  const double up = 4.0 * xp / d, vp = 6.0 * yp / d;
  const double du = record.yuv[1] - up, dv = record.yuv[2] - vp;
  // u' = u and v' = 1.5 v.
  record.deltaUPrime = static_cast<float>(du);
  record.deltaVPrime = static_cast<float>(1.5 * dv);

  // Without a temperature there is no point on the locus to measure from.
  if (record.cct == 0) {
    duv = NotMeasured;
    return;
  }
  const double distance = std::sqrt(du * du + dv * dv);
  duv = static_cast<float>(dv < 0.0 ? -distance : distance);
}

}  // namespace orva
