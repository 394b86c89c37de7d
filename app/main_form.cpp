/*
 * Builds the main window and carries it from start-up to shutdown. The constructor lays out the
 * components, reads settings and language, then creates the pages and embeds them in their tabs.
 * The first show runs the splash and applies the skin. A close is either refused, while a log or a
 * continuous capture runs, or goes through one fixed sequence of stopping and saving. Pages
 * receive addresses of the window's own fields, such as the averaging count, and so share those
 * values with it.
 */
#include "app/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_paths.h"
#include "app/brand.h"
#include "app/device_manager_control.h"
#include "app/hint_timing.h"
#include "app/splash.h"
#include "app/user_prompts.h"
#include "app/window_size.h"
#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "logging/frame_log.h"
#include "platform/qt/single_instance_lock.h"
#include "reports/log_report_form.h"
#include "view/fr_transm.h"
#include "view/frm_tm30.h"
#include "view/frm_view.h"

namespace orva {
namespace {

// Puts a page into its host panel, filling it.
void Embed(QWidget* page, QWidget* panel) {
  // A widget holds only one layout, so the panel must arrive without one.
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  page->setParent(panel);
  layout->addWidget(page);
}

}  // namespace

// The order of steps matters: the components exist before pcMain and the panels are used,
// languageFile_ is loaded before the pages receive it, logReportForm_ exists before frameLog_
// takes its pointer, and the pages exist before ApplyLanguage calls into them. An empty
// setup.programFolder falls back to ProgramFolder().
TForm1::TForm1(const MainFormSetup& setup, QWidget* owner)
    : QWidget(owner),
      setup_(setup),
      programFolder_(setup.programFolder.isEmpty() ? ProgramFolder() : setup.programFolder) {
  platform::nameComponent(this, "Form1", "TForm1");
  BuildComponents();

  if (setup_.deviceManager) setup_.deviceManager->Start();
  OpenIniFiles();
  LoadWindowSize();
  // Qt enlarges a window that is below a newly set minimum, so a stored size that is too small is
  // corrected here.
  setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
  pcMain->setCurrentIndex(0);

  logReportForm_ = std::make_unique<TlogReportForm>(this, nullptr, languageFile_);
  platform::registerComponent(components_, logReportForm_.get(), "logReportForm", "TlogReportForm");

  frameBin_ =
      std::make_unique<TframeBin>(this, nullptr, languageFile_, &modelMask_, &passSound_, &averagingCount_);
  platform::registerComponent(components_, frameBin_.get(), "frameBin", "TframeBin");
  Embed(frameBin_.get(), sPanel5);
  frameBin_->ResizeDiagrams();

  versionText_ = QString::fromLatin1(kVersionText);
  slbCopyright->setText(QString::fromUtf8(kCopyrightLine));
  splash_ = std::make_unique<TfmSplash>(this, versionText_, programFolder_);
  platform::registerComponent(components_, splash_.get(), "fmSplash", "TfmSplash");

  frmView_ =
      std::make_unique<TfrmView>(this, nullptr, languageFile_, &modelMask_, &passSound_, &averagingCount_);
  platform::registerComponent(components_, frmView_.get(), "frmView", "TfrmView");
  Embed(frmView_.get(), Panel1);
  frameLog_ = std::make_unique<TframeLog>(this, logReportForm_.get(), nullptr, languageFile_, &modelMask_);
  platform::registerComponent(components_, frameLog_.get(), "frameLog", "TframeLog");
  Embed(frameLog_.get(), Panel_log);
  frameChecker_ = std::make_unique<TframeChecker>(this, nullptr, languageFile_, &modelMask_, &passSound_,
                                                  &failSound_, &averagingCount_);
  platform::registerComponent(components_, frameChecker_.get(), "frameChecker", "TframeChecker");
  Embed(frameChecker_.get(), Panel_chk);
  frTransm_ = std::make_unique<TfrTransm>(nullptr, languageFile_, &passSound_, &averagingCount_);
  Embed(frTransm_.get(), Panel_transm);
  // The TM-30 page has no tab: it is kept without a parent and never shown.
  frmTM30_ = std::make_unique<TfrmTM30>(this, nullptr, languageFile_, &passSound_, &averagingCount_);
  platform::registerComponent(components_, frmTM30_.get(), "frmTM30", "TfrmTM30");

  multiDevice_ = 0;
  MultiCheck->setChecked(false);
  ApplyLanguage(languageCode_);
  frameBin_->LoadLastBinFile();
  pcMain->setCurrentIndex(0);
  firstVisibleTab_ = 0;
  // Connected last, so the setCurrentIndex calls above cannot run pcMainChange on a half-built
  // window.
  connect(pcMain, &QTabWidget::currentChanged, this, &TForm1::pcMainChange);
}

// Deleting a page takes it out of its host panel, so Qt does not delete it again with the panel.
// The pages go before connectedDevices_ is emptied, and logReportForm_, whose pointer frameLog_
// was given, is released only after this body.
TForm1::~TForm1() {
  frameBin_.reset();
  frmView_.reset();
  frameLog_.reset();
  frameChecker_.reset();
  frTransm_.reset();
  connectedDevices_.clear();
}

// Takes over the instance lock, which the window then holds until FormClose lets it go.
void TForm1::FormCreate(std::unique_ptr<platform::SingleInstanceLock> instanceLock) {
  instanceLock_ = std::move(instanceLock);
}

// Runs FormShow for the first show only. Spontaneous events come from the window system, for
// example on a restore from minimised, and are passed over. The flag is set before the call
// because FormShow processes events and could otherwise be entered again.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous() || shownOnce_) return;
  shownOnce_ = true;
  FormShow();
}

void TForm1::FormShow() {
  splash_->show();
  // The sleep below blocks the GUI thread, so the splash must be painted before it starts.
  splash_->repaint();
  QCoreApplication::processEvents();
  setup_.clock->sleepFor(setup_.splashDuration);
  splash_->hide();

  LoadSkin();
  const QString aboutPicture = programFolder_ + QStringLiteral("/images/Product image/ORVA-about.jpg");
  if (QFileInfo::exists(aboutPicture)) {
    QPixmap picture;
    if (picture.load(aboutPicture)) Image2->setPixmap(picture);
  }
  ApplyHintTiming();
}

// The skin is a style sheet; without one the default style stays.
void TForm1::LoadSkin() {
  QFile skin(programFolder_ + QStringLiteral("/skin/Cold.qss"));
  if (skin.open(QIODevice::ReadOnly)) qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
}

// An event that is not accepted leaves the window open.
void TForm1::closeEvent(QCloseEvent* event) { event->setAccepted(FormClose()); }

// Returns false to refuse the close. Both refusals come before anything is stopped or saved, so
// the pages and devices carry on as they were; only a minimised, maximised or full-screen window
// has been restored by then, which brings the message's owner back into view.
bool TForm1::FormClose() {
  // Read before showNormal, because size() may lag behind the change of window state.
  const QSize normalSize = NormalSize();
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) showNormal();

  if (frameLog_->logRunning != 0) {
    setup_.prompts->showMessage(GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT"), languageCode_));
    return false;
  }
  if (frmView_->continuousCaptureRunning == 1) {
    setup_.prompts->showMessage(GetMsg(QStringLiteral("M_VIEW_SWITCH_TO_OTHER_MODE"), languageCode_));
    return false;
  }

  // Nothing may fire into a library that is stopping.
  TimerDevRefresh->stop();
  frmView_->Timer1->stop();
  SaveWindowSize(normalSize);
  SaveLanguage(languageCode_);
  frmView_->SaveSplitterSizes();
  if (setup_.deviceManager) setup_.deviceManager->Stop();
  frameBin_->SaveLastBinFile();
  // Released last, after the settings are written and the device manager has stopped.
  instanceLock_.reset();
  return true;
}

// The size to store for the next start. A window of 1200 x 800 that is maximised to 1920 x 1080
// still yields 1200 x 800; when Qt has no valid normal geometry, the current size is used.
QSize TForm1::NormalSize() const {
  const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  return normal || !normalGeometry().isValid() ? size() : normalGeometry().size();
}

// The defaults serve both when there is no settings path and when a key is absent. The section and
// key names must match those in SaveWindowSize.
void TForm1::LoadWindowSize() {
  const QString path = settingsFilePath();
  QString width = QString::number(kDefaultWindowWidth);
  QString height = QString::number(kDefaultWindowHeight);
  if (!path.isEmpty()) {
    const IniFile settings(path);
    width = settings.readString(QStringLiteral("FORM_INFO"), QStringLiteral("WINWIDTH"), width);
    height = settings.readString(QStringLiteral("FORM_INFO"), QStringLiteral("WINHEIGHT"), height);
  }
  resize(WindowDimensionFromText(width, kDefaultWindowWidth),
         WindowDimensionFromText(height, kDefaultWindowHeight));
}

void TForm1::SaveWindowSize(QSize size) {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return;
  IniFile settings(path);
  settings.writeString(QStringLiteral("FORM_INFO"), QStringLiteral("WINWIDTH"),
                       QString::number(size.width()));
  settings.writeString(QStringLiteral("FORM_INFO"), QStringLiteral("WINHEIGHT"),
                       QString::number(size.height()));
}

// Compares page widgets, not indexes, so tabs can be reordered without a change here. An index of
// -1 gives a null page, which clears viewActive_.
void TForm1::pcMainChange(int index) {
  QWidget* page = pcMain->widget(index);
  viewActive_ = page == fsVIEW ? 1 : 0;
  if (page == tsABOUT) ShowAboutPage();
}

}  // namespace orva
