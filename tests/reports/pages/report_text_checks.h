#pragma once
// What every report page is checked for: filled with the widest values a result and a header can
// hold, each text the page draws stays inside its box and clear of every other; and a spectrum
// plotted on a page peaks where the page's own wavelength captions put its wavelength.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>

#include "reports/page/report_page.h"
#include "reports/report_info.h"
#include "tests/reports/pages/report_entry_fixture.h"

namespace orva::testing {

inline std::string Describe(const DrawnText& text) {
  const auto rect = [](const QRect& r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  return QStringLiteral("%1 \"%2\" box %3 drawn %4").arg(text.name, text.text, rect(text.box), rect(text.extent))
      .toStdString();
}

// Texts side by side closer than this read as one ("25.423.6").
inline constexpr int kTextGap = 4;

// The page's own texts and those its charts and diagrams drew (whose box is their picture).
inline void ExpectTextsInTheirBoxesAndApart(const ReportPage& page) {
  const std::vector<DrawnText> texts = page.DrawnTexts();
  ASSERT_FALSE(texts.empty());
  const QRect sheet(QPoint(0, 0), page.size());
  for (const DrawnText& text : texts) {
    EXPECT_TRUE(text.box.contains(text.extent)) << "leaves its box: " << Describe(text);
    EXPECT_TRUE(sheet.contains(text.extent)) << "leaves the page: " << Describe(text);
  }
  const auto spaced = [](const QRect& extent) { return extent.adjusted(-kTextGap / 2, 0, kTextGap / 2, 0); };
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(spaced(texts[i].extent).intersects(spaced(texts[j].extent)))
          << "overlap: " << Describe(texts[i]) << " and " << Describe(texts[j]);
}

// Every quantity -999 (its widest text, "-999.0000" in four decimals), the light-like ones
// 100000, a full path for a name, a long model, a three-line memo; loaded from a file, so with no
// time.
inline std::unique_ptr<TSPTankQItem> MakeWorstCaseEntry() {
  auto entry = MakeReportEntry({.name = QStringLiteral("0003_/home/measurements/2024 spring/lamp tests/spectrum01.xls"),
                                .measured = false,
                                .memo = QStringLiteral("Greenhouse lamp row 12, bench 4")});
  entry->model = QStringLiteral("TZ840B SUPREME");
  entry->serial = QStringLiteral("SN1234567");
  ColourResult& r = *entry->result;
  for (float* field : {&r.yxy[1], &r.yxy[2], &r.yxy10[1], &r.yxy10[2], &r.yuvPrime[1], &r.yuvPrime[2],
                       &r.yuvPrime10[1], &r.yuvPrime10[2], &r.xyz[0], &r.xyz[1], &r.xyz[2], &r.ra, &r.cqs,
                       &r.tlci, &r.gai, &r.tm30.rf, &r.tm30.rg, &r.dominantWavelength, &r.duv, &r.deltaX,
                       &r.deltaY, &r.deltaUPrime, &r.deltaVPrime, &r.purity, &r.pfd, &r.ppfd, &r.pfdUv, &r.pfdB,
                       &r.pfdG, &r.pfdR, &r.pfdFr, &r.spRatio, &r.irradiance, &r.gallilux, &r.melanopic,
                       &r.mpRatio, &r.flickerIndex, &r.percentFlicker, &r.peakWavelength, &r.peakValue})
    *field = NotMeasured;
  for (float* field : {&r.illuminance, &r.photopic, &r.scotopic, &r.footCandles}) *field = 100000.0f;
  r.cct = 100000;
  r.integrationTime = 20000;
  std::fill(std::begin(r.ri), std::end(r.ri), -199.9f);
  std::fill(std::begin(r.cqsSamples), std::end(r.cqsSamples), NotMeasured);
  std::fill(std::begin(r.tlciSamples), std::end(r.tlciSamples), NotMeasured);
  std::fill(std::begin(r.tm30.localFidelity), std::end(r.tm30.localFidelity), NotMeasured);
  std::fill(std::begin(r.tm30.localChromaShift), std::end(r.tm30.localChromaShift), -9.99f);
  std::fill(std::begin(r.tm30.localHueShift), std::end(r.tm30.localHueShift), -9.99f);
  std::fill(std::begin(r.tm30.sampleFidelity), std::end(r.tm30.sampleFidelity), NotMeasured);
  entry->timeText = QStringLiteral("null");
  return entry;
}

// The worst case with every index and sample at `index`, `otherIndex` in turn, and chroma and
// hue shifts of `shift`, `otherShift` in turn.
inline std::unique_ptr<TSPTankQItem> MakeIndexedWorstCaseEntry(float index, float otherIndex, float shift,
                                                               float otherShift) {
  auto entry = MakeWorstCaseEntry();
  ColourResult& r = *entry->result;
  const auto alternate = [](float* values, int count, float even, float odd) {
    for (int i = 0; i < count; ++i) values[i] = i % 2 == 0 ? even : odd;
  };
  for (float* field : {&r.ra, &r.cqs, &r.tlci, &r.gai, &r.tm30.rf, &r.tm30.rg}) *field = index;
  alternate(r.ri, kRenderingSamples, index, otherIndex);
  alternate(r.cqsSamples, kRenderingSamples, index, otherIndex);
  alternate(r.tlciSamples, kConsistencySamples, index, otherIndex);
  alternate(r.tm30.localFidelity, kTm30HueBins, index, otherIndex);
  alternate(r.tm30.sampleFidelity, kTm30Samples, index, otherIndex);
  alternate(r.tm30.localChromaShift, kTm30HueBins, shift, otherShift);
  alternate(r.tm30.localHueShift, kTm30HueBins, shift, otherShift);
  return entry;
}

// The entries every page is checked with: nothing measured; every index near the top and two
// digit shifts; every index and shift below zero.
struct WorstCase {
  const char* name;
  std::unique_ptr<TSPTankQItem> entry;
};
inline std::vector<WorstCase> WorstCaseEntries() {
  std::vector<WorstCase> cases;
  cases.push_back({"nothing measured", MakeWorstCaseEntry()});
  cases.push_back({"near the top", MakeIndexedWorstCaseEntry(99.96f, 99.9f, 0.254f, 0.236f)});
  // A lamp of about 3000 K, where the isotemperature lines crowd.
  ColourResult& warm = *cases.back().entry->result;
  warm.yxy[1] = 0.4369f;
  warm.yxy[2] = 0.4041f;
  warm.yuvPrime[1] = 0.2505f;
  warm.yuvPrime[2] = 0.5214f;
  cases.push_back({"below zero", MakeIndexedWorstCaseEntry(-18.6f, -16.8f, -0.186f, -0.168f)});
  return cases;
}

inline const QString kWorstMemo = QStringLiteral(
    "Greenhouse lamp row 12 measured at bench height after warming up\n"
    "Second line: the sensor head was levelled with the spirit gauge\n"
    "Third line: a note on the weather, overcast, 14 degrees outside");
inline const QString kWorstLightSource =
    QStringLiteral("High-pressure sodium 600 W with electronic ballast, row 12 A");  // 60 characters

inline TQRItemInfo WorstCaseInfo(const QString& fileName) {
  TQRItemInfo info;
  info.Names = {QStringLiteral("LambdaPV"), QStringLiteral("Lux-Scotopic"), QStringLiteral("PFD-FR"),
                QStringLiteral("deltau'"), QStringLiteral("CCT")};
  info.FileName = fileName;
  info.LightSource = kWorstLightSource;
  info.User = QStringLiteral("Dr. Maximiliane Oberhuber-Schmidt");
  info.Memo = kWorstMemo;
  info.Company = QStringLiteral("Horticultural Lighting Research and Development Laboratories Ltd");
  info.Address = QStringLiteral("Building 7, Innovation Park, 1200 Long Industrial Estate Road, Suite 400");
  info.Postcode = QStringLiteral("AB12 3CD Greater Westershire Metropolitan District");
  info.Location = QStringLiteral("Greenhouse 4, bench 12, north end");
  info.PhoneNumber = QStringLiteral("+44 (0)1234 567890 ext. 1234");
  return info;
}

// A spectrum of a meter's range, dark but for a narrow line of value 1.
inline void PutNarrowLine(TSPTankQItem& entry, int start, int end, int line) {
  ColourResult& r = *entry.result;
  SpectrumRecord& spectrum = *r.mainSpectrum;
  spectrum.start = static_cast<float>(start);
  spectrum.end = static_cast<float>(end);
  spectrum.count = end - start + 1;
  spectrum.scale = 1.0f;
  std::fill(std::begin(spectrum.values), std::end(spectrum.values), 0.0f);
  spectrum.values[line - start] = 1.0f;
  r.peakWavelength = static_cast<float>(line);
  r.peakValue = 1.0f;
}

// Where the captions of the picture's bottom axis put a value: between the centres of the two
// captions around it, in proportion.
inline double CaptionPosition(const ReportPage& page, const QString& picture, double value) {
  std::map<double, double> centres;
  const QString prefix = QStringLiteral("QRLabel") + picture + QStringLiteral("_X");
  for (const DrawnText& text : page.DrawnTexts())
    if (text.name.startsWith(prefix))
      centres[QString(text.text).remove(QLatin1Char(',')).toDouble()] =
          text.extent.left() + text.extent.width() / 2.0;
  const auto above = centres.upper_bound(value);
  if (above == centres.begin() || above == centres.end()) {
    ADD_FAILURE() << "no captions around " << value << " under " << picture.toStdString();
    return -1.0;
  }
  const auto below = std::prev(above);
  return below->second + (value - below->first) / (above->first - below->first) * (above->second - below->second);
}

// The page column inside the picture where something coloured (not grey, black or white) reaches
// highest.
inline int HighestColouredColumn(const QImage& page, const QRect& picture) {
  int best = -1;
  int bestTop = picture.bottom() + 1;
  for (int x = picture.left(); x <= picture.right(); ++x)
    for (int y = picture.top(); y < bestTop; ++y) {
      const QColor c = page.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80) {
        best = x;
        bestTop = y;
        break;
      }
    }
  return best;
}

// The narrow line is drawn within 2 pixels of where the captions put its wavelength.
inline void ExpectLineAtItsCaption(const ReportPage& page, const QString& picture, int wavelength) {
  const QImage rendered = page.Render();
  const double expected = CaptionPosition(page, picture, wavelength);
  const int drawn = HighestColouredColumn(rendered, page.Find(picture)->rect);
  EXPECT_LE(std::fabs(drawn - expected), 2.0) << picture.toStdString() << " line at " << wavelength << " nm drawn at "
                                              << drawn << ", its caption position " << expected;
}

// The two meters of the check: a line at 660 nm on a 360-830 nm meter, at 450 nm on a 350-780 nm one.
struct MeterLine {
  int start, end, line;
};
inline constexpr MeterLine kMeterLines[] = {{360, 830, 660}, {350, 780, 450}};

}  // namespace orva::testing
