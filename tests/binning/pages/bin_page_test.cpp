// The binning page on a simulated meter with the example bin set: the bins and ellipse step of a
// capture, the quantities of [BIN_INFO], a failed capture, bin files chosen and saved, and the
// checks before a set is written into a meter, and no file replaced unasked.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "app/ini/ini_file.h"
#include "app/ui/component_list.h"
#include "binning/bin_editor.h"
#include "binning/device_bin_upload.h"
#include "binning/frame_bin.h"
#include "data/bins/bin_file_io.h"
#include "data/files/file_bytes.h"
#include "tests/binning/pages/page_fixture.h"
#include "view/cie/sp_exp_cie.h"

namespace orva::testing {
namespace {

class BinPage : public SimulatedMeterPage {
 protected:
  std::unique_ptr<TframeBin> makePage(TframeBin::DeviceUpload upload = {}) {
    auto page =
        std::make_unique<TframeBin>(nullptr, nullptr, language_, &modelMask_, &passSound_, &averaging_,
                                    &prompts_, &files_, kProgramFolder, std::move(upload));
    page->resize(900, 600);
    page->LoadLastBinFile();
    return page;
  }
  QString labelText(const TframeBin& page, const QString& name) const {
    const auto* label = page.components().find<QLabel>(name);
    EXPECT_NE(label, nullptr) << name.toStdString();
    return label ? label->text() : QString();
  }

  std::uint8_t modelMask_ = 0;
  std::uint8_t passSound_ = 1;
  std::int32_t averaging_ = 1;
};

TEST_F(BinPage, AThreeThousandKelvinLampLandsInItsBinOfTheExampleSetWithItsEllipseStep) {
  const auto page = makePage();
  ASSERT_EQ(page->binEditor()->bins().size(), 8u);
  EXPECT_EQ(labelText(*page, "slbBinName"), "ANSI C78.377-2008");
  page->SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 1, 0);
  page->sbtnBinCaptureClick();
  ASSERT_NE(page->currentEntry(), nullptr);
  EXPECT_EQ(labelText(*page, "slblBinName"), "BIN: 3000K");
  const QString step = labelText(*page, "slSDCM");
  bool number = false;
  EXPECT_GT(step.toFloat(&number), 0.0f) << step.toStdString();
  EXPECT_TRUE(number);
  EXPECT_LT(step.toFloat(), 3.0f) << "a Planckian 3000 K lies near the 3000 K ellipse";
  EXPECT_EQ(prompts_.beeps, 1);
  EXPECT_TRUE(labelText(*page, "slValue1").endsWith("K"));

  page->sbtnBinCaptureClick();
  EXPECT_EQ(page->queue().Entries().size(), 1u) << "the queue keeps the latest result only";
  EXPECT_EQ(page->cie1931()->points().size(), 1u);
  EXPECT_EQ(page->cie1976()->points().size(), 1u);
}

TEST_F(BinPage, APointOnNoBinSaysSoAndStillGetsAStep) {
  const auto page = makePage();
  page->SetDevice(plug(SimPlanckianLamp(10000, 1.0)), 1, 0);
  page->sbtnBinCaptureClick();
  EXPECT_EQ(labelText(*page, "slblBinName"), text("M_BIN_GET_NOTHING"));
  EXPECT_NE(labelText(*page, "slSDCM"), "0");
}

TEST_F(BinPage, AFailedCaptureGivesNoEntryAndKeepsWhatIsShown) {
  const auto page = makePage();
  page->SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 1, 0);
  page->sbtnBinCaptureClick();
  ASSERT_EQ(labelText(*page, "slblBinName"), "BIN: 3000K");
  unplug();
  prompts_.messages.clear();
  page->sbtnBinCaptureClick();
  EXPECT_EQ(prompts_.messages.size(), 1);
  EXPECT_TRUE(page->queue().Entries().empty());
  EXPECT_TRUE(page->cie1931()->points().empty());
  EXPECT_EQ(labelText(*page, "slblBinName"), "BIN: 3000K");
  EXPECT_EQ(prompts_.beeps, 1);
}

TEST_F(BinPage, TheQuantitiesComeFromTheSettingsSectionInTheMetersWording) {
  {
    IniFile settings(home_.settingsFile());
    ASSERT_TRUE(settings.writeString("BIN_INFO", "COLUMN1", "LUX"));
    ASSERT_TRUE(settings.writeString("BIN_INFO", "COLUMN3", "Duv"));
  }
  const auto page = makePage();
  EXPECT_EQ(labelText(*page, "slName1"), "LUX");
  EXPECT_EQ(labelText(*page, "slName2"), "x");
  EXPECT_EQ(labelText(*page, "slName3"), "Duv");
  page->SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 0, 0);
  EXPECT_EQ(labelText(*page, "slName1"), "Lv");
  EXPECT_EQ(IniFile(home_.settingsFile()).readString("BIN_INFO", "COLUMN1", ""), "Lv");
}

// A measurement file the page refuses says why: here its peak value was not measured.
TEST_F(BinPage, ARefusedMeasurementFileSaysWhy) {
  const auto page = makePage();
  std::string bytes = "Model Name\tTZ840C\r\nSerial Number\t1\r\nLambdaPValue(mW/m^2)\tN/A\r\n";
  for (int w = 380; w <= 780; ++w) bytes += std::to_string(w) + "nm(mW/m^2)\t1\r\n";
  ASSERT_TRUE(SaveFileBytes(home_.filePath("na.xls"), bytes));
  files_.paths = {home_.filePath("na.xls")};
  prompts_.messages.clear();
  page->miBinLoadMKClick();
  EXPECT_EQ(prompts_.messages,
            QStringList{text("M_LOG_LOAD_WRONG_FILE") + "\n" +
                        text("M_READ_HEADER_NOT_NUMBER").arg("3", "LambdaPValue(mW/m^2)\tN/A")});
}

TEST_F(BinPage, BinFilesAreTakenByTheirHeaderAndSavedWithTheirPrefixAndRealResult) {
  const auto page = makePage();
  EXPECT_TRUE(TframeBin::CheckBinFileHeader(ExampleBinSetPath(kProgramFolder)));
  ASSERT_TRUE(SaveFileBytes(home_.filePath("plain.xls"), "title\r\nnothing here\r\n"));
  files_.paths = {home_.filePath("plain.xls")};
  prompts_.messages.clear();
  page->miBinLoadBinClick();
  EXPECT_EQ(prompts_.messages, QStringList{text("M_CK_CAN_NOT_OPEN_EXCEL")});
  EXPECT_EQ(page->binEditor()->bins().size(), 8u);

  EXPECT_EQ(TframeBin::AddSavePrefix("/data/set.xls"), "/data/BIN_set.xls");
  files_.paths = {home_.filePath("set.txt")};
  prompts_.messages.clear();
  page->miBinSaveDataClick();
  const QString saved = home_.filePath("BIN_set.xls");
  EXPECT_EQ(prompts_.messages, QStringList{saved + " " + text("M_BIN_SAVE_DONE")});
  EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(ExampleBinSetPath(kProgramFolder)));

  files_.paths = {home_.filePath("no/folder/set")};
  prompts_.messages.clear();
  page->miBinSaveDataClick();
  EXPECT_EQ(prompts_.messages,
            QStringList{home_.filePath("no/folder/BIN_set.xls") + " " + text("M_BIN_SAVE_FAIL")});

  files_.paths = {saved};
  EXPECT_TRUE(page->LoadBinSet(saved));
  EXPECT_EQ(page->cie1931()->binManager().bins().size(), 8u);
}

// The page's save commands, from their menu items: a file at the name finally written (with the
// prefix and extension the page gives it) stays unless the user says yes.
TEST_F(BinPage, NoSaveCommandReplacesAFileWithoutAYes) {
  struct Case {
    const char* item;
    const char* chosen;
    const char* written;
  };
  const Case cases[] = {{"miBinSaveData", "set", "BIN_set.xls"},
                        {"miBinSaveData", "BIN_set.xls", "BIN_BIN_set.xls"},
                        {"miBinSaveImage", "shot.png", "shot.jpg"}};
  const auto page = makePage();
  QWidget window;  // the main window, whose picture the image command takes
  nameComponent(&window, QStringLiteral("Form1"), "TForm1");
  window.resize(200, 120);
  window.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const QString written = home_.filePath(QLatin1String(c.written));
    ASSERT_TRUE(SaveFileBytes(written, "old"));
    for (const bool yes : {false, true}) {
      files_.questions.clear();
      files_.overwrite = yes;
      files_.paths = {home_.filePath(QLatin1String(c.chosen))};
      page->components().find<QAction>(QLatin1String(c.item))->trigger();
      EXPECT_EQ(files_.questions, QStringList{text("M_WARNING") + '|' + text("M_BIN_SAVE_OVERWRITE") + written + '?'});
      EXPECT_EQ(ReadFileBytes(written) == std::optional<std::string>("old"), !yes);
    }
  }
}

TEST_F(BinPage, ASetTheEditorWroteIsPreparedForTheMeter) {
  const auto page = makePage();
  ASSERT_TRUE(page->SaveBinSet(LastBinSetPath()));
  EXPECT_TRUE(page->PrepareDeviceBinFile(LastBinSetPath()));
}

TEST_F(BinPage, TheUploadGoesOnlyToTheModelThatClassifiesAndOnlyWithBinsAndEllipses) {
  struct Case {
    const char* model;
    bool withEllipses;
    const char* message;
    int uploads;
  };
  const Case cases[] = {{"PY310A", true, "M_BIN_ONLY_TZ840B", 0},
                        {"TZ840B", false, "M_FRBIN_LOAD_DEVICE_FAIL", 0},
                        {"TZ840B", true, "M_FRBIN_LOAD_DEVICE_SUCCESS", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + (c.withEllipses ? " with ellipses" : " without ellipses"));
    QFile::remove(LastBinSetPath());
    int uploads = 0;
    const auto page = makePage([&](DeviceContext&, const QString& path, int storage) {
      ++uploads;
      EXPECT_EQ(path, LastBinSetPath());
      EXPECT_EQ(storage, 4);
      return true;
    });
    if (!c.withEllipses) {
      ASSERT_TRUE(SaveFileBytes(home_.filePath("bins.xls"),
                                "T\r\nB\t\r\n0.3\t0.3\r\n0.4\t0.3\r\n0.4\t0.4\r\n"
                                "0.3\t0.4\r\n\t\t\t\t\t\r\n"
                                "CCT\tPoint(cx)\tPoint(cy)\ta\tb\tEllipse Rotation Angle\r\n"));
      ASSERT_TRUE(page->LoadBinSet(home_.filePath("bins.xls")));
    }
    page->SetDevice(plug(SimPlanckianLamp(3000, 1.0), c.model), 1, 0);
    prompts_.messages.clear();
    page->sbtnLoadBinDeviceClick();
    EXPECT_EQ(prompts_.messages, QStringList{text(c.message)});
    EXPECT_EQ(uploads, c.uploads);
    page->ClearDevice();
    unplug();
    DevMgrPoll();
  }
}

TEST_F(BinPage, TheImportButtonWritesTheSetIntoTheMetersStoreWithPointsForCommas) {
  const auto page = makePage(UploadBinFileToDevice);
  page->show();
  auto* import = page->components().find<QToolButton>(QStringLiteral("sbtnLoadBinDevice"));
  ASSERT_NE(import, nullptr);
  EXPECT_TRUE(import->isHidden()) << "not offered in this edition";
  import->show();
  page->SetDevice(plug(SimPlanckianLamp(3000, 1.0), "TZ840B"), 1, 0);

  QTest::mouseClick(import, Qt::LeftButton);
  EXPECT_EQ(prompts_.messages, QStringList{text("M_FRBIN_LOAD_DEVICE_SUCCESS")});
  const std::optional<SimFileBytes> stored = meter_->storedFile(4, "LoadBIN.xls");
  ASSERT_TRUE(stored.has_value());
  const std::string storedText(stored->begin(), stored->end());
  EXPECT_EQ(ReadFileBytes(LastBinSetPath()), storedText) << "the set as the editor wrote it";
  EXPECT_EQ(storedText.find(','), std::string::npos);
  // Read back from the meter, it is the same set.
  ASSERT_TRUE(SaveFileBytes(home_.filePath("from-meter.xls"), storedText));
  ASSERT_TRUE(page->LoadBinSet(home_.filePath("from-meter.xls")));
  EXPECT_EQ(page->binEditor()->bins().size(), 8u);
  EXPECT_EQ(page->binEditor()->ellipses().size(), page->cie1931()->binManager().ellipses().size());

  // A meter that refuses a chunk: the failure is said, and the meter keeps the set it had.
  meter_->addStatusFault({.opcode = 0x4013});
  prompts_.messages.clear();
  QTest::mouseClick(import, Qt::LeftButton);
  EXPECT_EQ(prompts_.messages, QStringList{text("M_FRBIN_LOAD_DEVICE_FAIL")});
  EXPECT_EQ(meter_->storedFile(4, "LoadBIN.xls"), stored);
}

struct CornerCase {
  float x, y;
  bool fits;
};

TEST(DeviceWindow, CornersGetATolerance) {
  const CornerCase cases[] = {{0.49f, 0.40f, true},  {0.50f, 0.40f, false}, {0.40f, 0.275f, true},
                              {0.40f, 0.27f, false}, {0.275f, 0.30f, true}, {0.27f, 0.30f, false},
                              {0.40f, 0.465f, true}, {0.40f, 0.47f, false}};
  for (const CornerCase& c : cases) {
    const BinQuad corners{{{0.35f, 0.35f}, {c.x, c.y}, {0.36f, 0.36f}, {0.35f, 0.36f}}};
    EXPECT_EQ(TframeBin::BinFitsDeviceWindow(corners), c.fits) << c.x << ", " << c.y;
  }
}

TEST_F(BinPage, EllipsesMustKeepEveryStepRingInsideTheWindow) {
  const auto page = makePage();
  EXPECT_TRUE(page->EllipseFitsDeviceWindow(0.38f, 0.37f, 0.01f, 0.01f, 0.0f));
  EXPECT_FALSE(page->EllipseFitsDeviceWindow(0.38f, 0.37f, 0.04f, 0.01f, 0.0f));
}

}  // namespace
}  // namespace orva::testing
