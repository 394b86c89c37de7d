// The Planckian radiator against physical constants and published locus points.
#include "instrument/colour/planck.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orva_tables/robertson_isotemperature.h"

namespace {

using orva::PlanckExitance;
using orva::PlanckianXy;

TEST(PlanckExitance, IntegratesToStefanBoltzmann) {
  // The total exitance of a full radiator is σT⁴ (σ = 5.670374e-8 W m⁻² K⁻⁴, CODATA 2018).
  for (const double kelvin : {2000.0, 2856.0, 6500.0}) {
    SCOPED_TRACE(kelvin);
    double total = 0.0;
    for (double nm = 50.0; nm < 200000.0; nm += 1.0) total += PlanckExitance(nm + 0.5, kelvin) * 1e-9;
    EXPECT_NEAR(total / (5.670374e-8 * std::pow(kelvin, 4)), 1.0, 1e-4);
  }
}

TEST(PlanckExitance, PeaksWhereWienPutsIt) {
  // Wien's displacement law: λmax = 2.897772e-3 m·K / T.
  for (const double kelvin : {3000.0, 5000.0}) {
    SCOPED_TRACE(kelvin);
    const double peakNm = 2.897772e-3 / kelvin * 1e9;
    EXPECT_GT(PlanckExitance(peakNm, kelvin), PlanckExitance(peakNm - 2.0, kelvin));
    EXPECT_GT(PlanckExitance(peakNm, kelvin), PlanckExitance(peakNm + 2.0, kelvin));
  }
}

TEST(PlanckianXy, IlluminantATemperature) {
  float x = 0, y = 0, z = 0;
  PlanckianXy(2856.0f, &x, &y, &z);
  EXPECT_NEAR(x, 0.44754, 5e-6);
  EXPECT_NEAR(y, 0.40744, 5e-6);
  EXPECT_NEAR(x + y + z, 1.0, 1e-6);
  // CIE 15:2004 defines illuminant A as this radiator (2848 K on c2 = 1.435e-2, that is
  // 2856 K on 1.4388e-2) and gives (0.44757, 0.40745) from the 1 nm observer; the
  // four-decimal 5 nm table stays within a few 1e-5 of it.
  EXPECT_NEAR(x, 0.44757, 5e-5);
  EXPECT_NEAR(y, 0.40745, 5e-5);
}

TEST(PlanckianXy, FollowsRobertsonsIsotemperatureTable) {
  // Robertson (1968), as tabulated by Wyszecki and Stiles: CIE 1960 (u, v) of the
  // Planckian locus at 10 to 600 mired.
  const auto& table = orva::tables::robertson_isotemperature;
  for (int row = 0; row < table.rows; ++row) {
    const double mired = table.key(row);
    if (mired == 0.0) continue;
    SCOPED_TRACE(mired);
    float x = 0, y = 0, z = 0;
    PlanckianXy(static_cast<float>(1e6 / mired), &x, &y, &z);
    const double d = -2.0 * x + 12.0 * y + 3.0;
    EXPECT_NEAR(4.0 * x / d, table.at(row, table.column("u")), 1e-4);
    EXPECT_NEAR(6.0 * y / d, table.at(row, table.column("v")), 1e-4);
  }
}

TEST(PlanckianXy, NoChromaticityWithoutRadiation) {
  // 1 K and below by definition; some tens of kelvin because nothing is radiated
  // between 380 and 780 nm that a double can hold.
  for (const float kelvin : {1.0f, 0.5f, 0.0f, -300.0f, 10.0f}) {
    SCOPED_TRACE(kelvin);
    float x = 9, y = 9, z = 9;
    PlanckianXy(kelvin, &x, &y, &z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
  }
}

}  // namespace
