// Every 16-bit code against the quantity it selects.
#include "instrument/colour/result_value.h"

#include <gtest/gtest.h>

#include <map>

namespace orva {
namespace {

// Each quantity served by a code holds (code - 0x8000), so a crossed row shows; the fields that
// no code serves hold -1.
std::unique_ptr<ColourResult> NumberedRecord() {
  auto r = ColourResultCreate();
  // The marker is negative while the code numbers run from 1 up, so a code that reads one of these
  // fields by mistake matches neither its own number nor the 0 of an unserved code.
  r->yxy[0] = r->yuv[0] = r->yuv[1] = r->yuv[2] = r->yuvPrime[0] = r->yxy10[0] = r->xyz10[0] = -1.0f;
  r->photopic = r->peakValue = r->tm30.unscaledRf = -1.0f;
  r->integrationTime = 0x01;
  r->yxy[1] = 0x02;
  r->yxy[2] = 0x03;
  r->yuvPrime[1] = 0x04;
  r->yuvPrime[2] = 0x05;
  r->cct = 0x06;
  r->illuminance = 0x07;
  r->dominantWavelength = 0x08;
  r->duv = 0x09;
  r->deltaX = 0x0A;
  r->deltaY = 0x0B;
  r->deltaUPrime = 0x0C;
  r->deltaVPrime = 0x0D;
  r->purity = 0x0E;
  r->footCandles = 0x0F;
  r->ra = 0x10;
  // The samples fill the numbers from 0x11 on, so sample i answers to code 0x8011 + i, up to the
  // one just below the peak wavelength at 0x20.
  for (int i = 0; i < kRenderingSamples; ++i) r->ri[i] = static_cast<float>(0x11 + i);
  r->peakWavelength = 0x20;
  r->peakValue = 0x21;
  r->ppfd = 0x22;
  r->pfdUv = 0x23;
  r->pfdB = 0x24;
  r->pfdG = 0x25;
  r->pfdR = 0x26;
  r->pfdFr = 0x27;
  r->scotopic = 0x2A;
  r->spRatio = 0x2B;
  r->xyz[0] = 0x2C;
  r->xyz[1] = 0x2D;
  r->xyz[2] = 0x2E;
  r->tlci = 0x2F;
  r->cqs = 0x30;
  r->gai = 0x31;
  r->percentFlicker = 0x32;
  r->tm30.rf = 0x33;
  r->tm30.rg = 0x34;
  r->yxy10[1] = 0x35;
  r->yxy10[2] = 0x36;
  r->yuvPrime10[1] = 0x37;
  r->yuvPrime10[2] = 0x38;
  r->pfd = 0x39;
  r->irradiance = 0x3A;
  r->melanopic = 0x3B;
  r->mpRatio = 0x41;
  r->flickerIndex = 0x42;
  r->gallilux = 0x43;
  return r;
}

TEST(ColourResultValue, EveryCode) {
  const auto record = NumberedRecord();
  // Codes that select a quantity, with what they return; every other code returns 0.
  std::map<int, float> served;
  for (int code = 0x8001; code <= 0x8042; ++code) served[code] = static_cast<float>(code - 0x8000);
  // The loop has already entered 0x29 under this key, so the assignment replaces that value and
  // adds no entry.
  served[0x8029] = 0x07;  // the illuminance again
  for (int unserved : {0x8028, 0x803C, 0x803D, 0x803E, 0x803F, 0x8040}) served.erase(unserved);
  ASSERT_EQ(served.size(), 60u);

  // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would not
  // end.
  for (int code = 0; code <= 0xFFFF; ++code) {
    const auto found = served.find(code);
    const float expected = found == served.end() ? 0.0f : found->second;
    ASSERT_EQ(ColourResultValue(static_cast<ResultValueCode>(code), *record), expected)
        << std::hex << "code 0x" << code;
  }
}

TEST(ColourResultValue, IntegerFieldsAreConverted) {
  auto record = ColourResultCreate();
  record->cct = 3000;
  record->integrationTime = 100;
  EXPECT_EQ(ColourResultValue(0x8006, *record), 3000.0f);
  EXPECT_EQ(ColourResultValue(0x8001, *record), 100.0f);
  // This lies above the signed 32-bit maximum of 2147483647, so a conversion by way of a signed
  // int would give -294967296. 4e9 is exact as a float, which allows the plain comparison.
  record->cct = 4000000000u;
  record->integrationTime = -5;
  EXPECT_EQ(ColourResultValue(0x8006, *record), 4e9f);
  EXPECT_EQ(ColourResultValue(0x8001, *record), -5.0f);
}

// Equality also shows that the marker is an ordinary number, since a NaN would not compare equal
// to itself.
TEST(ColourResultValue, NotMeasuredPassesThrough) {
  auto record = ColourResultCreate();
  record->tlci = NotMeasured;
  EXPECT_EQ(ColourResultValue(0x802F, *record), NotMeasured);
}

}  // namespace
}  // namespace orva
