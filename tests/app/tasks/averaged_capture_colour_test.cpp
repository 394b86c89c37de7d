// The view's averaged capture reads a lamp's colour temperature on every model, the generation
// that captures with the basic command alone among them, automatically exposed, under a warm, a
// neutral and a cool lamp.
#include <gtest/gtest.h>

#include <string>

#include "app/tasks/measure_device.h"
#include "instrument/colour/cct.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "tests/app/tasks/measure_fixture.h"
#include "tests/fixtures/sim_model_names.h"

namespace orva {
namespace {

constexpr double kLamps[] = {2856, 4000, 6500};
// The meter's own spectrum keeps its sensor's temperature gain: the model that reads its
// temperature is 3.4 % high under 6500 K, the others within 2 %.
constexpr double kCctTolerance = 0.04;

// The lamp's own temperature, from its spectrum.
double LampCct(const SimLightSource& lamp) {
  const auto& cmf = tables::cie1931_2deg_cmf_1nm;
  const int columns[] = {cmf.column("xbar"), cmf.column("ybar"), cmf.column("zbar")};
  float xyz[3] = {0, 0, 0};
  for (int row = 0; row < cmf.rows; ++row) {
    const double value = lamp.at(cmf.key(row));
    for (int k = 0; k < 3; ++k) xyz[k] += static_cast<float>(value * cmf.at(row, columns[k]));
  }
  std::uint32_t kelvin = 0;
  CctFromXyz(kelvin, xyz[0], xyz[1], xyz[2]);
  return kelvin;
}

class AveragedCaptureColour : public MeasureTasks, public ::testing::WithParamInterface<SimModelProfile> {};

TEST_P(AveragedCaptureColour, ReadsEachLampsTemperature) {
  const SimModelProfile& model = GetParam();
  plug("A", std::string(model.name).c_str());
  const auto device = DevMgrFind("USB-A");
  ASSERT_TRUE(device);
  for (const double kelvin : kLamps) {
    const SimLightSource lamp = SimPlanckianLamp(kelvin, 5);
    meter->withOptics([&](SimOptics& optics) { optics.setLight(lamp); });
    const double expected = LampCct(lamp);
    ASSERT_NEAR(expected, kelvin, 0.01 * kelvin);
    auto result = ColourResultCreate();
    ASSERT_TRUE(MeasureAveraged(*device, *result, true, 0, 3)) << kelvin << " K";
    EXPECT_NEAR(result->cct, expected, kCctTolerance * expected) << kelvin << " K lamp";
  }
}

INSTANTIATE_TEST_SUITE_P(Models, AveragedCaptureColour, ::testing::ValuesIn(SimModelProfiles()),
                         test::SimModelCaseName);

}  // namespace
}  // namespace orva
