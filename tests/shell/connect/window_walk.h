#pragma once
// Every page and dialog of the main window, walked as the user walks them with a meter connected:
// the settings dialog, every tab (through the scroller when the tab is not shown), a measurement
// on the view, the binning and checker pages, the view's marks and the column setups and BIN
// editors of the pages. Each window is handed to a visitor while it shows.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/settings/fm_set.h"
#include "connect_support.h"

namespace orva::testing {

// Where the window shows ("settings", "tab 2", "BIN editor") and the window.
using VisitWindow = std::function<void(const QString& where, QWidget& window)>;

// Lets the layouts follow new captions to the window, as the running event loop does before the
// user looks: a layout's request reaches its parent's layout one round later.
inline void settle() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

inline QAbstractButton* walkButton(const QWidget& page, const char* name) {
  auto* found = page.findChild<QAbstractButton*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Chooses the language in the settings dialog as the user does; the dialog is visited once it
// shows the language chosen.
inline void chooseLanguage(TForm1& form, const QString& code, const VisitWindow& visit) {
  QTimer::singleShot(0, &form, [&] {
    TfmSet& dialog = *form.settingsDialog();
    dialog.findChild<QAbstractButton*>(QStringLiteral("sbtn") + code)->click();
    settle();
    visit(QStringLiteral("settings"), dialog);
    dialog.findChild<QAbstractButton*>(QStringLiteral("sButton1"))->click();
    if (dialog.isVisible()) dialog.close();
  });
  form.btnSetting->click();
  ASSERT_EQ(form.languageCode(), code);
}

// Runs open, which shows a modal window, visits the window and closes it.
inline void visitModal(const QString& name, const std::function<void()>& open, const VisitWindow& visit) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    opened = true;
    settle();
    visit(name, *modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  open();
  EXPECT_TRUE(opened) << name.toStdString() << " showed no window";
}

// Brings the tab into the column with the scroller, as the user does when the window is too low
// for every tab, then clicks it.
inline void showTab(TForm1& form, int tab) {
  QTabBar& bar = *form.pcMain->tabBar();
  for (int presses = 0; !bar.isTabVisible(tab) && presses < form.pcMain->count(); ++presses)
    QTest::mouseClick(tab < form.firstVisibleTab() ? form.ssb_pre : form.ssb_next, Qt::LeftButton);
  ASSERT_TRUE(bar.isTabVisible(tab)) << tab;
  clickTab(bar, tab);
}

// The walk in one language; the main window is visited once per tab, as "tab <index>".
inline void walkEveryWindow(TForm1& form, const QString& code, const VisitWindow& visit) {
  showTab(form, form.pcMain->indexOf(form.tsDEVICE));
  chooseLanguage(form, code, visit);
  for (int tab = 0; tab < form.pcMain->count(); ++tab) {
    showTab(form, tab);
    QWidget* page = form.pcMain->widget(tab);
    EXPECT_EQ(form.pcMain->currentWidget(), page);
    if (page == form.fsBIN) {
      walkButton(*page, "sbtnBinCapture")->click();
      visitModal(QStringLiteral("BIN editor"), [&] { walkButton(*page, "sbtnBinEditor")->click(); }, visit);
      visitModal(QStringLiteral("ellipse editor"), [&] { walkButton(*page, "sbtnBinEllipse")->click(); }, visit);
      visitModal(QStringLiteral("BIN setup"), [&] { walkButton(*page, "ssbBINlist")->click(); }, visit);
    } else if (page == form.fsCHECKER) {
      walkButton(*page, "sbtnChkLock")->click();
      walkButton(*page, "sbtnChkCapture")->click();
      visitModal(QStringLiteral("checker setup"), [&] { walkButton(*page, "ssbCHKlist")->click(); }, visit);
      walkButton(*page, "sbtnChkLock")->click();
    } else if (page == form.fsVIEW) {
      walkButton(*page, "sbtnCapture")->click();
      if (!walkButton(*page, "srbMark")->isChecked()) walkButton(*page, "srbMark")->click();
      visitModal(QStringLiteral("view setup"), [&] { walkButton(*page, "ssbBASIClist")->click(); }, visit);
    } else if (page == form.fsLOG) {
      visitModal(QStringLiteral("log setup"), [&] { walkButton(*page, "ssbLOGlist")->click(); }, visit);
    }
    settle();
    visit(QStringLiteral("tab %1").arg(tab), form);
  }
  showTab(form, form.pcMain->indexOf(form.tsDEVICE));
}

}  // namespace orva::testing
