// The gate of the correction: gains and a matrix that turn a lit spectrum into no light,
// negative light or values that are not finite make the evaluation refuse it, whichever
// evaluation and however often the record was evaluated before; corrections that keep the light,
// and a spectrum without light, are evaluated as ever.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "captured_record.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "orva_tables/cie_illuminant_D65_5nm.h"
#include "tests/fixtures/light_losing_corrections.h"

namespace orva {
namespace {

using test::CapturedRecord;

constexpr auto kIdentity = test::kIdentityMatrix;
using Correction = test::StoredCorrection;

void Apply(ColourResult& record, const Correction& c) {
  ColourResultSetXyzGains(record, c.gains[0], c.gains[1], c.gains[2]);
  ColourResultSetSpectrumGain(record, c.gains[3]);
  ColourResultSetXyzMatrix(record, c.matrix.data());
}

constexpr const auto& kLightLost = test::kLightLosingCorrections;

std::unique_ptr<ColourResult> D65() { return CapturedRecord(tables::cie_illuminant_D65_5nm, "D65"); }

TEST(CorrectionGate, ACorrectionThatLosesTheLightIsRefusedAndTheRecordLeftAlone) {
  for (const Correction& c : kLightLost) {
    SCOPED_TRACE(c.name);
    for (const auto evaluate : {ColourResultEvaluate, ColourResultEvaluateBasic}) {
      auto record = D65();
      Apply(*record, c);
      auto before = ColourResultCreate();
      ColourResultCopy(*before, *record);
      EXPECT_FALSE(ColourResultCorrectionKeepsLight(*record));
      EXPECT_FALSE(evaluate(*record));
      EXPECT_EQ(record->illuminance, before->illuminance);
      EXPECT_EQ(record->cct, before->cct);
      EXPECT_EQ(std::memcmp(record->xyz, before->xyz, sizeof record->xyz), 0);
      EXPECT_EQ(std::memcmp(record->mainSpectrum->values, before->mainSpectrum->values,
                            sizeof record->mainSpectrum->values),
                0);
    }
  }
}

// A record evaluated once carries its spectrum gain; what it was measured as still decides.
TEST(CorrectionGate, ARecordEvaluatedBeforeIsJudgedByTheLightItWasMeasuredWith) {
  for (const Correction& c : kLightLost) {
    SCOPED_TRACE(c.name);
    auto record = D65();
    ColourResultSetSpectrumGain(*record, 2.0f);
    ASSERT_TRUE(ColourResultEvaluate(*record));
    Apply(*record, c);
    EXPECT_FALSE(ColourResultEvaluate(*record));
  }
}

TEST(CorrectionGate, CorrectionsThatKeepTheLightAndSpectraWithoutLightAreEvaluated) {
  const Correction kept[] = {
      {"new record", {1, 1, 1, 1}, kIdentity},
      {"stored gains", {1.25f, 0.75f, 1.5f, 2.0f}, kIdentity},
      {"a matrix with negative terms", {1, 1, 1, 1}, {1.5, 0.25, -0.125, 0, 2, 0, 0.5, 0, 3}},
      {"a Z row that takes the light's Z away", {1, 1, 1, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 0}},
  };
  for (const Correction& c : kept) {
    SCOPED_TRACE(c.name);
    auto record = D65();
    Apply(*record, c);
    EXPECT_TRUE(ColourResultEvaluate(*record));
    EXPECT_GT(record->illuminance, 0.0f);
  }
  for (const Correction& c : kLightLost) {
    SCOPED_TRACE(c.name);
    auto dark = CapturedRecord([](float) { return 0.0f; });
    Apply(*dark, c);
    EXPECT_TRUE(ColourResultEvaluate(*dark)) << "darkness is measured as darkness";
  }
}

}  // namespace
}  // namespace orva
