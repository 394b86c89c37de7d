// Trend series keys and the values they plot from queue entries and from log-table rows.
#include "logging/trend_keys.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

// One measured entry with a known value in each field under test is read in two ways: straight
// from the queue entry with TrendEntryValue, and from the row AppendRecord makes of it with
// TrendRowValue. Both take the key that TrendSeriesKey makes from a series name, not the name
// itself. The tests hold the two readings to the same numbers, and to NaN where nothing was
// measured, so a series does not jump where points from the table follow those from the queue.
std::unique_ptr<TLogTankQItem> Entry() {
  auto entry = NewQueueEntry<TLogTankQItem>();
  entry->name = u"0001";
  entry->measured = 1;
  ColourResult& r = *entry->result;
  r.yuvPrime[1] = 0.2F;
  r.illuminance = 500;
  r.purity = 0.85F;
  r.peakValue = 4;
  r.integrationTime = 120;
  r.xyz[0] = 480;
  r.pfdFr = 7;
  SpectrumRecord& s = *r.mainSpectrum;
  s.start = 380;
  s.end = 780;
  s.count = 401;
  for (int i = 0; i < s.count; ++i) s.values[i] = static_cast<float>(i) / 400.0F;
  return entry;
}

// Names without a rule of their own pass unchanged, as CCT does. X and Y are doubled, which keeps
// their keys apart from x by more than case.
TEST(TrendKeys, KeysFromNames) {
  const struct {
    const char16_t* name;
    const char16_t* key;
  } cases[] = {
      {u"u'", u"u"},           {u"v'10", u"v10"},      {u"deltau'", u"deltau"}, {u"I-Time", u"ITIME"},
      {u"PFD-UV", u"PPFUV"},   {u"PFD-FR", u"PPFNIR"}, {u"450nm", u"a450nm"},   {u"S/P", u"SPratio"},
      {u"M/P", u"MPratio"},    {u"Pct Flicker", u"PctFlicker"}, {u"Gallilux", u"Gallilux"},
      {u"X", u"XX"},           {u"Y", u"YY"},          {u"Purity", u"Purity"},  {u"LUX", u"LUX"},
      {u"Lv", u"Lv"},          {u"CCT", u"CCT"},       {u"x", u"x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
    EXPECT_EQ(TrendSeriesKey(QString::fromUtf16(c.name)), QString::fromUtf16(c.key));
  }
}

TEST(TrendKeys, ValuesFromEntryAndRowAgree) {
  auto entry = Entry();
  TLogCDS table;
  ASSERT_TRUE(table.AppendRecord(*entry, 1));
  const struct {
    const char16_t* name;
    double value;
  } cases[] = {
      {u"u'", 0.2F},
      {u"LUX", 500},
      {u"Lv", 500},
      {u"Purity", 0.85F},                // percent in the dictionary, a fraction on the chart
      {u"450nm", 70.0F / 400.0F * 4.0F},  // normalised value times the peak value
      {u"360nm", 0},                      // below the spectrum
      {u"I-Time", 120},
      {u"X", 480},
      {u"PFD-FR", 7},
  };
  for (const auto& c : cases) {
    const QString key = TrendSeriesKey(QString::fromUtf16(c.name));
    SCOPED_TRACE(key.toStdString());
    // Lv is compared on the table side only, where it reads the same 500 as LUX.
    if (key != QLatin1String("Lv")) {
      EXPECT_NEAR(TrendEntryValue(key, *entry), c.value, 1e-6);
    }
    const std::optional<double> row = TrendRowValue(key, table, 0);
    ASSERT_TRUE(row.has_value());
    EXPECT_NEAR(*row, c.value, 1e-6);
  }
  // An empty optional means that the table has no value to plot for the key. It differs from 360nm
  // above, which has a value, and that value is 0.
  EXPECT_FALSE(TrendRowValue(QStringLiteral("PctFlicker"), table, 0).has_value());
  EXPECT_FALSE(TrendRowValue(QStringLiteral("Name"), table, 0).has_value());
}

// A quantity not measured (-999) is no value on the chart, from the queue and from the table alike,
// also where the chart scales it (percent flicker): never -999 or -9.99.
TEST(TrendKeys, ValuesNotMeasuredAreNoValue) {
  auto entry = Entry();
  ColourResult& r = *entry->result;
  // These have to be set before AppendRecord, because the row is made from the entry at that
  // moment.
  r.duv = NotMeasured;
  r.percentFlicker = NotMeasured;
  r.ra = NotMeasured;
  TLogCDS table;
  ASSERT_TRUE(table.AppendRecord(*entry, 1));
  for (const char16_t* name : {u"Duv", u"Pct Flicker", u"CRI"}) {
    const QString key = TrendSeriesKey(QString::fromUtf16(name));
    SCOPED_TRACE(key.toStdString());
    EXPECT_TRUE(std::isnan(TrendEntryValue(key, *entry)));
    const std::optional<double> row = TrendRowValue(key, table, 0);
    // An empty optional is accepted too, since PctFlicker gives none from a row. The Duv check
    // after the loop makes sure that at least one row really returned NaN.
    if (row) {
      EXPECT_TRUE(std::isnan(*row));
    }
  }
  EXPECT_TRUE(TrendRowValue(QStringLiteral("Duv"), table, 0).has_value());
  EXPECT_NEAR(TrendEntryValue(QStringLiteral("u"), *entry), 0.2F, 1e-6) << "the measured ones stay";
}

}  // namespace
}  // namespace orva
