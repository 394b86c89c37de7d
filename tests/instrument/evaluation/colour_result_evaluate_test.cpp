// The evaluation sequence: the chromaticity steps, what each path leaves in the record, and
// whole lights against their published values.
#include "instrument/colour/colour_result_evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "captured_record.h"
#include "instrument/colour/colour_quality_scale.h"
#include "instrument/colour/colour_rendering_index.h"
#include "instrument/colour/gallilux.h"
#include "instrument/colour/melanopic.h"
#include "instrument/colour/photometry.h"
#include "instrument/colour/photon_flux.h"
#include "instrument/colour/spectrum_gate.h"
#include "instrument/colour/television_consistency_index.h"
#include "instrument/colour/tm30.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "orva_tables/cie_illuminant_A_5nm.h"
#include "orva_tables/cie_illuminant_D65_5nm.h"
#include "orva_tables/cie_illuminants_F1_F12_5nm.h"

namespace orva {
namespace {

using test::CapturedRecord;

// The capture normalises the spectrum, so the value ends up in the product of values and scale;
// PhysicalValue would give it back.
std::unique_ptr<ColourResult> Flat(float value) {
  return CapturedRecord([value](float) { return value; });
}

// Works out the expected illuminance independently of the evaluation: 683 lm/W times the sum of
// ybar at 1 nm, with 0.683 because the spectrum is in milliwatts. The sum over 380 to 780 nm is
// about 106.86, which gives 72.98 lx. rowOf(380) finds the starting row, since the table need not
// begin there.
double FlatIlluminance() {
  const auto& cmf = tables::cie1931_2deg_cmf_1nm;
  const int first = cmf.rowOf(380);
  double sum = 0.0;
  for (int i = 0; i < test::kCapturePoints; ++i) sum += cmf.at(first + i, cmf.column("ybar"));
  return 0.683 * sum;
}

TEST(ColourResultEvaluate, FlatSpectrumOfOneMilliwatt) {
  auto record = Flat(1.0f);
  ColourResultEvaluate(*record);
  // The helper is itself checked against a literal, so a mistake in the table or in its row offset
  // cannot pass by agreeing with the evaluation.
  EXPECT_NEAR(FlatIlluminance(), 72.983, 5e-4);
  EXPECT_NEAR(record->illuminance, FlatIlluminance(), 1e-3);
  // Exact equality: the illuminance and the first element of yxy are the Y value itself, not a
  // second calculation of it.
  EXPECT_EQ(record->illuminance, record->xyz[1]);
  EXPECT_EQ(record->yxy[0], record->xyz[1]);
  // Equal energy at all wavelengths has x = y = 1/3 by the construction of the CIE observers. The
  // small tolerance covers the cut to 380-780 nm and the sampling.
  EXPECT_NEAR(record->yxy[1], 1.0 / 3.0, 2e-4);
  EXPECT_NEAR(record->yxy[2], 1.0 / 3.0, 2e-4);
  EXPECT_NEAR(record->yxy10[1], 1.0 / 3.0, 2e-4);
  EXPECT_NEAR(record->yxy10[2], 1.0 / 3.0, 2e-4);
  EXPECT_EQ(record->lightSourceMode, 1);
  EXPECT_EQ(record->peakValue, 1.0f);
  EXPECT_EQ(record->mainSpectrum->scale, 1.0f);
  for (int i = 0; i < test::kCapturePoints; ++i) ASSERT_EQ(record->mainSpectrum->values[i], 1.0f) << i;
  EXPECT_NEAR(record->photopic, record->illuminance, 1e-3);
  EXPECT_NEAR(record->footCandles, record->illuminance / 10.76, 1e-4);
  // 1 mW/(m²·nm) over 400 nm by the trapezoid rule.
  EXPECT_NEAR(record->irradiance, 0.4f, 1e-5);
}

// One gate at the entry: a spectrum no light gives is a failed measurement; the record is left
// exactly as it was.
TEST(ColourResultEvaluate, ASpectrumNoLightGivesIsRefusedAndLeavesTheRecord) {
  // The cases separate two kinds of refusal. 5e36 is a finite float, yet at 72.98 lx per unit of
  // flat spectrum it would give 3.65e38, above the largest float of about 3.40e38; a check for
  // finite input alone would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::function<void(ColourResult&)> spoil;
    SpectrumRefusal refusal;
  } cases[] = {
      {"a value not a number", [&](ColourResult& r) { r.mainSpectrum->values[200] = nan; },
       SpectrumRefusal::NotFinite},
      {"an infinite scale",
       [](ColourResult& r) { r.mainSpectrum->scale = std::numeric_limits<float>::infinity(); },
       SpectrumRefusal::NotFinite},
      {"values of 5e36", [](ColourResult& r) { r.mainSpectrum->scale = 5e36f; }, SpectrumRefusal::Absurd},
      {"a spectrum gain that makes them so", [](ColourResult& r) { r.spectrumGain = 1e31f; },
       SpectrumRefusal::Absurd},
      {"a start not a number", [&](ColourResult& r) { r.mainSpectrum->start = nan; },
       SpectrumRefusal::NotFinite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The full and the basic evaluation share one signature, so both are held to the same refusal.
    for (const auto evaluate : {ColourResultEvaluate, ColourResultEvaluateBasic}) {
      auto record = Flat(1.0f);
      // The gain is set to 1 before the record is spoiled, so each case has a single cause; the
      // gain case then overwrites it.
      record->spectrumGain = 1.0f;
      c.spoil(*record);
      // The gate is asked directly first, which pins the reason; the evaluation itself only
      // returns false.
      EXPECT_EQ(SpectrumGate(*record->mainSpectrum, record->spectrumGain), c.refusal);
      auto before = ColourResultCreate();
      // The copy is taken after spoiling, because the refused record must keep its bad values too
      // and not be tidied up.
      ColourResultCopy(*before, *record);
      EXPECT_FALSE(evaluate(*record));
      // Bytes are compared because some cases contain a NaN, which is unequal to itself under ==.
      EXPECT_EQ(std::memcmp(record->mainSpectrum.get(), before->mainSpectrum.get(), sizeof(SpectrumRecord)),
                0);
      EXPECT_EQ(record->xyz[1], before->xyz[1]);
      EXPECT_EQ(record->cct, before->cct);
    }
  }
  // The limit is inclusive: a flat light exactly at it is accepted, and its Y still fits in a
  // float.
  auto largest = Flat(kLargestSpectralValue);
  EXPECT_TRUE(ColourResultEvaluate(*largest)) << "the largest value taken";
  EXPECT_TRUE(std::isfinite(largest->xyz[1]));
}

TEST(ColourResultEvaluate, ChromaticitiesFollowTheirDefinitions) {
  auto record = CapturedRecord(tables::cie_illuminant_A_5nm, "A");
  ColourResultEvaluate(*record);
  // The expected values are worked out in double from the stored floats, so only the rounding of
  // the evaluation's own float arithmetic is left for EXPECT_FLOAT_EQ to absorb.
  const double X = record->xyz[0], Y = record->xyz[1], Z = record->xyz[2];
  EXPECT_FLOAT_EQ(record->yxy[1], X / (X + Y + Z));
  // The CIE 1960 pair: u and v share the denominator X + 15Y + 3Z.
  EXPECT_FLOAT_EQ(record->yuv[1], 4 * X / (X + 15 * Y + 3 * Z));
  EXPECT_FLOAT_EQ(record->yuv[2], 6 * Y / (X + 15 * Y + 3 * Z));
  // CIE 1976 keeps u and stretches v by 1.5, so v' is 9Y over the same denominator, as the 10°
  // check below spells out.
  EXPECT_FLOAT_EQ(record->yuvPrime[1], record->yuv[1]);
  EXPECT_FLOAT_EQ(record->yuvPrime[2], 1.5f * record->yuv[2]);
  EXPECT_EQ(record->yuv[0], record->xyz[1]);
  EXPECT_EQ(record->yuvPrime[0], record->xyz[1]);
  const double X10 = record->xyz10[0], Y10 = record->xyz10[1], Z10 = record->xyz10[2];
  EXPECT_EQ(record->yxy10[0], record->xyz10[1]);
  EXPECT_FLOAT_EQ(record->yxy10[2], Y10 / (X10 + Y10 + Z10));
  EXPECT_FLOAT_EQ(record->yuvPrime10[2], 9 * Y10 / (X10 + 15 * Y10 + 3 * Z10));
}

// Expected values for one light. A zero in x10 or ra switches that check off, so a real zero could
// not be expressed here.
struct PublishedLight {
  const tables::ColourTable* table;
  const char* column;
  double x, y;        // CIE 1931 2°
  double x10, y10;    // CIE 1964 10°, 0 where not checked
  std::uint32_t cct;  // K
  double cctTolerance;
  double ra;  // 0 where not checked
};

// CIE 15:2004 tables of the standard and fluorescent illuminants, CIE 13.3 Ra as published
// (rounded to whole numbers).
const PublishedLight kPublishedLights[] = {
    {&tables::cie_illuminant_A_5nm, "A", 0.44757, 0.40745, 0.45117, 0.40594, 2856, 3, 0},
    {&tables::cie_illuminant_D65_5nm, "D65", 0.31271, 0.32902, 0.31382, 0.33100, 6504, 5, 0},
    {&tables::cie_illuminants_F1_F12_5nm, "F2", 0.37208, 0.37529, 0, 0, 4230, 15, 64},
    {&tables::cie_illuminants_F1_F12_5nm, "F7", 0.31292, 0.32933, 0, 0, 6500, 15, 90},
    {&tables::cie_illuminants_F1_F12_5nm, "F11", 0.38052, 0.37713, 0, 0, 4000, 15, 83},
};

TEST(ColourResultEvaluate, PublishedIlluminants) {
  for (const PublishedLight& light : kPublishedLights) {
    SCOPED_TRACE(light.column);
    auto record = CapturedRecord(*light.table, light.column);
    ColourResultEvaluate(*record);
    // The tables are published at 5 nm and are interpolated to the meter's 1 nm grid.
    EXPECT_NEAR(record->yxy[1], light.x, 5e-4);
    EXPECT_NEAR(record->yxy[2], light.y, 5e-4);
    // x10 alone decides for the pair, so a new entry must give both 10° values or neither.
    if (light.x10 != 0) {
      EXPECT_NEAR(record->yxy10[1], light.x10, 5e-4);
      EXPECT_NEAR(record->yxy10[2], light.y10, 5e-4);
    }
    EXPECT_NEAR(record->cct, light.cct, light.cctTolerance);
    // The published Ra is a whole number and so up to 0.5 off already; the tolerance of 1 leaves
    // the rest for the interpolation from 5 nm.
    if (light.ra != 0) {
      EXPECT_NEAR(record->ra, light.ra, 1.0);
    }
  }
}

// Illuminant A is a Planckian radiator, so it lies on the locus and is its own reference for
// colour rendering, with Ra 100. D65 is a daylight phase, whose positive duv also fixes the sign:
// above the locus counts as positive.
TEST(ColourResultEvaluate, IlluminantAIsPlanckianAndD65LiesAboveTheLocus) {
  auto a = CapturedRecord(tables::cie_illuminant_A_5nm, "A");
  ColourResultEvaluate(*a);
  EXPECT_NEAR(a->duv, 0.0, 2e-4);
  EXPECT_NEAR(a->ra, 100.0, 0.1);
  auto d65 = CapturedRecord(tables::cie_illuminant_D65_5nm, "D65");
  ColourResultEvaluate(*d65);
  EXPECT_NEAR(d65->duv, 0.0032, 3e-4);
}

// CIE F2 against the published IES TM-30-15 calculator, through the whole sequence.
TEST(ColourResultEvaluate, CieF2GamutIndexAsPublished) {
  auto record = CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F2");
  ColourResultEvaluate(*record);
  EXPECT_NEAR(record->tm30.rg, 86.0f, 2.0f);
}

// The evaluation reads the spectrum once for its four weighted sums; each comes out as the
// quantity's own function gives it on the light in physical form.
TEST(ColourResultEvaluate, WeightedSumsAreWhatEachQuantityGivesAlone) {
  const struct {
    const char* name;
    std::unique_ptr<ColourResult> record;
  } lights[] = {
      {"F11", CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F11")},
      {"A", CapturedRecord(tables::cie_illuminant_A_5nm, "A")},
      {"blue line",
       CapturedRecord([](float nm) { return std::exp(-0.5f * std::pow((nm - 450.0f) / 8.0f, 2.0f)); })},
  };
  for (const auto& light : lights) {
    SCOPED_TRACE(light.name);
    // The copy is made before the evaluation, which may rescale the spectrum. The gain is then
    // applied by hand, because the quantities' own functions expect the light in physical form.
    auto alone = ColourResultCreate();
    ColourResultCopy(*alone, *light.record);
    SpectrumApplyGain(*alone->mainSpectrum, light.record->spectrumGain);
    // The array is const, but it holds pointers, so the record behind this one can still be
    // evaluated in place.
    ColourResultEvaluate(*light.record);
    const ColourResult& evaluated = *light.record;
    // Illuminance comes from the XYZ step, which is not run on this record; it is filled in before
    // the functions that follow, so that ratios rest on the same value in both records.
    alone->illuminance = evaluated.illuminance;
    ColourResultLuminousIntegrals(*alone);
    MelanopicIlluminance(*alone);
    GalliluxIlluminance(*alone);
    // Exact equality means that the combined pass must add its terms in the same order and
    // precision as the separate functions. Changing the summation on one side only breaks this.
    EXPECT_EQ(evaluated.photopic, alone->photopic);
    EXPECT_EQ(evaluated.scotopic, alone->scotopic);
    EXPECT_EQ(evaluated.spRatio, alone->spRatio);
    EXPECT_EQ(evaluated.melanopic, alone->melanopic);
    EXPECT_EQ(evaluated.mpRatio, alone->mpRatio);
    EXPECT_EQ(evaluated.gallilux, alone->gallilux);
    // Without this, two records that were both left at zero would count as equal.
    EXPECT_GT(evaluated.melanopic, 0.0f);
  }
}

// Each metric of the sequence runs on the light in physical form, as the metric would on its
// own: the sequence hands over the right copy in the right state.
TEST(ColourResultEvaluate, EachMetricSeesTheLightInPhysicalForm) {
  // The same table light takes two routes: through capture, normalisation and the whole sequence,
  // and straight into the metrics called one by one.
  const SpectrumRecord light = test::TableLight(tables::cie_illuminants_F1_F12_5nm, "F11");
  auto evaluated = CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F11");
  ColourResultEvaluate(*evaluated);

  auto direct = test::RecordUnderEvaluation(light);
  // The direct record never goes through the XYZ step, so its illuminance has to be supplied
  // before the metrics run.
  direct->illuminance = evaluated->illuminance;
  PhotonFluxBands(*direct);
  // The shared light is built once from the record and handed to the four colour metrics, so it
  // must be made before them and from the spectrum in its physical form.
  const auto shared = test::SharedLight(*direct);
  ColourRenderingIndex(*direct, *shared);
  ColourQualityScale(*direct, *shared);
  TelevisionConsistencyIndex(*direct, *shared);
  Tm30Evaluate(*direct, *shared);
  MelanopicIlluminance(*direct);
  Irradiance(*direct);
  GalliluxIlluminance(*direct);

  // Indices get an absolute tolerance, while fluxes and irradiances get one relative to their
  // size. Exact equality is not asked for, because normalising and scaling back rounds the values
  // differently from the direct route.
  EXPECT_NEAR(evaluated->ra, direct->ra, 1e-3);
  EXPECT_NEAR(evaluated->ri[8], direct->ri[8], 1e-3);
  EXPECT_NEAR(evaluated->cqs, direct->cqs, 1e-3);
  EXPECT_NEAR(evaluated->tlci, direct->tlci, 1e-3);
  EXPECT_NEAR(evaluated->tm30.rf, direct->tm30.rf, 1e-3);
  EXPECT_NEAR(evaluated->tm30.rg, direct->tm30.rg, 1e-3);
  EXPECT_NEAR(evaluated->gai, direct->gai, 1e-3);
  EXPECT_NEAR(evaluated->ppfd, direct->ppfd, 1e-4 * direct->ppfd);
  EXPECT_NEAR(evaluated->pfd, direct->pfd, 1e-4 * direct->pfd);
  EXPECT_NEAR(evaluated->melanopic, direct->melanopic, 1e-4 * direct->melanopic);
  EXPECT_NEAR(evaluated->mpRatio, direct->mpRatio, 1e-5);
  EXPECT_NEAR(evaluated->irradiance, direct->irradiance, 1e-4 * direct->irradiance);
  EXPECT_NEAR(evaluated->gallilux, direct->gallilux, 1e-4 * direct->gallilux);
  // Agreement alone would also hold if both routes left zeros, so the main results must be
  // positive.
  EXPECT_GT(evaluated->ra, 0.0f);
  EXPECT_GT(evaluated->cqs, 0.0f);
  EXPECT_GT(evaluated->tlci, 0.0f);
  EXPECT_GT(evaluated->spRatio, 0.0f);
  EXPECT_GT(evaluated->purity, 0.0f);
  EXPECT_GE(evaluated->dominantWavelength, 380.0f);
  // Going to int and back changes any fraction, so this holds only if the dominant wavelength is a
  // whole number of nanometres.
  EXPECT_EQ(evaluated->dominantWavelength,
            static_cast<float>(static_cast<int>(evaluated->dominantWavelength)));
}

TEST(ColourResultEvaluate, GainOnXDoublesXAndLeavesWhatComesFromYAlone) {
  auto plain = CapturedRecord(tables::cie_illuminant_D65_5nm, "D65");
  auto gained = CapturedRecord(tables::cie_illuminant_D65_5nm, "D65");
  ColourResultSetXyzGains(*gained, 2.0f, 1.0f, 1.0f);
  ColourResultEvaluate(*plain);
  ColourResultEvaluate(*gained);
  EXPECT_FLOAT_EQ(gained->xyz[0], 2.0f * plain->xyz[0]);
  EXPECT_EQ(gained->xyz[1], plain->xyz[1]);
  EXPECT_EQ(gained->xyz[2], plain->xyz[2]);
  const double X = gained->xyz[0], Y = gained->xyz[1], Z = gained->xyz[2];
  EXPECT_FLOAT_EQ(gained->yxy[1], X / (X + Y + Z));
  EXPECT_GT(gained->yxy[1], plain->yxy[1]);
  EXPECT_EQ(gained->illuminance, plain->illuminance);
  EXPECT_EQ(gained->footCandles, plain->footCandles);
  EXPECT_EQ(gained->photopic, plain->photopic);
  EXPECT_EQ(gained->spRatio, plain->spRatio);
  EXPECT_EQ(gained->mpRatio, plain->mpRatio);
  // CCT depends on the chromaticity, so it has to move with X even though the light's spectrum is
  // unchanged.
  EXPECT_NE(gained->cct, plain->cct);
}

// A zero Y row is no light at all: the gate of the correction refuses it.
TEST(ColourResultEvaluate, ZeroMatrixRowOfXOrZZeroesItsValue) {
  for (int row : {0, 2}) {
    SCOPED_TRACE(row);
    auto plain = CapturedRecord(tables::cie_illuminant_D65_5nm, "D65");
    auto record = CapturedRecord(tables::cie_illuminant_D65_5nm, "D65");
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // In a 3 by 3 matrix stored row by row the diagonal lies at 0, 4 and 8, so row * 4 clears the
    // only non-zero entry of row 0 or row 2.
    matrix[row * 4] = 0;
    ColourResultSetXyzMatrix(*record, matrix);
    ASSERT_TRUE(ColourResultEvaluate(*plain));
    ASSERT_TRUE(ColourResultEvaluate(*record));
    for (int c = 0; c < 3; ++c) {
      // The untouched rows must match exactly: multiplying by one and adding zeros costs no
      // rounding. The same matrix acts on the 2° and the 10° values.
      EXPECT_EQ(record->xyz[c], c == row ? 0.0f : plain->xyz[c]) << c;
      EXPECT_EQ(record->xyz10[c], c == row ? 0.0f : plain->xyz10[c]) << c;
    }
  }
}

TEST(ColourResultEvaluate, MatrixMixesTheGainedValues) {
  auto plain = CapturedRecord(tables::cie_illuminant_A_5nm, "A");
  auto record = CapturedRecord(tables::cie_illuminant_A_5nm, "A");
  ColourResultSetXyzGains(*record, 1.0f, 2.0f, 1.0f);
  // The layout is row by row, the last three numbers making the new Z. Read by columns, the same
  // array would add half of Z to X and leave Z alone.
  const double matrix[9] = {1, 0, 0, 0, 1, 0, 0.5, 0, 1};  // Z + X / 2
  ColourResultSetXyzMatrix(*record, matrix);
  ColourResultEvaluate(*plain);
  ColourResultEvaluate(*record);
  EXPECT_FLOAT_EQ(record->xyz[1], 2.0f * plain->xyz[1]);
  EXPECT_FLOAT_EQ(record->xyz[2], plain->xyz[2] + 0.5f * plain->xyz[0]);
  // Illuminance follows the corrected Y, so a gain on Y reaches it, unlike the gain on X above.
  EXPECT_FLOAT_EQ(record->illuminance, 2.0f * plain->illuminance);
}

// Every quantity that only the full sequence writes, set to v.
void FillFullOnlyQuantities(ColourResult& r, float v) {
  // This list and the one in ExpectFullOnlyQuantities belong together: a field filled here but not
  // checked there could be overwritten by the basic path unnoticed.
  r.ra = v;
  for (float& ri : r.ri) ri = v;
  r.cqs = r.tlci = r.gai = v;
  r.tm30.rf = r.tm30.rg = r.tm30.cct = v;
  for (float& f : r.tm30.sampleFidelity) f = v;
  for (float& f : r.tm30.localFidelity) f = v;
  r.pfd = r.ppfd = r.pfdUv = r.pfdB = r.pfdG = r.pfdR = r.pfdFr = v;
  r.melanopic = r.mpRatio = r.irradiance = r.gallilux = v;
}

void ExpectFullOnlyQuantities(const ColourResult& r, float v) {
  // Compares bits, so even a value recomputed to almost the same number counts as written.
  const auto same = [v](float f) { return std::memcmp(&f, &v, sizeof f) == 0; };
  EXPECT_TRUE(same(r.ra) && same(r.cqs) && same(r.tlci) && same(r.gai));
  for (float ri : r.ri) EXPECT_TRUE(same(ri));
  EXPECT_TRUE(same(r.tm30.rf) && same(r.tm30.rg) && same(r.tm30.cct));
  for (float f : r.tm30.sampleFidelity) EXPECT_TRUE(same(f));
  for (float f : r.tm30.localFidelity) EXPECT_TRUE(same(f));
  for (float f : {r.pfd, r.ppfd, r.pfdUv, r.pfdB, r.pfdG, r.pfdR, r.pfdFr}) EXPECT_TRUE(same(f));
  for (float f : {r.melanopic, r.mpRatio, r.irradiance, r.gallilux}) EXPECT_TRUE(same(f));
}

TEST(ColourResultEvaluateBasic, ComputesTheColourAndLeavesTheRestAsTheCaptureLeftIt) {
  auto full = CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F7");
  auto basic = CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F7");
  // An unlikely value for any of these quantities. 1e-7 is about 13 float steps at 0.1, so the sum
  // is distinct from plain 0.1f, and a field that was reset or recalculated stands out.
  const float captured = 0.1f + 1e-7f;
  FillFullOnlyQuantities(*basic, captured);
  ColourResultEvaluate(*full);
  ColourResultEvaluateBasic(*basic);
  ExpectFullOnlyQuantities(*basic, captured);
  // The colour steps must give identical results in both paths, hence equality without tolerance;
  // a shortcut in the basic path that rounds differently would fail here.
  EXPECT_EQ(basic->yxy[1], full->yxy[1]);
  EXPECT_EQ(basic->yxy10[2], full->yxy10[2]);
  EXPECT_EQ(basic->cct, full->cct);
  EXPECT_EQ(basic->illuminance, full->illuminance);
  EXPECT_EQ(basic->spRatio, full->spRatio);
  EXPECT_EQ(basic->duv, full->duv);
  EXPECT_EQ(basic->deltaVPrime, full->deltaVPrime);
  EXPECT_EQ(basic->footCandles, full->footCandles);
  EXPECT_EQ(basic->dominantWavelength, full->dominantWavelength);
  EXPECT_EQ(basic->purity, full->purity);
  EXPECT_EQ(basic->peakValue, full->peakValue);
  EXPECT_EQ(basic->mainSpectrum->scale, full->mainSpectrum->scale);
}

TEST(ColourResultEvaluate, AllZeroSpectrumKeepsTheQuantitiesAndEndsWithScaleOne) {
  auto record = CapturedRecord(tables::cie_illuminant_A_5nm, "A");
  // A first evaluation of a real light fills the record with non-zero results, so that keeping
  // them can be told apart from never writing them.
  ColourResultEvaluate(*record);
  auto before = ColourResultCreate();
  ColourResultCopy(*before, *record);
  // Capture replaces only the spectrum; the earlier results, gains and matrix stay in the record.
  test::Capture(*record, [](float) { return 0.0f; });
  ColourResultEvaluate(*record);
  // Only the 2° XYZ is written, as zeros. The 10° values, illuminance and everything derived still
  // describe the previous light, so after a dark spectrum illuminance no longer equals xyz[1].
  for (float c : record->xyz) EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(record->cct, before->cct);
  EXPECT_EQ(record->duv, before->duv);
  EXPECT_EQ(record->yxy[1], before->yxy[1]);
  EXPECT_EQ(record->xyz10[1], before->xyz10[1]);
  EXPECT_EQ(record->illuminance, before->illuminance);
  EXPECT_EQ(record->ra, before->ra);
  EXPECT_EQ(record->tm30.rf, before->tm30.rf);
  EXPECT_EQ(record->pfd, before->pfd);
  EXPECT_EQ(record->dominantWavelength, before->dominantWavelength);
  // A peak of zero cannot be divided by, so scale and peak value end at 1 and the values stay 0
  // instead of turning into NaN.
  EXPECT_EQ(record->mainSpectrum->scale, 1.0f);
  EXPECT_EQ(record->peakValue, 1.0f);
  for (int i = 0; i < test::kCapturePoints; ++i) ASSERT_EQ(record->mainSpectrum->values[i], 0.0f);
}

// A reset record's zero gains make no light of a lit spectrum: refused, nothing written.
TEST(ColourResultEvaluate, ZeroGainsAreRefusedWithNoUsableColourWritten) {
  auto record = CapturedRecord(tables::cie_illuminant_A_5nm, "A");
  // The reset comes before the capture, which then supplies a lit spectrum but does not touch the
  // gains; the refusal is therefore due to the gains and not to darkness.
  ColourResultReset(*record);
  test::Capture(*record, [](float nm) { return nm / 780.0f; });
  EXPECT_FALSE(ColourResultEvaluate(*record));
  // These are the zeros left by the reset: a refused evaluation must not replace them.
  EXPECT_EQ(record->yxy[1], 0.0f);
  EXPECT_EQ(record->cct, 0u);
  EXPECT_EQ(record->illuminance, 0.0f);
}

TEST(ColourResultEvaluate, LeavesPeakWavelengthTimeFlickerAndRawCountsAlone) {
  auto record = CapturedRecord(tables::cie_illuminant_A_5nm, "A");
  // 123 nm lies outside the captured range, so an evaluation that looked for the peak itself could
  // not arrive at it. The flicker values are exact binary fractions, which makes the equality
  // checks below free of rounding.
  record->peakWavelength = 123.0f;
  record->integrationTime = 250;
  record->percentFlicker = 0.25f;
  record->flickerIndex = 0.125f;
  record->rawCounts[2] = 9;
  ColourResultEvaluate(*record);
  EXPECT_EQ(record->peakWavelength, 123.0f);
  EXPECT_EQ(record->integrationTime, 250);
  EXPECT_EQ(record->percentFlicker, 0.25f);
  EXPECT_EQ(record->flickerIndex, 0.125f);
  EXPECT_EQ(record->rawCounts[2], 9);
}

TEST(ColourResultEvaluate, RecordsOnEightThreadsMatchOneThread) {
  auto reference = CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F2");
  ColourResultEvaluate(*reference);
  constexpr int kThreads = 8;
  std::vector<std::unique_ptr<ColourResult>> records;
  // All records exist before the first thread starts, so the vector no longer grows and the
  // references that the threads hold stay valid.
  for (int i = 0; i < kThreads; ++i)
    records.push_back(CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F2"));
  {
    // The inner scope makes the jthreads join as the vector is destroyed, so no record is read
    // below while it is still being evaluated.
    std::vector<std::jthread> threads;
    for (auto& record : records) threads.emplace_back([&record] { ColourResultEvaluate(*record); });
  }
  for (const auto& record : records) {
    // Exact equality: any scratch space or table shared between evaluations must not let one
    // thread's values leak into another's, not even in the last bit.
    EXPECT_EQ(record->ra, reference->ra);
    EXPECT_EQ(record->tm30.rf, reference->tm30.rf);
    EXPECT_EQ(record->tlci, reference->tlci);
    EXPECT_EQ(record->cqs, reference->cqs);
    EXPECT_EQ(record->cct, reference->cct);
  }
}

}  // namespace
}  // namespace orva
