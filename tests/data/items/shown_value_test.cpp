// What a person reads for a quantity: "N/A" for a value not measured or not a number and for
// what the evaluation leaves undefined for the light, decided by what the evaluation did and not
// by the value, so that a real 0 stays 0; data files keep what the result holds.
#include "data/items/shown_value.h"

#include <gtest/gtest.h>

#include <limits>

#include "data/items/item_dictionary.h"
#include "data/queues/queue_entry.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/sim/sim_light_source.h"

namespace orva {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class ShownValue : public ::testing::Test {
 protected:
  ShownValue() {
    ColourResult& r = *entry_->result;
    r.cct = 5000;
    r.ra = 82.5f;
    r.tm30.cct = 5000.0f;
  }
  std::string shown(const char* name) const {
    return ItemShownText(QString::fromLatin1(name), entry_.get(), {});
  }

  std::unique_ptr<TSPTankQItem> entry_ = NewQueueEntry<TSPTankQItem>();
};

TEST_F(ShownValue, ValuesNotMeasuredOrNotNumbersReadNotApplicableAndHugeOnesInExponentForm) {
  ColourResult& r = *entry_->result;
  const struct {
    const char* name;
    float* field;
    float value;
    const char* text;
  } cases[] = {
      {"Duv", &r.duv, NotMeasured, "N/A"},
      {"Duv", &r.duv, -0.0005f, "-0.0005"},
      {"x", &r.yxy[1], kNaN, "N/A"},
      {"LUX", &r.illuminance, kInfinity, "N/A"},
      {"LUX", &r.illuminance, -kInfinity, "N/A"},
      {"LUX", &r.illuminance, 3.4e37f, "3.4E+37"},
      {"IRR", &r.irradiance, -3.4e37f, "-3.4E+37"},
      {"PPFD", &r.ppfd, 999999.0f, "999999"},
      {"Flicker Idx", &r.flickerIndex, NotMeasured, "N/A"},
      // Not a hundred times the not-measured value.
      {"Pct Flicker", &r.percentFlicker, NotMeasured, "N/A"},
      {"Pct Flicker", &r.percentFlicker, 0.125f, "12.50"},
      {"Purity", &r.purity, kNaN, "N/A"},
      {"R9", &r.ri[8], NotMeasured, "N/A"},
      {"R9", &r.ri[8], -12.25f, "-12.3"},
  };
  for (const auto& c : cases) {
    *c.field = c.value;
    EXPECT_EQ(shown(c.name), c.text) << c.name << " " << c.value;
  }
  EXPECT_EQ(ShownNumber(kNaN, FormatFixed2, {}), "N/A");
  EXPECT_EQ(ShownNumber(2.5e9f, FormatFixed2, {',', '.'}), "2,5E+09");
  EXPECT_EQ(ShownNumber(-999.0f, FormatFixed0, {}), "N/A");
}

// The evaluation finds no temperature to choose a rendering reference by: it leaves CCT at 0 and
// the rendering figures at 0, and says so in the TM-30 block's temperature.
TEST_F(ShownValue, WhatTheEvaluationLeftUndefinedReadsNotApplicableARealZeroStays) {
  ColourResult& r = *entry_->result;
  const char* const figures[] = {"CRI", "R1", "R9", "R15", "CQS", "TLCI", "GAI", "Rf", "Rg"};
  r.ra = r.cqs = r.tlci = r.gai = r.tm30.rf = r.tm30.rg = 0.0f;
  std::fill(std::begin(r.ri), std::end(r.ri), 0.0f);
  for (const char* name : figures) EXPECT_EQ(shown(name), "0.0") << "computed: " << name;
  EXPECT_TRUE(HasRenderingFigures(r));

  r.tm30.cct = -1.0f;
  r.cct = 0;
  for (const char* name : figures) EXPECT_EQ(shown(name), "N/A") << "not computed: " << name;
  EXPECT_EQ(shown("CCT"), "N/A");
  EXPECT_EQ(shown("x"), "0.0000") << "the chromaticity is still measured";
  EXPECT_FALSE(HasVectorGraphic(r));
  // The file keeps what the result holds.
  EXPECT_EQ(ItemValueText(u"CRI", entry_.get(), {}), "0.0");
}

TEST_F(ShownValue, AHorticulturalLightHasNoTemperatureAndNoRenderingFiguresAWhiteOneHasBoth) {
  ColourTablesInit();
  const auto evaluate = [](ColourResult& r, auto value) {
    SpectrumRecord& s = *r.mainSpectrum;
    s.start = 380.0f;
    s.end = 780.0f;
    s.count = 401;
    s.scale = 1.0f;
    for (int i = 0; i < 401; ++i) s.values[i] = value(380.0 + i);
    r.xGain = r.yGain = r.zGain = r.spectrumGain = 1.0f;
    for (int k = 0; k < 9; ++k) r.correctionMatrix[k] = k % 4 == 0 ? 1.0 : 0.0;
    ASSERT_TRUE(ColourResultEvaluate(r));
  };
  const SimLightSource grow = SimHorticulturalLed(1.0);
  evaluate(*entry_->result, [&](double w) { return static_cast<float>(grow.at(w)); });
  for (const char* name : {"CCT", "CRI", "R9", "TLCI", "Rf", "Rg", "Duv"})
    EXPECT_EQ(shown(name), "N/A") << name;
  EXPECT_NE(shown("PPFD"), "N/A");

  auto white = NewQueueEntry<TSPTankQItem>();
  evaluate(*white->result, [](double) { return 1.0f; });
  for (const char* name : {"CCT", "CRI", "R9", "TLCI", "Rf", "Rg", "Duv"})
    EXPECT_NE(ItemShownText(QString::fromLatin1(name), white.get(), {}), "N/A") << name;
  EXPECT_TRUE(HasVectorGraphic(*white->result));
}

TEST(ShownBinValue, TheBinPageReadsTheSameWay) {
  auto entry = NewQueueEntry<TBinTankQItem>();
  entry->result->duv = NotMeasured;
  entry->result->ppfd = 12.3456f;
  EXPECT_EQ(BinItemShownText(u"Duv", *entry, {}), "N/A");
  EXPECT_EQ(BinItemShownText(u"PPFD", *entry, {}), "12.346");
}

}  // namespace
}  // namespace orva
