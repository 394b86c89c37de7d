// Imported spectra at the edges of what the import takes, evaluated: every quantity a value code
// reads stays a finite number, whatever the file held.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/result_value.h"
#include "instrument/colour/spectrum_text_import.h"

namespace orva {
namespace {

constexpr int kFirstNm = 380;
constexpr int kPoints = 401;

// A spectrum file with f(wavelength) as each value's text.
std::string SpectrumFile(const std::function<std::string(int)>& f) {
  std::string header = "\t";
  std::string values = "Spectrum";
  for (int i = 0; i < kPoints; ++i) {
    header += (i ? "\t" : "") + std::to_string(kFirstNm + i) + "nm";
    values += "\t" + f(kFirstNm + i);
  }
  return header + "\r\n" + values + "\r\n";
}

std::unique_ptr<ColourResult> ImportedAndEvaluated(const std::string& text) {
  // ctest runs each test in its own process at the same time: one file per test and process.
  const auto path = std::filesystem::temp_directory_path() /
                    ("orva_extreme_spectrum_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                     std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << text;
  auto record = ColourResultCreate();
  EXPECT_EQ(SpecImportText(path.u16string(), *record, 0, 1), 0);
  std::filesystem::remove(path);
  ColourResultEvaluate(*record);
  return record;
}

TEST(ImportedExtremes, EveryValueCodeStaysFinite) {
  const std::string largest = "1e30";
  const struct {
    const char* name;
    std::function<std::string(int)> value;
  } cases[] = {
      {"the largest value everywhere", [&](int) { return largest; }},
      {"one line at the largest value", [&](int nm) { return nm == 555 ? largest : std::string("0"); }},
      {"the largest value in the red alone", [&](int nm) { return nm >= 640 ? largest : std::string("0"); }},
      {"the largest value against its negative", [&](int nm) { return nm % 2 ? largest : "-" + largest; }},
      {"the negative largest value everywhere", [&](int) { return "-" + largest; }},
      {"values below a float's range", [](int) { return std::string("1e-50"); }},
      {"the smallest float", [](int) { return std::string("1.4e-45"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = ImportedAndEvaluated(SpectrumFile(c.value));
    for (ResultValueCode code = 0x8001; code <= 0x8043; ++code)
      EXPECT_TRUE(std::isfinite(ColourResultValue(code, *record))) << std::hex << code;
    EXPECT_TRUE(std::isfinite(record->photopic));
    EXPECT_TRUE(std::isfinite(record->tm30.rg));
  }
}

// A valid CCT next to a light that large: the sums do not overflow on the way.
TEST(ImportedExtremes, TheLargestFlatLightIsStillEqualEnergyWhite) {
  auto record = ImportedAndEvaluated(SpectrumFile([](int) { return std::string("1e30"); }));
  EXPECT_NEAR(record->illuminance, 72.983e30, 0.001e30);
  EXPECT_NEAR(record->yxy[1], 1.0 / 3.0, 2e-4);
  EXPECT_GT(record->cct, 5400u);
  EXPECT_LT(record->cct, 5500u);
}

}  // namespace
}  // namespace orva
