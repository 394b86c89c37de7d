#include "shell/main_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "app/brand.h"
#include "app/device_tree/sp_exp_dev_mgr.h"
#include "app/language/language_files.h"
#include "app/language/sp_lang.h"
#include "app/settings/fm_set.h"
#include "app/settings/settings_file.h"
#include "shell/dark_form.h"
#include "shell/device_manager_control.h"
#include "shell/side_page_control.h"
#include "shell/skin.h"
#include "shell/splash.h"
#include "shell/window_size.h"
#include "app/ui/user_prompts.h"
#include "binning/device_bin_upload.h"
#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "logging/frame_log.h"
#include "platform/qt/single_instance_lock.h"
#include "reports/log_report_form.h"
#include "reports/tm30/tm30_report_pages.h"
#include "reports/view_report_forms.h"
#include "view/transm/fr_transm.h"
#include "view/tm30/frm_tm30.h"
#include "view/page/frm_view.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/sp_exp_bset.h"

namespace orva {
namespace {

// Puts a page into its host panel, filling it.
void embed(QWidget* page, QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  page->setParent(panel);
  layout->addWidget(page);
}

QString programFolderOf(const MainFormSetup& setup) {
  return setup.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : setup.programFolder;
}

}  // namespace

TForm1::TForm1(const MainFormSetup& setup, QWidget* owner)
    : QWidget(owner),
      setup_(setup),
      programFolder_(programFolderOf(setup)),
      language_(*setup.prompts, languageFilePath(programFolder_)) {
  nameComponent(this, QStringLiteral("Form1"), "TForm1");
  buildComponents();

  if (setup_.deviceManager) setup_.deviceManager->Start();
  deviceTree_ = std::make_unique<TSpExpDevMgr>(
      tvDeviceList, detectedDevices_, [this](const QString& key) { return GetMsg(key, languageCode()); });
  OpenIniFiles();
  LoadWindowSize();
  setMinimumSize(minimumWithin(QSize(kMinimumWindowWidth, kMinimumWindowHeight), screenRoom()));
  // The window has just read the same files and said so if it could not.
  languageService_ = std::make_unique<TSpLang>(*setup_.prompts, languageFilePath(programFolder_),
                                               FileProblems::LeaveToOwner);
  pcMain->setCurrentIndex(0);

  const IniFile& languageFile = language_.languageFile();
  TSpLang* service = languageService_.get();
  logReportForm_ = std::make_unique<TlogReportForm>(this, service, languageFile);
  components_.add(logReportForm_.get(), QStringLiteral("logReportForm"), "TlogReportForm");

  frameBin_ =
      std::make_unique<TframeBin>(this, service, languageFile, &modelMask_, &passSound_, &averagingCount_,
                                  setup_.prompts, nullptr, QString(), UploadBinFileToDevice);
  components_.add(frameBin_.get(), QStringLiteral("frameBin"), "TframeBin");
  embed(frameBin_.get(), sPanel5);
  frameBin_->ResizeDiagrams();

  versionText_ = QString::fromLatin1(kVersionText);
  slbCopyright->setText(QString::fromUtf8(kCopyrightLine));
  splash_ = std::make_unique<TfmSplash>(this, versionText_, programFolder_,
                                        [this](const char* key, const QString& english) { return Text(key, english); });
  components_.add(splash_.get(), QStringLiteral("fmSplash"), "TfmSplash");
  fmDark_ = std::make_unique<TfmDark>(this, [this](const QString& key) { return GetMsg(key, languageCode()); });
  components_.add(fmDark_.get(), QStringLiteral("fmDark"), "TfmDark");

  setting_ = TSettingInfo{};
  setting_.languageCode = language_.code();
  settingsDialog_ =
      std::make_unique<TfmSet>(this, languageFile, setting_, *setup_.prompts, FileProblems::LeaveToOwner);
  components_.add(settingsDialog_.get(), QStringLiteral("fmSet"), "TfmSet");

  ViewSetup viewSetup;
  viewSetup.windowPrompts = setup_.prompts;
  viewSetup.programFolder = programFolder_;
  viewSetup.fileDialogs = setup_.viewFileDialogs;
  frmView_ = std::make_unique<TfrmView>(this, service, languageFile, &modelMask_, &passSound_, &averagingCount_,
                                        std::move(viewSetup));
  components_.add(frmView_.get(), QStringLiteral("frmView"), "TfrmView");
  viewReportForms_ = std::make_unique<ViewReportForms>(programFolder_);
  frmView_->SetReportWriters(viewReportForms_.get());
  embed(frmView_.get(), Panel1);
  // The view's column setup belongs to the main window, as the other pages' do, and opens over it.
  TSpExpBSet* viewColumnSetup = frmView_->frmQuickView1->basic()->columnSetup();
  viewColumnSetup->setParent(this, viewColumnSetup->windowFlags());
  frameLog_ = std::make_unique<TframeLog>(this, logReportForm_.get(), service, languageFile, &modelMask_);
  components_.add(frameLog_.get(), QStringLiteral("frameLog"), "TframeLog");
  embed(frameLog_.get(), Panel_log);
  // The logging page's own column-setup dialog, kept with the page; its messages from the page's
  // language file, as the other pages' dialogs.
  auto* logColumnSetup = new TSpExpBSet(nullptr, setup_.prompts, languageFile.path());
  logColumnSetup->setParent(frameLog_.get(), logColumnSetup->windowFlags());
  logColumnSetup->hide();
  logColumnSetup->SetViewActiveFlag(&viewActive_);
  frameLog_->SetColumnSetup([this, logColumnSetup](int page, std::uint8_t luxFlag, std::int32_t specialModel) {
    logColumnSetup->SetLanguageCode(languageCode());
    logColumnSetup->SetPage(page);
    logColumnSetup->FillAvailable(page, luxFlag, specialModel);
    logColumnSetup->exec();
    return logColumnSetup->TakeCommitted();
  });
  frameChecker_ = std::make_unique<TframeChecker>(this, service, languageFile, &modelMask_, &passSound_,
                                                  &failSound_, &averagingCount_, setup_.prompts);
  components_.add(frameChecker_.get(), QStringLiteral("frameChecker"), "TframeChecker");
  embed(frameChecker_.get(), Panel_chk);
  frTransm_ = std::make_unique<TfrTransm>(service, languageFile, &passSound_, &averagingCount_);
  embed(frTransm_.get(), Panel_transm);
  // The TM-30 page has no tab: it is kept without a parent and never shown.
  frmTM30_ = std::make_unique<TfrmTM30>(this, service, languageFile, &passSound_, &averagingCount_);
  components_.add(frmTM30_.get(), QStringLiteral("frmTM30"), "TfrmTM30");
  tm30Reports_ = std::make_unique<Tm30ReportPages>();
  frmTM30_->SetReports(tm30Reports_.get());

  multiDevice_ = 0;
  MultiCheck->setChecked(false);
  ApplyLanguage(language_.code());
  frameBin_->LoadLastBinFile();
  pcMain->setCurrentIndex(0);
  firstVisibleTab_ = 0;
  shownPage_ = pcMain->currentWidget();
  connect(pcMain, &QTabWidget::currentChanged, this, &TForm1::pcMainChange);
  connect(ssb_pre, &QToolButton::clicked, this, &TForm1::ssb_preClick);
  connect(ssb_next, &QToolButton::clicked, this, &TForm1::ssb_nextClick);
  connect(tvDeviceList, &QTreeWidget::itemPressed, this, [this] {
    const Qt::MouseButtons pressed = QGuiApplication::mouseButtons();
    tvDeviceListMouseDown(pressed.testFlag(Qt::LeftButton)    ? Qt::LeftButton
                          : pressed.testFlag(Qt::RightButton) ? Qt::RightButton
                                                              : Qt::NoButton);
  });
  connect(btnSetting, &QPushButton::clicked, this, &TForm1::btnSettingClick);
  connect(S1, &QAction::triggered, this, &TForm1::S1Click);
  connect(setMatrix, &QPushButton::clicked, this, &TForm1::setMatrixClick);
  connect(btnConnect, &QPushButton::clicked, this, &TForm1::btnConnectClick);
  connect(btnDisconnect, &QPushButton::clicked, this, &TForm1::btnDisconnectClick);
  connect(btnDark, &QPushButton::clicked, this, &TForm1::btnDarkClick);
  connect(MultiCheck, &QCheckBox::clicked, this, &TForm1::MultiCheckClick);
  static_cast<SidePageControl*>(pcMain)->sideTabBar()->setChangeVeto([this] { return pcMainChanging(); });
  connect(TimerDevRefresh, &QTimer::timeout, this, &TForm1::TimerDevRefreshTimer);
  TimerDevRefresh->start();
}

TForm1::~TForm1() {
  fmDark_.reset();
  deviceTree_.reset();
  frameBin_.reset();
  frmView_.reset();
  frameLog_.reset();
  frameChecker_.reset();
  frTransm_.reset();
  connectedDevices_.clear();
}

void TForm1::SetReportInformation(TfmReportInfomation* dialog) {
  logReportForm_->SetInformationDialog(dialog);
  tm30Reports_->SetInformationDialog(dialog);
}

void TForm1::FormCreate(std::unique_ptr<platform::SingleInstanceLock> instanceLock) {
  instanceLock_ = std::move(instanceLock);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous() || shownOnce_) return;
  shownOnce_ = true;
  centreOnScreen();
  FormShow();
}

QRect TForm1::availableArea() const {
  const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
  return shownOn ? shownOn->availableGeometry() : QRect(0, 0, kDefaultWindowWidth, kDefaultWindowHeight);
}

// Until the window manager has framed the window, its frame is taken as the style's title bar
// and a thin border.
QMargins TForm1::frameAllowance() const {
  if (frameGeometry() != geometry()) return frameMargins(frameGeometry(), geometry());
  const int border = 4;
  const int titleBar = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 24);
  return {border, titleBar + border, border, border};
}

QSize TForm1::screenRoom() const { return clientRoom(availableArea(), frameAllowance()); }

// Before the window manager has framed the window Qt does not know the frame, and a move() would put
// the client area where the frame's corner should be, the title bar above it. So the frame's corner
// is asked for: the window manager puts its own frame there. Moving the client into it tells Qt
// the real frame, and the window is centred once more by that (see moveEvent).
void TForm1::centreOnScreen() {
  centredInFrame_ = frameGeometry() != geometry();
  if (QWindow* window = windowHandle())
    window->setFramePosition(centredTopLeft(size().grownBy(frameAllowance()), availableArea()));
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!shownOnce_ || centredInFrame_) return;
  const QMargins frame = frameMargins(frameGeometry(), geometry());
  if (frame.isNull()) return;
  centredInFrame_ = true;
  const QPoint frameCorner = centredTopLeft(size().grownBy(frame), availableArea());
  setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), size()));
}

void TForm1::FormShow() {
  splash_->show();
  splash_->repaint();
  QCoreApplication::processEvents();
  setup_.clock->sleepFor(setup_.splashDuration);
  splash_->hide();

  loadSkin();
  const QString aboutPicture = programFolder_ + QStringLiteral("/images/Product image/ORVA-about.jpg");
  if (QFileInfo::exists(aboutPicture)) {
    QPixmap picture;
    if (picture.load(aboutPicture)) Image2->setPixmap(picture);
  }
}

// The skin is the program's style and palette, with its hint timing; a style sheet in the skin
// folder, where one ships, goes on top.
void TForm1::loadSkin() {
  applySkin();
  QFile skin(programFolder_ + QStringLiteral("/skin/Cold.qss"));
  if (skin.open(QIODevice::ReadOnly)) qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
}

void TForm1::closeEvent(QCloseEvent* event) { event->setAccepted(FormClose()); }

bool TForm1::FormClose() {
  // A refused close leaves the window as the user had it, maximised or not.
  if (frameLog_->logRunning != 0) {
    setup_.prompts->showMessage(GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT"), languageCode()));
    return false;
  }
  if (frmView_->continuousCaptureRunning == 1) {
    setup_.prompts->showMessage(GetMsg(QStringLiteral("M_VIEW_SWITCH_TO_OTHER_MODE"), languageCode()));
    return false;
  }

  const QSize savedSize = normalSize();
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) showNormal();
  // Nothing may fire into a library that is stopping.
  TimerDevRefresh->stop();
  frmView_->Timer1->stop();
  SaveWindowSize(savedSize);
  SaveLanguage(languageCode());
  frmView_->SaveSplitterSizes();
  if (setup_.deviceManager) setup_.deviceManager->Stop();
  frameBin_->SaveLastBinFile();
  instanceLock_.reset();
  return true;
}

QSize TForm1::normalSize() const {
  const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  return normal || !normalGeometry().isValid() ? size() : normalGeometry().size();
}

void TForm1::LoadWindowSize() {
  const QString path = settingsFilePath();
  QString width = QString::number(kDefaultWindowWidth);
  QString height = QString::number(kDefaultWindowHeight);
  if (!path.isEmpty()) {
    const IniFile settings(path);
    width = settings.readString(QStringLiteral("FORM_INFO"), QStringLiteral("WINWIDTH"), width);
    height = settings.readString(QStringLiteral("FORM_INFO"), QStringLiteral("WINHEIGHT"), height);
  }
  resize(sizeWithin(QSize(windowDimensionFromText(width, kDefaultWindowWidth),
                           windowDimensionFromText(height, kDefaultWindowHeight)),
                     screenRoom()));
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


}  // namespace orva
