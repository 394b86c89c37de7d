// The TRANSMIT page on the main window with a simulated meter: a file that is no transmittance
// table, or the page's own table with a damaged cell, picked with the page's load button, is
// refused saying why without touching the reference and sample on screen; the table as a
// spreadsheet exports it loads.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "connect_support.h"
#include "data/files/file_bytes.h"
#include "instrument/sim/sim_light_source.h"
#include "modal_answers.h"
#include "view/spectrum/spectrum_chart_widget.h"
#include "view/transm/fr_transm.h"

namespace orva::testing {
namespace {

void click(QWidget* target) {
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton);
}

class TransmLoadRoad : public ConnectTest {
 protected:
  // One of the brand's meters under a warm lamp, on the shown main window, connected and on
  // the TRANSMIT tab.
  std::unique_ptr<TForm1> transmitPage() {
    const SimMeterConfig config = brandMeter(1);
    meter_ = bridge_->plug(config);
    meter_->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimPlanckianLamp(3000, 5));
    });
    auto form = makeListedForm();
    form->resize(1280, 720);
    form->show();
    QTest::mouseClick(form->MultiCheck, Qt::LeftButton, {}, QPoint(8, form->MultiCheck->height() / 2));
    click(form->btnConnect);
    EXPECT_EQ(form->connectedState(), 1);
    clickTab(*form->pcMain->tabBar(), form->pcMain->indexOf(form->fsTRANSMIT));
    EXPECT_EQ(form->pcMain->currentWidget(), form->fsTRANSMIT);
    return form;
  }
  static QImage picture(QWidget* chart) { return chart->grab().toImage(); }
  // The reference under the warm lamp, the sample under a dimmer one.
  static void measureBoth(TfrTransm& page, SimMeter& meter) {
    click(page.findChild<QToolButton*>(QStringLiteral("tbtnTemplate")));
    meter.withOptics([](SimOptics& optics) { optics.setLight(SimPlanckianLamp(3000, 2)); });
    click(page.findChild<QToolButton*>(QStringLiteral("tbtnInspection")));
  }
  // The save dialog answered as the user does: the path typed, then Save.
  static std::function<void(QWidget&)> saveFile(const QString& path) {
    return [path](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      ASSERT_NE(dialog, nullptr);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      ASSERT_TRUE(name && buttons);
      QApplication::setActiveWindow(dialog);
      dialog->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      QTest::mouseClick(name, Qt::LeftButton);
      QTest::keyClicks(name, path);
      QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    };
  }

  ModalAnswers answers_;
  std::shared_ptr<SimMeter> meter_;
};

TEST_F(TransmLoadRoad, AFileThatIsNoTableLeavesBothSpectraAndThePercent) {
  auto form = transmitPage();
  TfrTransm& page = *form->frTransm();
  measureBoth(page, *meter_);
  ASSERT_TRUE(page.computed());
  const QString percent = page.transmit_value->text();
  ASSERT_NE(percent, QStringLiteral("0.00%"));
  const QImage compare = picture(page.Chart_compare);
  const QImage area = picture(page.Chart_area);
  const std::size_t areaPoints = page.areaSeries().points.size();
  ASSERT_GT(areaPoints, 0u);

  QTemporaryDir folder;
  const QString notes = folder.filePath(QStringLiteral("notes.txt"));
  ASSERT_TRUE(writeFile(notes, "a shopping list, not a table\r\n"));
  answers_.boxes.clear();
  answers_.then(openFile(notes));
  click(page.findChild<QToolButton*>(QStringLiteral("sbtnLoadData")));

  const auto text = [&](const char* key) { return form->GetMsg(QLatin1String(key), form->languageCode()); };
  EXPECT_EQ(answers_.boxes, QStringList{text("M_WARNING") + QLatin1Char('|') + text("M_LOG_LOAD_WRONG_FILE") +
                                        QLatin1Char('\n') + text("M_READ_NOT_TRANSMIT_TABLE")});
  EXPECT_EQ(answers_.unexpected, 0);
  EXPECT_EQ(page.transmit_value->text(), percent);
  EXPECT_NE(page.queue().Find(page.templateName()), nullptr);
  EXPECT_NE(page.queue().Find(page.inspectionName()), nullptr);
  EXPECT_EQ(page.areaSeries().points.size(), areaPoints);
  EXPECT_EQ(picture(page.Chart_compare), compare) << "the reference and sample are still drawn";
  EXPECT_EQ(picture(page.Chart_area), area) << "the transmittance is still drawn";
}

// The page's own table, a reference cell of which a hand made "n/a": refused naming the cell, where
// it once loaded as a number that divided every other. The same table exported by a spreadsheet
// (8-bit text, CR LF, every cell quoted) loads to the percent the page showed.
TEST_F(TransmLoadRoad, ADamagedCellIsRefusedSayingWhereAndAQuotedExportLoads) {
  auto form = transmitPage();
  TfrTransm& page = *form->frTransm();
  measureBoth(page, *meter_);
  ASSERT_TRUE(page.computed());
  const QString percent = page.transmit_value->text();

  QTemporaryDir folder;
  const QString saved = folder.filePath(QStringLiteral("table.xls"));
  answers_.boxes.clear();
  answers_.then(saveFile(saved));
  click(page.findChild<QToolButton*>(QStringLiteral("tbtnTranSave")));
  const std::optional<std::string> bytes = ReadFileBytes(saved);
  ASSERT_TRUE(bytes && bytes->starts_with("\xFF\xFE"));
  QStringDecoder utf16(QStringDecoder::Utf16LE);
  const QString text = utf16.decode(QByteArrayView(*bytes).sliced(2));
  QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 4);
  QStringList reference = lines[1].split(QLatin1Char('\t'));
  ASSERT_GT(reference.size(), 5);
  reference[4] = QStringLiteral("n/a");
  QStringList damagedLines = lines;
  damagedLines[1] = reference.join(QLatin1Char('\t'));
  const QString damaged = folder.filePath(QStringLiteral("damaged.xls"));
  const QString damagedText = damagedLines.join(QLatin1Char('\n'));
  ASSERT_TRUE(SaveFileBytes(
      damaged, std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(damagedText.utf16()),
                                                     static_cast<std::size_t>(damagedText.size()) * 2)));

  answers_.boxes.clear();
  answers_.then(openFile(damaged));
  click(page.findChild<QToolButton*>(QStringLiteral("sbtnLoadData")));
  const auto msg = [&](const char* key) { return form->GetMsg(QLatin1String(key), form->languageCode()); };
  const int start = lines[0].split(QLatin1Char('\t'))[1].section(QStringLiteral("nm"), 0, 0).toInt();
  EXPECT_EQ(answers_.boxes, QStringList{msg("M_WARNING") + QLatin1Char('|') + msg("M_LOG_LOAD_WRONG_FILE") +
                                        QLatin1Char('\n') +
                                        msg("M_READ_CELL_NOT_NUMBER")
                                            .arg(QStringLiteral("2"), QStringLiteral("5"),
                                                 QString::number(start + 3), QStringLiteral("n/a"))});
  EXPECT_EQ(page.transmit_value->text(), percent);

  QStringList quoted = lines.mid(0, 4);
  for (QString& line : quoted) {
    QStringList cells = line.split(QLatin1Char('\t'));
    for (QString& cell : cells)
      if (!cell.isEmpty()) cell = QLatin1Char('"') + cell + QLatin1Char('"');
    line = cells.join(QLatin1Char('\t'));
  }
  const QString exported = folder.filePath(QStringLiteral("exported.txt"));
  ASSERT_TRUE(
      SaveFileBytes(exported, (quoted.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString()));
  click(page.findChild<QToolButton*>(QStringLiteral("ssb_clear")));
  answers_.boxes.clear();
  answers_.then(openFile(exported));
  click(page.findChild<QToolButton*>(QStringLiteral("sbtnLoadData")));
  EXPECT_TRUE(answers_.boxes.isEmpty()) << answers_.boxes.join(u'|').toStdString();
  EXPECT_EQ(page.transmit_value->text(), percent);
  EXPECT_EQ(answers_.unexpected, 0);
}

}  // namespace
}  // namespace orva::testing
