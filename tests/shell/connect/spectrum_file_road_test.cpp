// The view's spectrum-file load on the main window, by menu and file dialog as the user works it:
// a spectrum a spreadsheet exported (quoted cells, a comma after each line) loads; the same
// spectrum with semicolons between its cells is refused saying so.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/measure_file.h"
#include "data/files/reading_routines.h"
#include "data/queues/queue_entry.h"
#include "menu_choice.h"
#include "tests/view/page/files/scripted_view_file_dialogs.h"
#include "view_road_fixture.h"

namespace orva::testing {
namespace {

class SpectrumFileRoad : public ViewRoadTest {
 protected:
  void SetUp() override {
    ViewRoadTest::SetUp();
    // Set before the form is made, so that it is built with the scripted dialogs already in place.
    setup_.viewFileDialogs = &files_;
    form_ = makeListedForm();
    form_->resize(1280, 640);
    form_->show();
    // Lets the pending show and layout events run first, because clickPageTab takes its click
    // position from the tab's current rectangle.
    QApplication::processEvents();
    clickPageTab(*form_, form_->fsVIEW);
  }
  // Looks the text up in the form's own language, so the expected warning holds whichever language
  // the form starts in.
  QString msg(const char* key) const { return form_->GetMsg(QLatin1String(key), form_->languageCode()); }

  // The spectrum lines of a single-measurement file the program wrote, each through change.
  std::string exportedSpectrum(
      const std::function<std::string(const std::string&, const std::string&)>& change) {
    std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
    const auto light = std::make_unique<ImportTable>();
    light->count = 401;
    // One point per nanometre: i = 0 gives 380 and i = 400 gives 780, the same limits passed to
    // RecomputeFromSource. The curve peaks at i = 180, 560 nm, with 0.04 + 0.003 = 0.043, and the
    // added 0.003 keeps every value above zero.
    for (int i = 0; i < 401; ++i) {
      const float w = 380.0f + static_cast<float>(i);
      light->wavelengths[i] = w;
      light->values[i] = 0.04f * std::exp(-std::pow((w - 560.0f) / 90.0f, 2.0f)) + 0.003f;
    }
    RecomputeFromSource(*entry->result, *light, 0, 380, 780);
    const QString written = QDir(folder_.path()).filePath(QStringLiteral("written.xls"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
    // string. If the file cannot be read back, the text is simply empty.
    EXPECT_TRUE(SaveMeasureFile(written, *entry, {}));
    std::string text;
    const std::string bytes = ReadFileBytes(written).value_or("");
    // Takes one line per "\r\n" and steps 2 past it; text after the last "\r\n" is not read.
    for (std::size_t begin = 0, end; (end = bytes.find("\r\n", begin)) != std::string::npos;
         begin = end + 2) {
      const std::string line = bytes.substr(begin, end - begin);
      const std::size_t tab = line.find('\t');
      // Keeps only lines that start with a digit, which drops headings and also empty lines, where
      // line[0] is the terminating null. A line of 380nm, a tab and 0.0037 reaches change as "380"
      // and "0.0037".
      if (line[0] >= '0' && line[0] <= '9')
        text += change(line.substr(0, line.find('n')), line.substr(tab + 1)) + "\r\n";
    }
    return text;
  }

  ScriptedViewFileDialogs files_;
  QTemporaryDir folder_;
};

TEST_F(SpectrumFileRoad, ASpreadsheetsExportLoadsAndSemicolonsAreRefusedSayingSo) {
  const QString exported = QDir(folder_.path()).filePath(QStringLiteral("exported.csv"));
  ASSERT_TRUE(SaveFileBytes(exported, exportedSpectrum([](const std::string& nm, const std::string& value) {
                              // Gives lines such as "380","0.0037", where the last comma opens an
                              // empty third cell.
                              return "\"" + nm + "\",\"" + value + "\",";
                            })));
  // The answer must be in place before the menu choice, since the dialog is asked during it.
  files_.fileLists = {{exported}};
  chooseFromMenu(*view().sbtnLoadData, "loadF5");  // milliwatts, as the program wrote them
  // Stops here on failure, as the next lines index the first entry; the warnings collected are
  // printed to say why.
  ASSERT_EQ(entries().size(), 1u) << files_.warnings.join(u'|').toStdString();
  EXPECT_EQ(entries()[0]->model.text(), QStringLiteral("SPD"));
  EXPECT_EQ(entries()[0]->result->mainSpectrum->count, 401);
  EXPECT_TRUE(files_.warnings.isEmpty());

  const QString semicolons = QDir(folder_.path()).filePath(QStringLiteral("semicolons.csv"));
  ASSERT_TRUE(SaveFileBytes(semicolons, exportedSpectrum([](const std::string& nm, const std::string& value) {
                              return nm + ";" + value;
                            })));
  files_.fileLists = {{semicolons}};
  chooseFromMenu(*view().sbtnLoadData, "loadF5");
  // Still the one entry from the first load: the refused file adds nothing.
  EXPECT_EQ(entries().size(), 1u);
  // One warning, with the caption before the bar, then three lines: the wrong-file text, the path,
  // and the separator text with its two places filled by 1 and the semicolon.
  EXPECT_EQ(files_.warnings,
            QStringList{msg("M_WARNING") + QLatin1Char('|') + msg("M_LOG_LOAD_WRONG_FILE") +
                        QLatin1Char('\n') + semicolons + QLatin1Char('\n') +
                        msg("M_READ_OTHER_SEPARATOR").arg(QStringLiteral("1"), QStringLiteral(";"))});
}

}  // namespace
}  // namespace orva::testing
