// What one evaluation shares among CRI, CQS, TLCI and TM-30: the temperature each of them would
// find on its own, the reference of that temperature, and both lights at unit luminance.
#include "instrument/colour/rendering_light.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instrument/colour/cct.h"
#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/rendering_reference.h"
#include "orva_tables/cie_illuminants_F1_F12_5nm.h"
#include "orva_tables/cie_led_illuminants_5nm.h"
#include "tests/fixtures/record_under_evaluation.h"

namespace orva {
namespace {

using test::MonochromaticLine;
using test::OnOneNanometreGrid;
using test::TableLight;

SpectrumRecord Generated(std::int32_t (*generator)(SpectrumRecord&, float), float kelvin) {
  SpectrumRecord spectrum;
  EXPECT_EQ(generator(spectrum, kelvin), 0);
  return OnOneNanometreGrid(spectrum);
}

SpectrumRecord Dark() {
  SpectrumRecord dark = MonochromaticLine(555);
  dark.values[555 - 380] = 0.0f;
  return dark;
}

std::vector<std::pair<std::string, SpectrumRecord>> Lights() {
  std::vector<std::pair<std::string, SpectrumRecord>> lights;
  for (const auto* table : {&tables::cie_led_illuminants_5nm, &tables::cie_illuminants_F1_F12_5nm})
    for (int c = 0; c < table->columns; ++c)
      lights.emplace_back(table->columnNames[c], TableLight(*table, table->columnNames[c]));
  for (float kelvin : {1800.0f, 2856.0f, 4999.0f, 5000.0f, 6500.0f, 12000.0f})
    lights.emplace_back("Planckian " + std::to_string(kelvin), Generated(SpecPlanck, kelvin));
  for (int nm = 480; nm <= 600; nm += 30) lights.emplace_back(std::to_string(nm) + " nm", MonochromaticLine(nm));
  return lights;
}

// The metrics each asked for the temperature with their own summation mode; the shared one is
// what every one of them would have found.
TEST(RenderingLight, TheTemperatureIsTheOneEachMetricWouldFind) {
  for (auto& [name, light] : Lights()) {
    SCOPED_TRACE(name);
    RenderingLight shared;
    RenderingLightPrepare(shared, light);
    EXPECT_EQ(shared.kelvin, SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeCri));
    EXPECT_EQ(shared.kelvin, SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeCqs));
    EXPECT_EQ(shared.kelvin, SpecCct(CctKindRefined, kObserverCie1931, &light, XyzModeStandard));
    EXPECT_EQ(shared.kelvin, SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeUnscaled));
  }
}

TEST(RenderingLight, HoldsTheReferenceOfTheTemperatureAndBothLightsAtUnitLuminance) {
  for (auto& [name, light] : Lights()) {
    SCOPED_TRACE(name);
    RenderingLight shared;
    RenderingLightPrepare(shared, light);
    if (shared.kelvin < 0.0f) continue;
    SpectrumRecord expected;
    ASSERT_TRUE(RenderingReference(expected, shared.kelvin));
    ASSERT_EQ(shared.reference.count, 531);
    EXPECT_EQ(shared.reference.start, 300.0f);
    for (int i = 0; i < expected.count; ++i) ASSERT_EQ(shared.reference.values[i], expected.values[i]) << i;
    ASSERT_TRUE(shared.tables);
    EXPECT_NEAR(shared.referenceWhite[1], 1.0f, 1e-5f);
    EXPECT_NEAR(shared.lightWhite[1], 1.0f, 1e-5f);
    // The light itself stays in physical form for TLCI and TM-30.
    EXPECT_EQ(shared.light.scale, 1.0f);
    for (int i = 0; i < light.count; ++i) ASSERT_EQ(shared.light.values[i], light.values[i]);
  }
}

TEST(RenderingLight, NoTemperatureOrARefusedReferenceLeavesNoReferenceAndNoTables) {
  const struct {
    const char* what;
    SpectrumRecord light;
    bool temperature;
  } cases[] = {
      {"dark", Dark(), false},
      {"a 450 nm line", MonochromaticLine(450), false},
      // Robertson finds about 50000 K; daylight is defined only up to 35000 K.
      {"Planckian 50000 K", Generated(SpecPlanck, 50000.0f), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RenderingLight shared;
    RenderingLightPrepare(shared, c.light);
    EXPECT_EQ(shared.kelvin >= 0.0f, c.temperature);
    EXPECT_EQ(shared.reference.count, 0);
    EXPECT_FALSE(shared.tables);
  }
}

}  // namespace
}  // namespace orva
