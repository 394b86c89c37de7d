#pragma once
// Queue entries for the report pages: a result with recognisable values and a triangular
// spectrum from 380 to 780 nm peaking at 550 nm; the folders a report form's test works in;
// readers of the written files and of their colours.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/ini/ini_file.h"
#include "data/queues/queue_entry.h"
#include "data/queues/sp_tank_q_item.h"
#include "tests/app/support/app_test_support.h"

namespace orva::testing {

struct ReportEntryFields {
  QString name = QStringLiteral("0001");
  bool measured = true;
  QString memo;
  QString timeText = QStringLiteral("2024/05/01_12:30:45");
  TColor colour = 0x0000FF;
};

inline std::unique_ptr<TSPTankQItem> MakeReportEntry(const ReportEntryFields& fields = {}) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  entry->name = fields.name;
  entry->measured = fields.measured ? 1 : 0;
  entry->memo = fields.memo;
  entry->timeText = fields.timeText;
  entry->color = fields.colour;
  entry->model = QStringLiteral("M-100");
  entry->serial = QStringLiteral("12345678");
  ColourResult& r = *entry->result;
  r.cct = 5000;
  r.yxy[1] = 0.3456f;
  r.yxy[2] = 0.3512f;
  r.yxy10[1] = 0.3401f;
  r.yuvPrime[1] = 0.2101f;
  r.yuvPrime[2] = 0.4802f;
  r.xyz[0] = 450.25f;
  r.xyz[1] = 456.75f;
  r.illuminance = 456.75f;
  r.integrationTime = 100;
  r.ra = 82.5f;
  for (int n = 0; n < 15; ++n) r.ri[n] = 60.0f + static_cast<float>(n);
  r.percentFlicker = 0.125f;
  r.purity = 0.0525f;
  r.peakWavelength = 550.0f;
  r.peakValue = 3.0f;
  r.dominantWavelength = 575.0f;
  SpectrumRecord& spectrum = *r.mainSpectrum;
  spectrum.start = 380.0f;
  spectrum.end = 780.0f;
  spectrum.count = 401;
  spectrum.scale = 3.0f;
  for (int i = 0; i < 401; ++i)
    spectrum.values[i] = std::max(0.0f, 1.0f - std::fabs(380.0f + static_cast<float>(i) - 550.0f) / 100.0f);
  for (int i = 0; i < 16; ++i) {
    const double angle = i * 2.0 * 3.14159265358979 / 16.0;
    r.tm30.binDirection[i][0] = static_cast<float>(std::cos(angle));
    r.tm30.binDirection[i][1] = static_cast<float>(std::sin(angle));
    r.tm30.normalisedTestPoint[i][0] = static_cast<float>(1.1 * std::cos(angle));
    r.tm30.normalisedTestPoint[i][1] = static_cast<float>(0.9 * std::sin(angle));
  }
  return entry;
}

// A data home of the test's own, an empty program folder (the forms draw the pictures it lacks),
// a folder for the written files and the shipped language file.
class ReportFormTest : public ::testing::Test {
 protected:
  ScratchDataHome home_;
  QTemporaryDir program_;
  QTemporaryDir out_;
  IniFile captions_{shippedLanguageFile()};
};

// Is each channel of the colour within `tolerance` of the wanted one?
inline bool ColourClose(const QColor& seen, const QColor& wanted, int tolerance) {
  return std::abs(seen.red() - wanted.red()) <= tolerance && std::abs(seen.green() - wanted.green()) <= tolerance &&
         std::abs(seen.blue() - wanted.blue()) <= tolerance;
}

// Is there a pixel close to the colour within `reach` pixels of `at` (the picture's edge pixels
// standing in for what lies beyond)?
inline bool ColourNear(const QImage& image, QPoint at, const QColor& wanted, int reach, int tolerance) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const QColor seen = image.pixelColor(std::clamp(at.x() + dx, 0, image.width() - 1),
                                           std::clamp(at.y() + dy, 0, image.height() - 1));
      if (ColourClose(seen, wanted, tolerance)) return true;
    }
  return false;
}

// Runs a reader of written files; its exit code, with what it printed in `output`.
inline int RunReader(const QString& program, const QStringList& arguments, QString& output) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) return -1;
  output = QString::fromLocal8Bit(process.readAll());
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// qpdf finds nothing wrong, and poppler renders one page of 595 x 841 points; the page
// rendered at 72 dpi.
inline QImage CheckedPdfPage(const QString& pdf, const QString& folder) {
  QString output;
  EXPECT_EQ(RunReader(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("No syntax or stream encoding errors found"))) << output.toStdString();
  EXPECT_EQ(RunReader(QStringLiteral("pdfinfo"), {pdf}, output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << output.toStdString();
  EXPECT_TRUE(output.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 841 pts")))) << output.toStdString();
  const QString prefix = folder + QStringLiteral("/rendered");
  EXPECT_EQ(RunReader(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                   pdf, prefix},
                      output),
            0)
      << output.toStdString();
  return QImage(prefix + QStringLiteral("-1.png"));
}

}  // namespace orva::testing
