// The photon-flux reports: the memo's line-break marks, the feature table formatted by
// magnitude, the BASIC box of photon flux densities, the bars, the peak label and what each form
// writes under which name.
#include "reports/photon_flux/photon_flux_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/ini/ini_file.h"
#include "platform/qt/app_data_folder.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "tests/reports/pages/report_text_checks.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva::testing {
namespace {

// Builds the photon-flux forms against temporary folders, fills them, then reads back page items
// by name or the files that were written. The first test makes a form of its own for the memo; the
// others share a fixture that gives each test a new pair of forms, a caption file and one row of
// cells. Save with a file name fills the page as well as writing the document, so tests save first
// and look at the items afterwards. The loops over both forms go through their common base,
// PhotonFluxReport.
const std::array<QString, 5> kNames{};

TEST(PhotonFluxMemo, MarksEndLinesAndATextWithoutThemIsWrapped) {
  // The mark is a backslash followed by the letter n, two characters of text. A real newline, as
  // in the fifth case, is no mark. A mark at the start gives an empty first line, but one at the
  // end adds no empty last line.
  const struct {
    const char* text;
    bool marked;
    QStringList lines;
  } cases[] = {{"Greenhouse\\nlamp", true, {"Greenhouse", "lamp"}},
               {"Greenhouse\\n\\nlamp", true, {"Greenhouse", "", "lamp"}},
               {"Greenhouse\\n", true, {"Greenhouse"}},
               {"\\nlamp", true, {"", "lamp"}},
               {"Greenhouse\nlamp", false, {}},
               {"Greenhouse lamp", false, {}}};
  for (const auto& c : cases) {
    const QString text = QLatin1String(c.text);
    EXPECT_EQ(PhotonFluxReport::HasLineBreakMarks(text), c.marked) << c.text;
    // The empty lists of the unmarked cases are placeholders and are not compared.
    if (c.marked) {
      EXPECT_EQ(PhotonFluxReport::SplitAtLineBreakMarks(text), c.lines) << c.text;
    }
  }
  TspQRItemPPF form(nullptr, QDir::tempPath() + QStringLiteral("/no-such-program-folder"));
  form.FillMemo(QStringLiteral("Greenhouse\\n\\nlamp"));
  // Two marks in a row must survive FillMemo as an empty line, not just the splitting function.
  EXPECT_EQ(form.page().Find(QStringLiteral("QRMemo1"))->lines,
            (QStringList{QStringLiteral("Greenhouse"), QString(), QStringLiteral("lamp")}));
  // Without marks the words wrap at the memo's width.
  const QString words = QStringList(40, QStringLiteral("lamp")).join(QLatin1Char(' '));
  form.FillMemo(words);
  const QStringList wrapped = form.page().Find(QStringLiteral("QRMemo1"))->lines;
  // The 40 words make 199 characters. Joining the lines with single blanks must give them back
  // exactly, so wrapping may drop the blank at a break but may not split, lose or repeat a word.
  EXPECT_GE(wrapped.size(), 2);
  EXPECT_EQ(wrapped.join(QLatin1Char(' ')), words);
}

class PhotonFluxReports : public ReportFormTest {
 protected:
  // The language is set before any Save, because the caption checks expect the ENG texts. The
  // cells name a peak of 3 at 550 nm, the place and height the peak label test expects.
  void SetUp() override {
    ppf_ = std::make_unique<TspQRItemPPF>(nullptr, program_.path());
    dravo_ = std::make_unique<TspQRItemPPF_dravo>(nullptr, program_.path());
    ppf_->SetLanguage(&captions_, QStringLiteral("ENG"));
    dravo_->SetLanguage(&captions_, QStringLiteral("ENG"));
    row_.lambdaP = QStringLiteral("550");
    row_.lambdaPV = QStringLiteral("3");
  }
  QString ppf(const char* name) const { return ppf_->page().Text(QLatin1String(name)); }

  ReportRowCells row_;
  std::unique_ptr<TspQRItemPPF> ppf_;
  std::unique_ptr<TspQRItemPPF_dravo> dravo_;
};

TEST_F(PhotonFluxReports, ThePhotonFluxFormAlwaysWritesAPdfNamedByTheExtensionRule) {
  auto entry = MakeReportEntry();
  // Both values of the pdf argument lead to a PDF here. A name without .pdf gets it appended;
  // a.pdf.bak, which has it in the middle, is used unchanged.
  const struct {
    const char* chosen;
    int pdf;
    const char* written;
  } cases[] = {{"flux", 1, "flux.pdf"}, {"flux0", 0, "flux0.pdf"}, {"a.pdf.bak", 1, "a.pdf.bak"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ppf_->Save(*entry, row_, out_.filePath(QLatin1String(c.chosen)), kNames,
                           QStringLiteral("Alice"), QStringLiteral("LED"), c.pdf))
        << c.chosen;
    EXPECT_TRUE(QFile::exists(out_.filePath(QLatin1String(c.written)))) << c.chosen;
  }
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("tmp.jpg"))));
  const QImage page = CheckedPdfPage(out_.filePath(QStringLiteral("flux.pdf")), out_.path());
  ASSERT_FALSE(page.isNull());
  // Bar 1 (R1 = 60) in its own colour; the A3 page at 72 dpi is 0.53 of a page pixel.
  const ReportItem* bar = ppf_->page().Find(QStringLiteral("QRShape1"));
  // The colour is sampled 80 pixels into the bar, so the bar has to be longer than that before the
  // sample means anything.
  ASSERT_EQ(bar->rect.width(), 169);
  const double scale = 595.0 / 1123.0;
  // In the rendered page the 80 pixels become about 42 and the 7 about 4, which is still inside
  // the bar.
  const QColor seen = page.pixelColor(static_cast<int>((bar->rect.x() + 80) * scale),
                                      static_cast<int>((bar->rect.y() + 7) * scale));
  // The tolerance of 40 leaves room for the blending of neighbouring pixels when the page is
  // rendered at about half its size.
  EXPECT_NEAR(seen.red(), 0xF8, 40);
  EXPECT_NEAR(seen.green(), 0xBF, 40);
  EXPECT_NEAR(seen.blue(), 0xA1, 40);

  // The bare name guest_QR is refused. The path is relative, so the check after it looks in the
  // working directory, where a PDF would have landed.
  EXPECT_FALSE(ppf_->Save(*entry, row_, QStringLiteral("guest_QR"), kNames, {}, {}, 1));
  EXPECT_FALSE(QFile::exists(QStringLiteral("guest_QR.pdf")));
}

TEST_F(PhotonFluxReports, TheSecondFirmsFormWritesAPdfOrAJpegUnderTheNameGiven) {
  auto entry = MakeReportEntry();
  ASSERT_TRUE(dravo_->Save(*entry, row_, out_.filePath(QStringLiteral("d1")), kNames, {}, {}, 1));
  EXPECT_FALSE(CheckedPdfPage(out_.filePath(QStringLiteral("d1")), out_.path()).isNull());
  // The name ends in .pdf on purpose: with the last argument 0 this form writes a JPEG, whatever
  // the extension says, and adds nothing to the name.
  ASSERT_TRUE(dravo_->Save(*entry, row_, out_.filePath(QStringLiteral("d0.pdf")), kNames, {}, {}, 0));
  QImage jpeg;
  // Naming the format makes the load fail unless the content really is a JPEG.
  ASSERT_TRUE(jpeg.load(out_.filePath(QStringLiteral("d0.pdf")), "JPG"));
  EXPECT_EQ(jpeg.size(), QSize(1123, 1587));
  EXPECT_EQ(dravo_->page().Text(QStringLiteral("QRLMdl")), QStringLiteral("Instrument :"));
  EXPECT_EQ(dravo_->page().Text(QStringLiteral("QRLabel29")), QStringLiteral("M-100 Spectrum meter"));
  EXPECT_FALSE(dravo_->page().Find(QStringLiteral("QRImage9"))->picture.isNull());
  EXPECT_TRUE(dravo_->page().Find(QStringLiteral("QRImage8"))->picture.isNull());
}

TEST_F(PhotonFluxReports, FeaturesAreFormattedByMagnitudeAndWhatWasNotMeasuredReadsNA) {
  auto entry = MakeReportEntry();
  ColourResult& r = *entry->result;
  // The array starts with R1, so index 8 is R9. This one value drives the N/A text and the hidden
  // bars checked below.
  r.ri[8] = NotMeasured;
  r.pfdB = 12.5f;
  ASSERT_TRUE(ppf_->Save(*entry, row_, out_.filePath(QStringLiteral("f")), kNames, QStringLiteral("Alice"),
                         QStringLiteral("LED"), 1));
  EXPECT_EQ(ppf("QRLabH1_1"), QStringLiteral("CCT"));
  // The larger the number, the fewer its decimals: 0.3456 has four, 5.25 two, 100.0 one, and 457
  // and 5000 none.
  EXPECT_EQ(ppf("QRLabV1_1"), QStringLiteral(": 5000"));
  EXPECT_EQ(ppf("QRLabV1_2"), QStringLiteral(": 0.3456"));
  EXPECT_EQ(ppf("QRLabV2_1"), QStringLiteral(": 457"));
  EXPECT_EQ(ppf("QRLabV3_1"), QStringLiteral(": 100.0"));
  EXPECT_EQ(ppf("QRLabV4_1"), QStringLiteral(": 5.25"));
  EXPECT_EQ(ppf("QRLabV5_6"), QStringLiteral(": N/A"));
  EXPECT_EQ(ppf("QRLabU1_4"), QStringLiteral("(700~780nm)"));
  // Bars 9 to 15 hide with R9 not measured; 1 to 8 keep their lengths.
  EXPECT_EQ(ppf_->page().Find(QStringLiteral("QRShape9"))->rect.width(), 0);
  EXPECT_EQ(ppf_->page().Find(QStringLiteral("QRShape15"))->rect.width(), 0);
  EXPECT_EQ(ppf_->page().Find(QStringLiteral("QRShape8"))->rect.width(), 189);
  // The BASIC box: item names as titles, the photon flux densities without units.
  EXPECT_EQ(ppf("qlabPPFD"), QStringLiteral("PPFD"));
  EXPECT_EQ(ppf("qlabB"), QStringLiteral("PFD-B"));
  EXPECT_EQ(ppf("QRLabBV2"), QStringLiteral(": 12.50"));
  // Translated captions, the values placed after them, the time with its date.
  EXPECT_EQ(ppf("QRLMdl"), QStringLiteral("Model No. :"));
  EXPECT_EQ(ppf("QRLabel27"), QStringLiteral("2024/05/01 12:30:45"));
  EXPECT_EQ(ppf("QRLabel21"), QStringLiteral("Alice"));
  const QRect caption = ppf_->page().Find(QStringLiteral("QRLUser"))->paintedRect();
  // QRect::right() is the last column inside the rectangle, so adding 1 gives the first column
  // past the caption, and 5 is the gap. Measuring from the painted text lets the value follow a
  // longer or shorter translation.
  EXPECT_EQ(ppf_->page().Find(QStringLiteral("QRLabel21"))->rect.x(), caption.right() + 1 + 5);
  EXPECT_EQ(ppf("QRLdensty"), QStringLiteral("Relative Spectral Density"));

  // -999 counts as not measured too. Filling the same page again must replace the 100.0 checked
  // above.
  r.integrationTime = -999;
  ppf_->FillValues(*entry);
  EXPECT_EQ(ppf("QRLabV3_1"), QStringLiteral(": N/A"));
}

TEST_F(PhotonFluxReports, ThePeakLabelStandsOverThePeakOfTheSpectrum) {
  auto entry = MakeReportEntry();
  ASSERT_TRUE(ppf_->Save(*entry, row_, out_.filePath(QStringLiteral("p")), kNames, {}, {}, 1));
  const ReportItem* label = ppf_->page().Find(QStringLiteral("QRLabel73"));
  EXPECT_EQ(label->text, QStringLiteral("Max = 3.000(mW/m2)"));
  // (550 - 380) / 400 of 972 pixels from 7 pixels into the picture.
  EXPECT_EQ(label->rect.topLeft(), QPoint(38 + 20 + 7 + 413, 121 + 745));
  ASSERT_EQ(ppf_->spectrumSeries().points.size(), 401u);
  EXPECT_EQ(ppf_->spectrumSeries().points.front().x(), 380.0);
}

TEST_F(PhotonFluxReports, EveryPictureTheFormsShowIsThereWithoutFilesBesideTheProgram) {
  // No Save comes first, so the pictures must be there once a form is built and has its language.
  // The casts give both pointers one type, without which the braced list could not be looped over.
  for (const PhotonFluxReport* form : {static_cast<const PhotonFluxReport*>(ppf_.get()),
                                       static_cast<const PhotonFluxReport*>(dravo_.get())}) {
    for (const char* name : {"QRImagef1", "QRImagef2", "QRImagef3", "QRImagef4", "QRImagef5", "QRImagef6",
                             "QRImage1", "QRImage2", "QRImage3", "QRImage4"})
      EXPECT_FALSE(form->page().Find(QLatin1String(name))->picture.isNull()) << name;
  }
  // The other form's QRImage9 is checked after a Save, in the test of its file names.
  EXPECT_FALSE(ppf_->page().Find(QStringLiteral("QRImage9"))->picture.isNull());
}

// Both forms filled with the widest values a result and a run can hold.
TEST_F(PhotonFluxReports, EveryTextStaysInItsBoxAndClearOfTheOthers) {
  const ReportRowCells row{kWorstMemo, QStringLiteral("-999"), QStringLiteral("100000")};
  for (const WorstCase& worst : WorstCaseEntries())
    for (PhotonFluxReport* form : {static_cast<PhotonFluxReport*>(ppf_.get()), static_cast<PhotonFluxReport*>(dravo_.get())}) {
      SCOPED_TRACE(form->objectName().toStdString() + ", " + worst.name);
      // Save is run for the texts it puts on the page; the check reads the page items, not a file.
      // The two forms are reused for each worst case, so the texts of one case must replace those
      // of the case before.
      form->Save(*worst.entry, row, TspQRItem::kNoFileName, kNames, QStringLiteral("Dr. Maximiliane Oberhuber-Schmidt"),
                 kWorstLightSource, 1);
      ExpectTextsInTheirBoxesAndApart(form->page());
    }
}

TEST_F(PhotonFluxReports, ASpectrumPeaksWhereTheCaptionsPutItsWavelength) {
  for (const MeterLine& meter : kMeterLines) {
    auto entry = MakeReportEntry();
    // Each wavelength range gets a new entry, but the forms stay the same, so a scale or curve
    // kept from the range before would put the line away from its caption.
    PutNarrowLine(*entry, meter.start, meter.end, meter.line);
    for (PhotonFluxReport* form : {static_cast<PhotonFluxReport*>(ppf_.get()), static_cast<PhotonFluxReport*>(dravo_.get())}) {
      SCOPED_TRACE(form->objectName().toStdString() + " " + std::to_string(meter.start));
      form->Save(*entry, row_, TspQRItem::kNoFileName, kNames, {}, {}, 1);
      ExpectLineAtItsCaption(form->page(), QStringLiteral("QRImagef0"), meter.line);
    }
  }
}

}  // namespace
}  // namespace orva::testing
