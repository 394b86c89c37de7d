// The spectrum gain is multiplied into a captured light once, however often its record is
// evaluated and however the spectrum is copied, averaged, divided or imported: the device layer
// evaluates a capture and the measurement task evaluates a copy of it again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "captured_record.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/spectrum_text_import.h"
#include "instrument/device/device_measure.h"
#include "orva_tables/cie_illuminants_F1_F12_5nm.h"

namespace orva {
namespace {

using test::CapturedRecord;
using test::TableLight;

// The gain is only stored here. It reaches the spectrum when the caller evaluates the record, so a
// test can still change the gain or copy the record before that.
std::unique_ptr<ColourResult> F11(float gain) {
  auto record = CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F11");
  ColourResultSetSpectrumGain(*record, gain);
  return record;
}

// The quantities that scale with the light and those that do not.
void ExpectSameValues(const ColourResult& actual, const ColourResult& expected) {
  // Quantities that grow with the light get a tolerance relative to their size, a millionth of the
  // expected value. Chromaticity and the rendering indices do not grow with it and get an absolute
  // one, and the colour temperature is an integer that must match exactly.
  EXPECT_NEAR(actual.illuminance, expected.illuminance, 1e-6 * expected.illuminance);
  EXPECT_NEAR(actual.peakValue, expected.peakValue, 1e-6 * expected.peakValue);
  EXPECT_NEAR(actual.mainSpectrum->scale, expected.mainSpectrum->scale, 1e-6 * expected.mainSpectrum->scale);
  EXPECT_NEAR(actual.ppfd, expected.ppfd, 1e-6 * expected.ppfd);
  EXPECT_NEAR(actual.irradiance, expected.irradiance, 1e-6 * expected.irradiance);
  EXPECT_NEAR(actual.yxy[1], expected.yxy[1], 1e-6);
  EXPECT_EQ(actual.cct, expected.cct);
  EXPECT_NEAR(actual.ra, expected.ra, 1e-4);
  EXPECT_NEAR(actual.tm30.rf, expected.tm30.rf, 1e-4);
}

// The parameter is the gain g. WriteFile reads it too, so that helper works only inside a running
// TEST_P of this suite.
class SpectrumGain : public testing::TestWithParam<float> {};

// The spectrum of an evaluated record in mW/(m²·nm), as the data files store it.
std::string SpectrumText(const ColourResult& record) {
  std::string header = "\t";
  std::string values = "Spectrum";
  for (int i = 0; i < test::kCapturePoints; ++i) {
    header += (i ? "\t" : "") + std::to_string(380 + i) + "nm";
    char cell[32];
    // Nine significant digits bring any float back unchanged, so writing the spectrum and
    // importing it again adds no rounding of its own to the comparison.
    std::snprintf(cell, sizeof cell, "\t%.9g", static_cast<double>(test::PhysicalValue(record, i)));
    values += cell;
  }
  return header + "\r\n" + values + "\r\n";
}

std::u16string WriteFile(const std::string& text) {
  // The name holds the gain in percent, 125 for 1.25, so instances running at the same time use
  // different files. Cases within one instance share the name, which works because each imports
  // its file before the next one writes.
  const auto path =
      std::filesystem::temp_directory_path() /
      ("orva_gain_" + std::to_string(static_cast<int>(100 * SpectrumGain::GetParam())) + ".txt");
  // The stream is a temporary that closes at the end of this statement, so the whole text is in
  // the file before the path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path.u16string();
}

// Each way a record comes to hold a spectrum, and how many times the gain g must then be in
// its illuminance, relative to F11 evaluated at gain 1.
TEST_P(SpectrumGain, IsInTheLightOnceHoweverTheSpectrumCameThere) {
  // The plain record at gain 1 is the yardstick: each case must reach its illuminance multiplied
  // by g to the power the case states.
  const float g = GetParam();
  auto plain = F11(1.0f);
  ColourResultEvaluate(*plain);
  const auto evaluatedF11 = [&] {
    auto record = F11(g);
    ColourResultEvaluate(*record);
    return record;
  };
  // The factor changes the measured light itself and leaves the record's gain alone. Indexing by
  // nm - start relies on the table light having one value per nanometre.
  const auto capture = [&](ColourResult& record, float factor) {
    const SpectrumRecord light = TableLight(tables::cie_illuminants_F1_F12_5nm, "F11");
    test::Capture(record,
                  [&](float nm) { return factor * light.values[static_cast<int>(nm - light.start)]; });
  };
  // A case holds a function and not a finished record, so its record is built inside the loop,
  // where a failure carries the case's name. The last field is the exponent of g.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ColourResult>()> make;
    float gainsInTheLight;
  };
  const Case cases[] = {
      {"captured", [&] { return F11(g); }, 1.0f},
      {"evaluated before", evaluatedF11, 1.0f},
      {"copied whole, the gains set again",
       [&] {
         auto latest = evaluatedF11();
         auto copy = ColourResultCreate();
         ColourResultCopy(*copy, *latest);
         // Setting the same gains again on a copy whose spectrum already holds g must not make the
         // next evaluation multiply it in once more.
         ColourResultSetXyzGains(*copy, 1.0f, 1.0f, 1.0f);
         ColourResultSetSpectrumGain(*copy, g);
         return copy;
       },
       1.0f},
      {"spectrum copied alone",
       [&] {
         auto source = evaluatedF11();
         auto copy = ColourResultCreate();
         // Only the spectrum is taken over, after the gain was set on the new record. Evaluation
         // can therefore learn that g is already in the values only from what the spectrum itself
         // carries; otherwise g = 2 would give four times the light.
         ColourResultSetSpectrumGain(*copy, g);
         *copy->mainSpectrum = *source->mainSpectrum;
         return copy;
       },
       1.0f},
      {"mean of two captures",
       [&] {
         // Neither capture is evaluated or given a gain, so the mean is raw light and g enters for
         // the first time when the sum is evaluated.
         auto sum = ColourResultCreate();
         for (int k = 0; k < 2; ++k) {
           auto one = ColourResultCreate();
           capture(*one, 1.0f);
           ColourResultAccumulate(nullptr, *sum, *one);
         }
         ColourResultDivide(*sum, 2);
         ColourResultSetSpectrumGain(*sum, g);
         return sum;
       },
       1.0f},
      {"mean of two evaluated records",
       [&] {
         // Here both summands already hold g, so the mean must still count as carrying it when the
         // same gain is set on the sum.
         auto sum = ColourResultCreate();
         for (int k = 0; k < 2; ++k) ColourResultAccumulate(nullptr, *sum, *evaluatedF11());
         ColourResultDivide(*sum, 2);
         ColourResultSetSpectrumGain(*sum, g);
         return sum;
       },
       1.0f},
      {"imported into an evaluated record",
       [&] {
         // The file holds the light at gain 1, while the record keeps its gain g from before. The
         // import must make the new values count as not yet multiplied, or g would be missing from
         // the result.
         auto record = evaluatedF11();
         EXPECT_EQ(SpecImportText(WriteFile(SpectrumText(*plain)), *record, 0, 1), 0);
         return record;
       },
       1.0f},
      {"stored and read back at gain 1",
       [&] {
         // The written values contain g and the new record has gain 1, so the light read back
         // keeps g exactly once.
         auto stored = evaluatedF11();
         auto reloaded = ColourResultCreate();
         EXPECT_EQ(SpecImportText(WriteFile(SpectrumText(*stored)), *reloaded, 0, 1), 0);
         return reloaded;
       },
       1.0f},
      {"new capture equal to the evaluated spectrum",
       [&] {
         // The captured values equal the evaluated ones, but they are a new measurement, so g is
         // applied to them again: at g = 2 the result is four times the plain light, at 0.5 a
         // quarter.
         auto record = evaluatedF11();
         capture(*record, g);
         return record;
       },
       2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = c.make();
    ColourResultEvaluate(*record);
    // With g = 1.25 this is 1.25 times the plain illuminance for one gain and 1.5625 times for
    // two.
    const float expected = std::pow(g, c.gainsInTheLight) * plain->illuminance;
    EXPECT_NEAR(record->illuminance, expected, 2e-6 * expected);
    EXPECT_NEAR(record->peakValue, expected / plain->illuminance * plain->peakValue,
                2e-6 * record->peakValue);
    // The spectrum is stored normalised, so its scale and the peak value are the same number and
    // must agree without tolerance.
    EXPECT_EQ(record->peakValue, record->mainSpectrum->scale);
    EXPECT_NEAR(record->ra, plain->ra, 1e-4);
    // The second evaluation finds g already applied by the first, whichever way the record was
    // made, and must leave the light where it is.
    ColourResultEvaluate(*record);
    EXPECT_NEAR(record->illuminance, expected, 2e-6 * expected) << "evaluated twice";
  }
}

// Two records are used because evaluation changes the record in place; the one evaluated once
// serves as the expected result.
TEST_P(SpectrumGain, EvaluatingTwiceGivesTheSameValues) {
  auto once = F11(GetParam());
  auto twice = F11(GetParam());
  ColourResultEvaluate(*once);
  ColourResultEvaluate(*twice);
  ColourResultEvaluate(*twice);
  ExpectSameValues(*twice, *once);
}

// The comparison is limited to illuminance and peak value, the two quantities that would show a
// gain multiplied in twice.
TEST_P(SpectrumGain, BasicEvaluationTwiceGivesTheSameValues) {
  auto once = F11(GetParam());
  auto twice = F11(GetParam());
  ColourResultEvaluateBasic(*once);
  ColourResultEvaluateBasic(*twice);
  ColourResultEvaluateBasic(*twice);
  EXPECT_NEAR(twice->illuminance, once->illuminance, 1e-6 * once->illuminance);
  EXPECT_NEAR(twice->peakValue, once->peakValue, 1e-6 * once->peakValue);
}

INSTANTIATE_TEST_SUITE_P(Gains, SpectrumGain, testing::Values(1.0f, 1.25f, 2.0f, 0.5f),
                         [](const testing::TestParamInfo<float>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so 1.25 becomes Gain125. The four gains times 100 are whole numbers,
                           // and the cast cuts nothing off.
                           return "Gain" + std::to_string(static_cast<int>(info.param * 100));
                         });

TEST(SpectrumGainChange, ReEvaluationTakesTheNewGain) {
  auto plain = F11(1.0f);
  auto record = F11(1.25f);
  ColourResultEvaluate(*plain);
  ColourResultEvaluate(*record);
  // The new gain takes the place of the old one: the result is 2 times the plain light, not 1.25 *
  // 2 = 2.5 times.
  ColourResultSetSpectrumGain(*record, 2.0f);
  ColourResultEvaluate(*record);
  EXPECT_NEAR(record->illuminance, 2.0f * plain->illuminance, 1e-6 * record->illuminance);
}

// A zero gain would make no light of the lamp: refused, it never reaches the spectrum, and the
// next gain starts from the light measured.
TEST(SpectrumGainChange, ZeroGainIsRefusedAndTheNextGainStartsFromTheLightMeasured) {
  auto plain = F11(1.0f);
  auto record = F11(0.0f);
  ASSERT_TRUE(ColourResultEvaluate(*plain));
  EXPECT_FALSE(ColourResultEvaluate(*record));
  // The refused evaluation must have left the captured values alone. Had the zero been multiplied
  // in, no later gain could bring the light back, and the exact comparison below would fail.
  ColourResultSetSpectrumGain(*record, 1.0f);
  ASSERT_TRUE(ColourResultEvaluate(*record));
  EXPECT_EQ(record->illuminance, plain->illuminance);
}

}  // namespace
}  // namespace orva
