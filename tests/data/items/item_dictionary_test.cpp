// The item dictionary over one result whose every quantity differs: each name and alias reaches
// its own quantity in its own format, each function knows its own names, and the units.
#include "data/items/item_dictionary.h"

#include <gtest/gtest.h>

#include "data/items/number_format.h"
#include "separator_cases.h"

namespace orva {
namespace {

using test::InSeparators;

void FillDistinctQuantities(ColourResult& r) {
  r.integrationTime = 250;
  r.microsecondExposure = 0;
  r.yxy[1] = 0.31271f;
  r.yxy[2] = 0.32902f;
  r.yuvPrime[1] = 0.19783f;
  r.yuvPrime[2] = 0.46832f;
  r.yxy10[1] = 0.31382f;
  r.yxy10[2] = 0.33103f;
  r.yuvPrime10[1] = 0.19786f;
  r.yuvPrime10[2] = 0.46957f;
  r.cct = 6504;
  r.illuminance = 523.4f;
  r.photopic = 0.1234f;
  r.scotopic = 12.5f;
  r.ra = 95.44f;
  for (int i = 0; i < kRenderingSamples; ++i) r.ri[i] = 80.12f + static_cast<float>(i);
  r.peakWavelength = 555.6f;
  r.peakValue = 123.456f;
  r.dominantWavelength = 571.2f;
  r.duv = 0.00321f;
  r.deltaX = 0.0012f;
  r.deltaY = -0.0034f;
  r.deltaUPrime = 0.0056f;
  r.deltaVPrime = -0.0078f;
  r.purity = 0.4567f;
  r.footCandles = 48.6f;
  r.ppfd = 123.456f;
  r.pfdUv = 2.5f;
  r.pfdB = 40.25f;
  r.pfdG = 45.125f;
  r.pfdR = 37.75f;
  r.pfdFr = 8.0625f;
  r.pfd = 133.7f;
  r.xyz[0] = 95.047f;
  r.xyz[1] = 100.0f;
  r.xyz[2] = 108.883f;
  r.tlci = 88.8f;
  r.cqs = 91.26f;
  r.gai = 77.04f;
  r.spRatio = 2.345f;
  r.tm30.rf = 90.5f;
  r.tm30.rg = 101.26f;
  r.irradiance = 1.8f;
  r.percentFlicker = 0.1234f;
  r.flickerIndex = 0.04567f;
  r.gallilux = 321.123f;
  r.melanopic = 55.5f;
  r.mpRatio = 0.66f;
}

// Every name and alias of the dictionary, with its display text for the result above, as the
// spectrum queue's text and as the binning queue's text ("" where that function does not know it).
struct TextCase {
  const char* name;
  const char* text;
  const char* binText;
};

std::vector<TextCase> TextCases() {
  std::vector<TextCase> cases = {
      {"I-Time", "250 ms", "250ms"},
      {"x", "0.3127", "0.3127"},
      {"y", "0.3290", "0.3290"},
      {"u'", "0.1978", "0.1978"},
      {"v'", "0.4683", "0.4683"},
      {"x10", "0.3138", "0.3138"},
      {"y10", "0.3310", "0.3310"},
      {"u'10", "0.1979", "0.1979"},
      {"v'10", "0.4696", "0.4696"},
      {"CCT", "6504", "6504"},
      {"LUX", "523.4", "523.4"},
      {"Lv", "523.4", "523.4"},
      {"Lux-Photopic", "0.1234", "0.1234"},
      {"Lux-Scotopic", "12.50", "12.50"},
      {"CRI", "95.4", "95.4"},
      {"LambdaP", "556", "556"},
      {"lambdaP", "556", "556"},
      {"LambdaPV", "123.5", "123.5"},
      {"lambdaPV", "123.5", "123.5"},
      {"LambdaD", "571", "571"},
      {"lambdaD", "571", "571"},
      {"Duv", "0.0032", "0.0032"},
      {"deltax", "0.0012", "0.0012"},
      {"deltay", "-0.0034", "-0.0034"},
      {"deltau'", "0.0056", "0.0056"},
      {"deltav'", "-0.0078", "-0.0078"},
      {"Purity", "45.67", "45.67"},
      {"fc", "48.60", "48.60"},
      {"PPFD", "123.5", "123.456"},
      {"PFD-UV", "2.500", "2.500"},
      {"PFD-B", "40.25", "40.250"},
      {"PFD-G", "45.13", "45.125"},
      {"PFD-R", "37.75", "37.750"},
      {"PFD-FR", "8.063", "8.063"},
      {"PFD", "133.7", "133.700"},
      {"X", "95.05", "95.05"},
      {" X", "95.05", "95.05"},
      {"Y", "100.00", "100.00"},
      {" Y", "100.00", "100.00"},
      {"Z", "108.88", "108.88"},
      {"TLCI", "88.8", "88.8"},
      {"CQS", "91.3", "91.3"},
      {"GAI", "77.0", "77.0"},
      {"S/P", "2.35", "2.35"},
      {"SP-ratio", "2.35", ""},
      {"Rf", "90.5", "90.5"},
      {"Rg", "101.3", "101.3"},
      {"IRR", "1.800", "1.800"},
      {"Pct Flicker", "12.34", "12.34"},
      {"Flicker Idx", "0.0457", "0.0457"},
      {"Gallilux", "321.12", "321.12"},
      // Unknown: another case, a leading blank where there is no alias, the melanopic quantities.
      {"LAMBDAP", "", ""},
      {"cct", "", ""},
      {" Z", "", ""},
      {"MEL", "", ""},
      {"M/P", "", ""},
      {"", "", ""},
  };
  static const char* const kRenderingTexts[kRenderingSamples] = {"80.1", "81.1", "82.1", "83.1", "84.1",
                                                                 "85.1", "86.1", "87.1", "88.1", "89.1",
                                                                 "90.1", "91.1", "92.1", "93.1", "94.1"};
  static const std::string kRenderingNames[kRenderingSamples] = {
      "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11", "R12", "R13", "R14", "R15"};
  for (int i = 0; i < kRenderingSamples; ++i) {
    cases.push_back({kRenderingNames[i].c_str(), kRenderingTexts[i], kRenderingTexts[i]});
  }
  return cases;
}

class ItemDictionary : public testing::Test {
 protected:
  void SetUp() override {
    spectrumEntry_.result = ColourResultCreate();
    binEntry_.result = ColourResultCreate();
    logEntry_.result = ColourResultCreate();
    for (ColourResult* r : {spectrumEntry_.result.get(), binEntry_.result.get(), logEntry_.result.get()}) {
      FillDistinctQuantities(*r);
    }
  }

  TSPTankQItem spectrumEntry_;
  TBinTankQItem binEntry_;
  TLogTankQItem logEntry_;
};

TEST_F(ItemDictionary, DisplayTextsOfEveryNameAndAlias) {
  for (NumberSeparators separators : test::kBothSeparators) {
    for (const TextCase& c : TextCases()) {
      SCOPED_TRACE(test::SeparatorName(separators) + ": \"" + c.name + "\"");
      const QString name = QString::fromLatin1(c.name);
      EXPECT_EQ(ItemValueText(name, &spectrumEntry_, separators), InSeparators(c.text, separators));
      EXPECT_EQ(BinItemValueText(name, binEntry_, separators), InSeparators(c.binText, separators));
    }
  }
}

TEST_F(ItemDictionary, WithoutAnEntryTheTextIsFixed) {
  for (const char* name : {"CCT", "x", "I-Time", "no such item", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ItemValueText(QString::fromLatin1(name), nullptr, test::kCommaSeparators), "0.00000");
  }
}

TEST_F(ItemDictionary, ExposureUnitFollowsTheMicrosecondFlag) {
  for (std::uint16_t flag : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{7}}) {
    SCOPED_TRACE(flag);
    spectrumEntry_.result->microsecondExposure = flag;
    binEntry_.result->microsecondExposure = flag;
    EXPECT_EQ(ItemValueText(u"I-Time", &spectrumEntry_, test::kPointSeparators), flag ? "250 us" : "250 ms");
    EXPECT_EQ(BinItemValueText(u"I-Time", binEntry_, test::kPointSeparators), flag ? "250us" : "250ms");
  }
}

TEST_F(ItemDictionary, NotMeasuredGoesThroughTheRowsFormat) {
  ColourResult& r = *spectrumEntry_.result;
  r.yxy[1] = r.ra = r.spRatio = r.illuminance = r.peakWavelength = NotMeasured;
  r.integrationTime = -999;
  const struct {
    const char16_t* name;
    const char* text;
  } cases[] = {
      {u"x", "-999.0000"},   {u"CRI", "-999.0"},   {u"S/P", "-999.00"},
      {u"LUX", "-999.0000"}, {u"LambdaP", "-999"}, {u"I-Time", "-999 ms"},
  };
  for (NumberSeparators separators : test::kBothSeparators) {
    for (const auto& c : cases) {
      SCOPED_TRACE(test::SeparatorName(separators) + ": " + QString::fromUtf16(c.name).toStdString());
      EXPECT_EQ(ItemValueText(QString::fromUtf16(c.name), &spectrumEntry_, separators),
                InSeparators(c.text, separators));
    }
  }
}

TEST_F(ItemDictionary, NumbersAreUnroundedAndKnowFewerNames) {
  const ColourResult& r = *spectrumEntry_.result;
  const struct {
    const char* name;
    float value;
  } cases[] = {
      {"I-Time", 250.0f},
      {"x", r.yxy[1]},
      {"v'10", r.yuvPrime10[2]},
      {"CCT", 6504.0f},
      {"LUX", r.illuminance},
      {"Lv", r.illuminance},
      {"R9", r.ri[8]},
      {"LambdaP", r.peakWavelength},
      {"lambdaP", r.peakWavelength},
      {"lambdaPV", r.peakValue},
      {"lambdaD", r.dominantWavelength},
      {"Purity", 45.67f},
      {"Pct Flicker", 12.34f},
      {"PPFD", 123.456f},
      {"PFD-FR", r.pfdFr},
      {"X", r.xyz[0]},
      {"S/P", r.spRatio},
      {"Rg", r.tm30.rg},
      {"Gallilux", r.gallilux},
      // Not known as numbers: the display-only rows and aliases, and names of no row.
      {"Lux-Photopic", 0.0f},
      {"Lux-Scotopic", 0.0f},
      {" X", 0.0f},
      {"SP-ratio", 0.0f},
      {"M/P", 0.0f},
      {"MEL", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(ItemValue(c.name, spectrumEntry_), c.value);
    EXPECT_FLOAT_EQ(LogItemValue(c.name, logEntry_), c.value);
  }
}

TEST(ItemUnits, UnitTextAndSuffix) {
  const struct {
    const char16_t* name;
    const char16_t* unit;
    const char* suffix;
    const char* extendedSuffix;
  } cases[] = {
      {u"CCT", u"K", " K", " K"},
      {u"LambdaP", u"nm", " nm", " nm"},
      {u"LambdaD", u"nm", " nm", " nm"},
      {u"Purity", u"%", " %", " %"},
      {u"Pct Flicker", u"%", " %", " %"},
      {u"LUX", u"", " lx", " nits"},
      {u"Lv", u"", " lx", " nits"},
      {u"Lux-Scotopic", u"", " lx", " nits"},
      {u"LambdaPV", u"", " mW/m^2", " mW/m^2"},
      {u"IRR", u"", " W/m^2", " W/m^2"},
      {u"PPFD", u"", " umolm-2s-1", " umolm-2s-1"},
      {u"PFD-UV", u"", " umolm-2s-1", " umolm-2s-1"},
      {u"PFD", u"", " umolm-2s-1", " umolm-2s-1"},
      {u"x", u"", "", ""},
      {u"fc", u"", "", ""},
      {u"I-Time", u"", "", ""},
      // Aliases and unknown names have no unit.
      {u"lambdaP", u"", "", ""},
      {u"SP-ratio", u"", "", ""},
      {u"cct", u"", "", ""},
      {u"", u"", "", ""},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(ItemUnitText(name), QString::fromUtf16(c.unit));
    EXPECT_EQ(ItemUnitSuffix(name, 0), c.suffix);
    EXPECT_EQ(ItemUnitSuffix(name, 1), c.extendedSuffix);
  }
}

}  // namespace
}  // namespace orva
