#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QIcon>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ini/ini_file.h"
#include "app/language/main_window_language.h"
#include "app/language/qt_texts.h"
#include "app/settings/setting_info.h"
#include "app/tasks/parallel_tasks.h"
#include "app/ui/component_list.h"
#include "instrument/device/device_manager.h"
#include "platform/clock.h"
#include "shell/tab_icons.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace orva::platform {
class SingleInstanceLock;
}

namespace orva {

class DeviceManagerControl;
class FirmwareVersionSource;
class TfmDark;
class TfmSet;
class TfmSplash;
class TframeBin;
class TframeChecker;
class TframeLog;
class TfrmTM30;
class Tm30ReportPages;
class TfmReportInfomation;
class ViewReportForms;
class TfrmView;
class TfrTransm;
class TlogReportForm;
class TSpExpDevMgr;
class TSpLang;
class UserPrompts;
class ViewFileDialogs;

// What the main window is given from outside.
struct MainFormSetup {
  // Required: message boxes, input boxes and beeps of the window, its pages and dialogs.
  UserPrompts* prompts = nullptr;
  platform::Clock* clock = &platform::systemClock();
  std::chrono::milliseconds splashDuration{2000};
  // The folder of the language file, pictures and skin; empty for the executable's folder.
  QString programFolder;
  // The instrument library's device manager, started by the constructor and stopped by the
  // close; none runs without it.
  DeviceManagerControl* deviceManager = nullptr;
  // Why no meter can be found (no bridge to the meters), shown under the device list; empty
  // when there is a bridge.
  QString bridgeNotice;
  // The published latest firmware versions; none for no firmware check.
  FirmwareVersionSource* firmwareVersions = nullptr;
  // The measurement view's file dialogs and questions; Qt's when none.
  ViewFileDialogs* viewFileDialogs = nullptr;
  // What each dark-calibration thread runs for the meter of a slot; empty for the meter's own
  // dark step.
  DarkStep darkStep;
  // What becomes of the meters' sensors when the user confirms that they are covered, and when
  // the dark calibration has ended: simulated meters are covered and uncovered, as a user does
  // with real ones; empty for real meters.
  std::function<void(bool covered)> coverSensors;
};

// The main window: the page control with the device page, the embedded pages and the about
// page, from construction to destruction.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTabWidth = 112;   // the height of one tab down the side
  static constexpr int kTabHeight = 136;  // the width of the tab column
  static constexpr int kScrollerHeight = 18;

  explicit TForm1(const MainFormSetup& setup, QWidget* owner = nullptr);
  ~TForm1() override;

  // Keeps the single-instance lock, which the program entry took before anything else, until
  // the close releases it.
  void FormCreate(std::unique_ptr<platform::SingleInstanceLock> instanceLock);
  // Runs the close refusals and, when nothing refuses, the shutdown; true when the window closes.
  bool FormClose();

  // The saved size, no larger than the screen has room for.
  void LoadWindowSize();
  void SaveWindowSize(QSize size);
  // [GLOBAL_INFO] LANG of the settings file.
  void SaveLanguage(const QString& code);
  // Reads the language code from the settings file and loads the language file.
  void OpenIniFiles();
  // The message of the key in the section of the language code.
  QString GetMsg(const QString& key, const QString& code) const;
  // A text the window shows in English without a language file, in the window's language.
  QString Text(const char* key, const QString& english) const;
  // Re-captions the window and every page in the language of the code.
  void ApplyLanguage(const QString& code);
  // The Setting button: the settings dialog, then its language applied and saved and its sounds
  // and averaging count taken into the values the pages share.
  void btnSettingClick();

  // Every 50 ms: when the library reports that the set of open meters changed, the detected
  // list and the device tree are rebuilt and a connection ends. A change waits while a connect,
  // dark-calibration or settings sequence runs.
  void TimerDevRefreshTimer();
  // The detected list from the library's open meters: the brand's meters only, the renamed
  // models under their shown names.
  void RefreshDeviceList();
  // Empties the list and clears every connected mark in the library.
  void ClearDeviceList(DeviceList& devices);
  // Takes the meters from every page; gives every page its meters (the view the whole
  // connected list, the others `device`).
  void DetachPages();
  void AttachPages(const std::shared_ptr<DeviceContext>& device);
  // A meter of the list is of a model whose values the pages show in full.
  static bool HasSpecialModel(const DeviceList& devices);
  // The first detected meter appended to the connected list; null when none is detected.
  std::shared_ptr<DeviceContext> FirstDevice();
  // A multi-meter connection becomes one of the first detected meter, for good.
  void ReduceToOneDevice();

  // The device page's commands.
  void btnConnectClick();
  void btnDisconnectClick();
  void btnDarkClick();
  void MultiCheckClick();
  // The PC's local date and time into the meter.
  void SetDeviceClock(const DeviceContext& device);
  void SetAutoDark(std::int32_t flag);
  // The settings record into every connected meter.
  void ApplyDeviceSettings();
  // Every connected meter in synchronous mode has its engine's dark tables.
  bool AllCalibrated() const;
  void RunDarkCalibration();

  // The product picture of the meter's model, plain or connected by its connected mark, from the
  // program folder's "images"; a model without a picture file leaves the picture as it is.
  void ShowImage(const DeviceContext& device);
  // A press on the device tree: the left button shows the selected meter's picture; the right
  // one opens the gain menu on a connected meter that has the command.
  void tvDeviceListMouseDown(Qt::MouseButton button);
  // The menu's "Set Gain - SPD": a new spectrum gain into the meter (or the hidden words that
  // show and hide the matrix group).
  void S1Click();
  // The matrix group's button: the chosen correction-matrix slot in the first connected meter.
  void setMatrixClick();

  // Whether the user may leave the active tab: not while it measures periodically (the refusal
  // is said). Every road to another page asks it: the tabs' clicks, keys and wheel before the
  // change, the scroller before it hides the active tab, and any other change as it happens.
  bool pcMainChanging();
  void pcMainChange(int index);
  // Every tab its normal icon; DEVICE by the connected state.
  void ResetTabIcons();
  void ShowDevicePage();
  void ShowViewPage();
  void ShowBinPage();
  void ShowLogPage();
  void ShowTransmitPage();
  void ShowCheckerPage();
  // The tabs that fit down the window, from the first visible one, and the scroller below them
  // when not all do.
  void LayoutTabs();
  void ssb_preClick();
  void ssb_nextClick();
  std::int32_t firstVisibleTab() const { return firstVisibleTab_; }

  void ShowAboutPage();
  void ShowSystemInfo();
  double TotalMemory() const;

  const ComponentList& components() const { return components_; }
  const QString& languageCode() const { return language_.code(); }
  const IniFile& languageFile() const { return language_.languageFile(); }
  TSpLang* languageService() const { return languageService_.get(); }
  const TSettingInfo& setting() const { return setting_; }
  TfmSet* settingsDialog() const { return settingsDialog_.get(); }
  const QString& versionText() const { return versionText_; }
  std::uint8_t viewActive() const { return viewActive_; }
  std::int32_t averagingCount() const { return averagingCount_; }
  std::uint8_t passSound() const { return passSound_; }
  std::uint8_t failSound() const { return failSound_; }
  std::uint8_t illuminance() const { return illuminance_; }
  std::uint8_t modelMask() const { return modelMask_; }

  TframeBin* frameBin() const { return frameBin_.get(); }
  TfrmView* frmView() const { return frmView_.get(); }
  TframeLog* frameLog() const { return frameLog_.get(); }
  TframeChecker* frameChecker() const { return frameChecker_.get(); }
  TfrTransm* frTransm() const { return frTransm_.get(); }
  TfrmTM30* frmTM30() const { return frmTM30_.get(); }
  TlogReportForm* logReportForm() const { return logReportForm_.get(); }
  // The program's one report-information dialog, handed to the reports that ask with it (the log
  // report and the TM-30 report pages), so that what the user typed carries over between them.
  // It outlives the window's use of it.
  void SetReportInformation(TfmReportInfomation* dialog);
  TfmSplash* splash() const { return splash_.get(); }
  TSpExpDevMgr* deviceTree() const { return deviceTree_.get(); }
  // A snapshot of the library's records as of the last change; a meter is found again by its
  // USB serial before anything is done with it.
  const DeviceList& detectedDevices() const { return detectedDevices_; }
  const DeviceList& connectedDevices() const { return connectedDevices_; }
  std::uint8_t connectedState() const { return connected_; }
  std::uint8_t multiDevice() const { return multiDevice_; }
  TfmDark* darkForm() const { return fmDark_.get(); }
  // The settings record the settings dialog writes into.
  TSettingInfo& setting() { return setting_; }

  // Components, named as the form names them.
  QTabWidget* pcMain;
  QWidget* tsDEVICE;
  QFrame* tpDevice;
  QLabel* ImgProduct;
  QGroupBox* GroupBox1;
  QTreeWidget* tvDeviceList;
  QPushButton* btnConnect;
  QPushButton* btnDisconnect;
  QPushButton* btnDark;
  QCheckBox* MultiCheck;
  // Not a component of the design: the bridge notice under the device list.
  QLabel* bridgeNotice;
  QCheckBox* CheckBox1;
  QPushButton* btnSetting;
  QGroupBox* GroupBox2;
  QComboBox* sComboBox1;
  QPushButton* setMatrix;
  QWidget* fsVIEW;
  QFrame* Panel1;
  QWidget* fsLOG;
  QFrame* Panel_log;
  QWidget* fsBIN;
  QFrame* tpBin;
  QFrame* sPanel5;
  QWidget* fsCHECKER;
  QFrame* Panel_chk;
  QWidget* fsTRANSMIT;
  QFrame* Panel_transm;
  QWidget* tsABOUT;
  QFrame* tpAbout;
  QLabel* Image2;
  QLabel* slbProduct;
  QPlainTextEdit* sMemo1;
  QLabel* slbSysinfo;
  QPlainTextEdit* sMemoSysInfo;
  QLabel* slbCopyright;
  QLabel* slbURL;
  QFrame* sPanel1;
  QToolButton* ssb_pre;
  QToolButton* ssb_next;
  QMenu* PopupMenu1;
  QAction* S1;
  QTimer* TimerDevRefresh;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildComponents();
  void buildDevicePage();
  void buildPageTabs();
  void buildAboutPage();
  void FormShow();
  void loadSkin();
  // Ends the connection when meters came or went; when a page had lost its meter, the tree is
  // refilled without its connected node and the product picture cleared as well.
  void endConnection(bool lostByPage);
  void stopPeriodicRuns();
  // Tell the user once what meter_notices.h names: the USB serial texts that two devices show,
  // and of the meters listed since listedBefore, shared serial numbers and refused calibration.
  void tellSharedUsbSerials();
  void tellListedMeterNotices(const DeviceList& listedBefore);
  // Takes the meter into the connection: its mark, its exposure mode, its picture.
  void takeIntoConnection(const std::shared_ptr<DeviceContext>& device);
  // Shows the firmware notices of the meters connected so far once their version list has come.
  void tellFirmwareNotices();
  void setDeviceTabActiveIcon();
  // The icons of the tab at index: DEVICE by the connected state.
  TabIconPair iconsOf(int index) const;
  // The show routine of the active tab, without the icons' reset; what a re-layout runs.
  void showActiveTab();
  void setActiveIcon(QWidget* tab);
  int tabsShown() const;
  // The page measures periodically and may not be left.
  bool pageLocked(const QWidget* page) const;
  // The refusal of leaving the page, said when it refuses.
  bool mayLeave(const QWidget* page);
  // Showing the tabs from `first` keeps the active tab shown, or the page may be left.
  bool mayShowTabsFrom(int first, int shown);
  void slbURLClick();
  QSize normalSize() const;
  QRect availableArea() const;
  QMargins frameAllowance() const;
  // The client area the window may take on its screen.
  QSize screenRoom() const;
  void centreOnScreen();

  MainFormSetup setup_;
  std::vector<QIcon> tabImages_;
  QString programFolder_;
  ComponentList components_;
  bool shownOnce_ = false;
  // Whether the window was centred by its real frame; if not, it is centred again once the window
  // manager has framed it.
  bool centredInFrame_ = false;

  std::unique_ptr<platform::SingleInstanceLock> instanceLock_;
  std::unique_ptr<TSpExpDevMgr> deviceTree_;
  // The language file and code of the window, shared with the pages and dialogs.
  MainWindowLanguage language_;
  // Qt's own dialogs and buttons in the window's language.
  QtTexts qtTexts_;
  QString versionText_;
  std::unique_ptr<TSpLang> languageService_;
  std::int32_t averagingCount_ = 1;
  std::uint8_t connected_ = 0;
  std::uint8_t viewActive_ = 0;
  std::uint8_t multiDevice_ = 0;
  DeviceList detectedDevices_;
  DeviceList connectedDevices_;
  TSettingInfo setting_;
  std::unique_ptr<TfmSet> settingsDialog_;
  std::unique_ptr<TframeBin> frameBin_;
  // The view's report forms; they outlive the page that calls them.
  std::unique_ptr<ViewReportForms> viewReportForms_;
  std::unique_ptr<TfrmView> frmView_;
  std::unique_ptr<TframeLog> frameLog_;
  std::unique_ptr<TframeChecker> frameChecker_;
  std::unique_ptr<TfrTransm> frTransm_;
  // The TM-30 page's report pages; they outlive the page that calls them.
  std::unique_ptr<Tm30ReportPages> tm30Reports_;
  std::unique_ptr<TfrmTM30> frmTM30_;
  std::unique_ptr<TlogReportForm> logReportForm_;
  std::uint8_t illuminance_ = 1;
  std::uint8_t passSound_ = 1;
  std::uint8_t failSound_ = 1;
  std::int32_t firstVisibleTab_ = 0;
  // The page whose show routine ran last.
  QWidget* shownPage_ = nullptr;
  QString downloadFolder_;
  // Program-wide: handed to every page but the TM-30 and transmittance pages; always 0.
  std::uint8_t modelMask_ = 0;
  std::unique_ptr<TfmSplash> splash_;
  std::unique_ptr<TfmDark> fmDark_;
  // The library's open meters as of the last change that was handled.
  DeviceList openDevices_;
  // Connect, dark-calibration and settings sequences running; a hot-plug change waits for them.
  int sequencesRunning_ = 0;
  // Serial numbers the user was told two open meters share, while they still do.
  std::set<std::string> toldSerialNumbers_;
  // Meters connected whose firmware waits for the version list that fetch brings.
  struct FirmwareCheck {
    std::string usbSerial;
    QString model;
    bool extendedModel = false;
    QString current;
  };
  std::vector<FirmwareCheck> firmwareChecks_;
  std::uint64_t firmwareFetch_ = 0;
};

}  // namespace orva
