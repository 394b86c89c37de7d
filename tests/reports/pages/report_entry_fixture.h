#pragma once
// Queue entries for the report pages: a result with recognisable values and a triangular
// spectrum from 380 to 780 nm peaking at 550 nm, and readers of the written files.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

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
