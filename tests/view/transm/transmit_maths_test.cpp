// The transmittance page's numbers: storing a side, the transmittance, the range and band means
// and the test for nothing to save.
#include "view/transm/transmit_maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/app/support/app_test_support.h"
#include "view/transm/sp_exp_sptm_area.h"

namespace orva::testing {
namespace {

// A result whose spectrum holds value at every whole wavelength from start to end.
std::unique_ptr<ColourResult> FlatResult(float value, int start, int end) {
  // Every value is 1 and the level is carried by scale, so a test that reads 2.0 back from the
  // table knows it is not looking at the raw values.
  auto result = ColourResultCreate();
  SpectrumRecord& spectrum = *result->mainSpectrum;
  spectrum.start = static_cast<float>(start);
  spectrum.end = static_cast<float>(end);
  // The count is capped so that the fill loop stays inside values, while end keeps the requested
  // wavelength; the refusal test relies on this when it asks for 200 to 1201.
  spectrum.count = std::min(end - start + 1, kSpectrumCapacity);
  for (int i = 0; i < spectrum.count; ++i) spectrum.values[i] = 1.0f;
  spectrum.scale = value;
  result->peakValue = value;
  return result;
}

// The template goes in before the inspection, because the ratio is taken against the template
// already in the table. The checks are EXPECT and not ASSERT, since ASSERT needs a function that
// returns void.
TransmitTable Stored(float reference, float sample, int start = 360, int end = 780) {
  TransmitTable table;
  std::vector<TransmitPoint> area;
  EXPECT_TRUE(StoreSpectrum(table, *FlatResult(reference, start, end), TransmitSide::Template, area));
  EXPECT_TRUE(StoreSpectrum(table, *FlatResult(sample, start, end), TransmitSide::Inspection, area));
  return table;
}

TEST(TransmitStore, PercentOfTheTemplateCappedAtOneHundredAndZeroWhereTheTemplateIsZero) {
  struct Case {
    float reference, sample, percent, mean;
  };
  // 1 / 2 gives 50 percent, 3 / 2 would give 150 and is held at 100, and a template of 0 gives 0
  // instead of a division by zero.
  const Case cases[] = {{2.0f, 1.0f, 50.0f, 50.0f},
                        {2.0f, 3.0f, 100.0f, 100.0f},
                        {0.0f, 1.0f, 0.0f, 0.0f},
                        {2.0f, 0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    TransmitTable table;
    std::vector<TransmitPoint> area;
    ASSERT_TRUE(StoreSpectrum(table, *FlatResult(c.reference, 360, 780), TransmitSide::Template, area));
    ASSERT_TRUE(StoreSpectrum(table, *FlatResult(c.sample, 360, 780), TransmitSide::Inspection, area));
    // 360 to 780 with both ends is 421 points. This must stop the test on failure, since the lines
    // below index into the vector.
    ASSERT_EQ(area.size(), 421u);
    EXPECT_EQ(area.front().wavelength, 360);
    EXPECT_EQ(area.back().wavelength, 780);
    EXPECT_FLOAT_EQ(area[200].percent, c.percent) << c.reference << " " << c.sample;
    // Index 0 is the start wavelength, so index 420 is 780 nm, the last one stored.
    EXPECT_FLOAT_EQ(table.ratio[420], c.percent);
    EXPECT_FLOAT_EQ(table.referencePeak, c.reference);
    // Both ends count, so this is 360 to 760 nm. With a template of 0 the mean is present and 0,
    // not missing.
    EXPECT_FLOAT_EQ(*RangeMean(table, 0, 400), c.mean);
  }
}

TEST(TransmitStore, ANewInspectionIsComparedWithTheLastTemplate) {
  TransmitTable table = Stored(2.0f, 1.0f);
  std::vector<TransmitPoint> area;
  // Only the inspection is stored again: 0.5 against the template of 2 kept from before gives 25
  // percent.
  ASSERT_TRUE(StoreSpectrum(table, *FlatResult(0.5f, 360, 780), TransmitSide::Inspection, area));
  EXPECT_FLOAT_EQ(table.ratio[10], 25.0f);
  EXPECT_FLOAT_EQ(table.reference[10], 2.0f);
}

TEST(TransmitStore, ASpectrumWiderThanTheArraysIsRefusedAndNothingChanges) {
  TransmitTable table = Stored(2.0f, 1.0f);
  // One made-up point, so that a refused call which cleared or refilled the vector would show in
  // its size.
  std::vector<TransmitPoint> area{{1, 1.0f}};
  EXPECT_FALSE(StoreSpectrum(table, *FlatResult(4.0f, 200, 1201), TransmitSide::Template, area));
  EXPECT_FLOAT_EQ(table.reference[0], 2.0f);
  EXPECT_EQ(area.size(), 1u);
  // As many whole wavelengths as a spectrum holds fit exactly.
  EXPECT_TRUE(StoreSpectrum(table, *FlatResult(4.0f, 200, 1200), TransmitSide::Template, area));
  EXPECT_EQ(area.size(), std::size_t{kTransmitTablePoints});
  EXPECT_TRUE(TransmitRangeFits(200, 1200));
  EXPECT_FALSE(TransmitRangeFits(200, 1201));
  // An end below the start does not fit either, although it would take no room.
  EXPECT_FALSE(TransmitRangeFits(780, 380));
}

TEST(TransmitMeans, RangesOutsideTheArraysOrEmptyAreErrors) {
  const TransmitTable table = Stored(2.0f, 1.0f);
  struct Case {
    int first, last;
    std::optional<float> mean;
  };
  const Case cases[] = {
      {0, 400, 50.0f},          // 360 to 760 on a 360 nm meter: 401 values
      {40, 39, std::nullopt},   // 400 and 399
      {-1, 400, std::nullopt},  // a start at 359
      {0, kTransmitTablePoints, std::nullopt},  {0, kTransmitTablePoints - 1, 50.0f}, {7, 7, 50.0f},
  };
  // The optionals are compared as a whole, so the error cases need no dereference and a missing
  // mean differs from a mean of 0.
  for (const Case& c : cases)
    EXPECT_EQ(RangeMean(table, c.first, c.last), c.mean) << c.first << ".." << c.last;
}

TEST(TransmitMeans, TemplatePointsOfZeroAreLeftOutOfTheCount) {
  TransmitTable table = Stored(2.0f, 1.0f);
  // Only the template is zeroed; the sample stays at 1 and the stored ratio is not worked out
  // again.
  for (int i = 0; i < 10; ++i) table.reference[i] = 0.0f;
  // Ten points are left out and ten count at 0.5 each, so the mean is 5 / 10. Dividing by all 20
  // would give 25 percent.
  EXPECT_FLOAT_EQ(*RangeMean(table, 0, 19), 50.0f);
  // A valid range with no point left to count gives 0, unlike an index outside the arrays, which
  // gives no value.
  EXPECT_FLOAT_EQ(*RangeMean(table, 0, 9), 0.0f);
  table.sample[15] = 10.0f;  // capped at 1 before the mean
  // The mean comes from sample and reference, not from the stored ratio: 10 / 2 is capped to 1,
  // the next point is 0.5, and (1 + 0.5) / 2 is 75 percent.
  EXPECT_FLOAT_EQ(*RangeMean(table, 15, 16), 75.0f);
}

TEST(TransmitMeans, BandsOutsideTheDeviceRangeAreErrors) {
  TransmitTable table = Stored(2.0f, 1.0f);
  table.sample[139] = 0.0f;  // 499 nm
  // 365 - 10 is 355, below the device's start at 360; the next line's 775 + 10 is 785, above its
  // end at 780.
  EXPECT_EQ(BandMean(table, 365, 10, 360, 780), std::nullopt);
  EXPECT_EQ(BandMean(table, 775, 10, 360, 780), std::nullopt);
  // The second argument is the half width. The zeroed 499 nm still counts, because only a template
  // of 0 is left out: (0 + 0.5 + 0.5) / 3.
  EXPECT_FLOAT_EQ(*BandMean(table, 500, 1, 360, 780), 100.0f / 3.0f);  // 499, 500 and 501
  // The band runs from 360 to 380, so one that starts exactly at the device's first wavelength is
  // accepted.
  EXPECT_FLOAT_EQ(*BandMean(table, 370, 10, 360, 780), 50.0f);
  // A device range wider than the arrays never reads past them.
  EXPECT_EQ(BandMean(table, 1350, 50, 360, 1500), std::nullopt);
}

TEST(TransmitSave, NothingToSaveWhenTheTruncatedRunningSumStaysAtZero) {
  TransmitTable table;
  EXPECT_TRUE(NoTransmittance(table));
  for (int i = 0; i < 401; ++i) table.ratio[i] = 0.9f;  // each step truncates back to 0
  EXPECT_TRUE(NoTransmittance(table));
  // Index 400 is the last that counts. The sum is still 0 there, and 0 + 1.0 survives the
  // truncation.
  table.ratio[400] = 1.0f;
  EXPECT_FALSE(NoTransmittance(table));
  TransmitTable beyond;
  beyond.ratio[401] = 50.0f;  // only the first 401 count
  EXPECT_TRUE(NoTransmittance(beyond));
}

TEST(TransmitMeans, TheLabelText) {
  EXPECT_EQ(MeanText(50.0f), QStringLiteral("50.00%"));
  EXPECT_EQ(MeanText(33.3333f), QStringLiteral("33.33%"));
  EXPECT_EQ(MeanText(std::nullopt), QStringLiteral("range error!"));
}

TEST(TransmitBand, ClickPicksAnActiveBandTheNextClickDropsItAndADragMovesItUnchecked) {
  SpectrumChartModel chart;
  chart.size = QSize(640, 400);
  chart.bottom.minimum = 350.0;
  chart.bottom.maximum = 780.0;
  chart.left.maximum = 100.0;
  TSpExpSptmArea band(chart);
  // A reference into the band, so the checks below see each click and drag without fetching the
  // record again.
  BandRecord& record = band.band();
  EXPECT_EQ(record.name, QStringLiteral("range_mark"));
  EXPECT_EQ(record.centre, 560);
  EXPECT_EQ(record.series->title, QStringLiteral("range_mark"));
  // The new line runs from 560 to 610, which is why a click at 580 can pick it and one at 700
  // cannot.
  EXPECT_EQ(record.series->points, (std::vector<QPointF>{{560, 100}, {610, 100}}));
  EXPECT_FALSE(record.series->penVisible);
  const auto at = [&](double wavelength) { return QPoint(chart.PixelX(wavelength), chart.PixelY(50.0)); };

  band.ChartMouseDown(at(580).x(), at(580).y(), 1);
  EXPECT_FALSE(band.selected()) << "a band not on the chart is not picked";
  chart.Attach(record.series);
  band.ChartMouseDown(at(700).x(), at(700).y(), 1);
  EXPECT_FALSE(band.selected()) << "a click beside the band";
  band.ChartMouseDown(at(580).x(), at(580).y(), 1);
  EXPECT_TRUE(band.selected());
  EXPECT_EQ(record.series->penWidth, 2);
  // 5 is the half width: the centre comes out as the whole number 400 and the line as 395 to 405.
  band.DragBand(chart.PixelX(400.5), 5, 360);
  EXPECT_EQ(record.centre, 400);
  EXPECT_EQ(record.series->points, (std::vector<QPointF>{{395, 100}, {405, 100}}));
  // Dragged below the meter's start: no check here.
  band.DragBand(chart.PixelX(352.5), 5, 360);
  EXPECT_EQ(record.centre, 352);
  band.ChartMouseDown(0, 0, 1);
  EXPECT_FALSE(band.selected());
  EXPECT_EQ(record.series->penWidth, 1);
  band.DragBand(chart.PixelX(500.0), 5, 360);
  EXPECT_EQ(record.centre, 352) << "a dropped band stays";
  // The line now runs from 347 to 357 and is still attached, so a click at 352 would hit it; the
  // active flag alone keeps it from being picked.
  record.series->active = false;
  band.ChartMouseDown(at(352).x(), at(352).y(), 1);
  EXPECT_FALSE(band.selected()) << "an inactive band is not picked";
}

}  // namespace
}  // namespace orva::testing
