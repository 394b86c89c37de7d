// The view's panel sizes kept between runs, the picture of the main window, its menus and their
// captions.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "app/settings/settings_file.h"
#include "app/ui/captions.h"
#include "tests/view/page/files/view_files_fixture.h"
#include "view/page/view_captions.h"
#include "view/page/view_files_menus.h"
#include "view/page/view_files_splitters.h"

namespace orva::testing {
namespace {

using ViewSettingsTest = ViewFilesFixture;

TEST_F(ViewSettingsTest, SplitterSizesSurviveARestartAndABadValueIsTheDefault) {
  const std::optional<ViewSplitterSizes> missing = LoadViewSplitterSizes();
  ASSERT_TRUE(missing.has_value());
  for (int size : {missing->upperHeight, missing->diagramWidth, missing->lowerWidth, missing->quickViewWidth})
    EXPECT_EQ(size, 300);

  ASSERT_TRUE(SaveViewSplitterSizes({410, 220, 515, 180}));
  const std::optional<ViewSplitterSizes> back = LoadViewSplitterSizes();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->upperHeight, 410);
  EXPECT_EQ(back->diagramWidth, 220);
  EXPECT_EQ(back->lowerWidth, 515);
  EXPECT_EQ(back->quickViewWidth, 180);
  EXPECT_EQ(IniFile(settingsFilePath()).readString("FRVIEW_SPLITTER", "SPLITTER6_MINSIZE", {}), "180");

  ASSERT_TRUE(writeFile(settingsFilePath(),
                        "[FRVIEW_SPLITTER]\nSPLITTER1_MINSIZE=wide\nSPLITTER2_MINSIZE= 250 \n"
                        "SPLITTER3_MINSIZE=-40\nSPLITTER6_MINSIZE=12.5\n"));
  const std::optional<ViewSplitterSizes> bad = LoadViewSplitterSizes();
  ASSERT_TRUE(bad.has_value());
  EXPECT_EQ(bad->upperHeight, 300);
  EXPECT_EQ(bad->diagramWidth, 250);
  EXPECT_EQ(bad->lowerWidth, 300);
  EXPECT_EQ(bad->quickViewWidth, 300);
}

TEST_F(ViewSettingsTest, ThePictureOfTheMainWindowIsAJpegQtReadsBack) {
  files_->SaveImage();
  EXPECT_EQ(prompts_.messages, QStringList{QStringLiteral("The main window cannot be found.")});
  EXPECT_TRUE(dialogs_.filters.isEmpty());

  QWidget window;
  nameComponent(&window, QStringLiteral("Form1"), "TForm1");
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(20, 160, 60));
  window.setPalette(palette);
  window.resize(320, 200);
  window.show();
  QApplication::processEvents();

  prompts_.messages.clear();
  dialogs_.paths = {path(QStringLiteral("view.png")), path(QStringLiteral("view"))};
  dialogs_.confirmations = {false};
  files_->SaveImage();
  const QString picture = path(QStringLiteral("view.jpg"));
  EXPECT_EQ(dialogs_.filters, QStringList{QStringLiteral("*.jpg")});
  EXPECT_EQ(prompts_.messages, QStringList{picture + ' ' + message("M_BIN_SAVE_DONE")});
  QImageReader reader(picture);
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  const QImage back = reader.read();
  ASSERT_EQ(back.size(), QSize(320, 200));
  const QColor middle = back.pixelColor(160, 100);
  EXPECT_NEAR(middle.red(), 20, 8);
  EXPECT_NEAR(middle.green(), 160, 8);
  EXPECT_NEAR(middle.blue(), 60, 8);

  // Declining the overwrite keeps the picture there.
  const QByteArray before = readFile(picture);
  window.resize(100, 100);
  files_->SaveImage();
  EXPECT_EQ(readFile(picture), before);
  EXPECT_EQ(prompts_.messages.size(), 1);
}

TEST_F(ViewSettingsTest, TheMenusHaveTheirItemsAndTheShippedEnglishCaptionsEveryOne) {
  QWidget owner;
  ComponentList components;
  MakeViewFileMenus(&owner, components);
  ApplyViewCaptions(components, language_.languageFile(), QStringLiteral("ENG"));

  const auto item = [&](const char* name) { return components.find<QAction>(QLatin1String(name)); };
  for (const char* header : {"loadF1", "loadF3", "N1", "N4", "N5", "N3", "N2"}) {
    SCOPED_TRACE(header);
    ASSERT_NE(item(header), nullptr);
    EXPECT_FALSE(item(header)->isEnabled());
  }
  for (const char* hidden : {"miLoadCompareFile", "N1", "loadF7", "miSaveSelData2One", "miSaveSelData2Rep",
                             "miSaveAllData2Rep"})
    EXPECT_FALSE(item(hidden)->isVisible()) << hidden;
  EXPECT_TRUE(item("miSaveSelDataToOrva")->isVisible());

  // Every item, the load items and the headers included, takes its caption from the file.
  EXPECT_EQ(item("loadF4")->text(), QStringLiteral("Watts"));
  EXPECT_EQ(item("loadF2")->text(), QStringLiteral("ORVA ONE File"));
  EXPECT_EQ(item("miLoadMultiRecoeds")->text(), QStringLiteral("ORVA ONE File (multiple within 1 file)"));
  EXPECT_EQ(item("N5")->text(), QStringLiteral("[Multi Records To One File]"));
  EXPECT_EQ(item("miSaveSelDataToOrva")->text(), QStringLiteral("Save to MultiSpectra Report (MAX=8)"));
  for (QObject* component : components.components()) {
    SCOPED_TRACE(component->objectName().toStdString());
    EXPECT_FALSE(captionOf(component).startsWith(QLatin1Char('T'))) << captionOf(component).toStdString();
  }
}

TEST_F(ViewSettingsTest, CaptionRulesSkipTheLabelsThePageFillsAndTheNamedGroupBoxButNoMenuItem) {
  IniFile file;
  ASSERT_TRUE(
      file.loadText("[ENG]\nslName1.Caption=no\nlblX.Caption=two\\nlines\nsGroupBox1.Caption=Group\n"
                    "sGroupBox2.Caption=no\nsrbFIT1.Caption=no\nsrbFIT1.Hint=fit hint\n"
                    "miSaveImage.Caption=Picture\nloadF4.Caption=Watt\n"));
  QWidget owner;
  ComponentList components;
  MakeViewFileMenus(&owner, components);
  const auto add = [&](const char* name, const char* vclClass, const QString& caption) {
    return components.add(new QLabel(caption, &owner), QLatin1String(name), vclClass);
  };
  QLabel* name = add("slName1", "TsLabel", QStringLiteral("CCT"));
  QLabel* lines = add("lblX", "TLabel", QString());
  auto* group1 = components.add(new QGroupBox(QStringLiteral("form"), &owner), QStringLiteral("sGroupBox1"), "TsGroupBox");
  auto* group2 = components.add(new QGroupBox(QStringLiteral("form"), &owner), QStringLiteral("sGroupBox2"), "TsGroupBox");
  auto* fit = components.add(new QRadioButton(QStringLiteral("FIT"), &owner), QStringLiteral("srbFIT1"), "TsRadioButton");
  ApplyViewCaptions(components, file, QStringLiteral("ENG"));
  EXPECT_EQ(group1->title(), QStringLiteral("Group"));
  EXPECT_EQ(group2->title(), QStringLiteral("form"));
  EXPECT_EQ(fit->text(), QStringLiteral("FIT"));
  EXPECT_EQ(fit->toolTip(), QStringLiteral("fit hint"));
  EXPECT_EQ(name->text(), QStringLiteral("CCT"));
  EXPECT_EQ(lines->text(), QStringLiteral("two\nlines"));
  EXPECT_EQ(components.find<QAction>(QStringLiteral("miSaveImage"))->text(), QStringLiteral("Picture"));
  EXPECT_EQ(components.find<QAction>(QStringLiteral("loadF4"))->text(), QStringLiteral("Watt"));
}

}  // namespace
}  // namespace orva::testing
