// The main window's components, in the form's component order, and their layout.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/brand.h"
#include "app/main_form.h"
#include "app/side_page_control.h"

namespace orva {
namespace {

using platform::addComponent;

// Fills a tab with one frame and returns it. The call installs a layout on the tab, so it can be
// made only once per widget, and the frame itself is left without a layout for the caller to add.
QFrame* HostPanel(platform::ComponentList& components, QWidget* tab, const char* name, const char* vclClass) {
  auto* panel = addComponent<QFrame>(components, tab, name, vclClass);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  return panel;
}

}  // namespace

// Creates the widgets that the rest of the constructor relies on, so it must run before any of
// them is touched. The three page builders append tabs in call order: DEVICE is 0, VIEW 1, LOG 2,
// BIN 3, CHECKER 4, TRANSMIT 5 and ABOUT 6. The constructor's setCurrentIndex(0) therefore opens
// the DEVICE page, and moving a builder call changes that.
void TForm1::BuildComponents() {
  setWindowTitle(QString::fromLatin1(kProductTitle));
  pcMain = platform::registerComponent(components_, new SidePageControl(kTabHeight, kTabWidth, this),
                                       "pcMain", "TsPageControl");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pcMain);

  BuildDevicePage();
  BuildPageTabs();
  BuildAboutPage();

  // The tab scroller, shown when the window is too short for the column of tabs.
  sPanel1 = addComponent<QFrame>(components_, this, "sPanel1", "TsPanel");
  ssb_pre = addComponent<QToolButton>(components_, sPanel1, "ssb_pre", "TsSpeedButton");
  ssb_next = addComponent<QToolButton>(components_, sPanel1, "ssb_next", "TsSpeedButton");
  ssb_pre->setArrowType(Qt::UpArrow);
  ssb_next->setArrowType(Qt::DownArrow);
  // This layout arranges only the two arrows. sPanel1 itself is not added to the window's layout,
  // so it takes no room from pcMain.
  auto* scroller = new QHBoxLayout(sPanel1);
  scroller->setContentsMargins(0, 0, 0, 0);
  scroller->addWidget(ssb_pre);
  scroller->addWidget(ssb_next);
  sPanel1->hide();

  PopupMenu1 = addComponent<QMenu>(components_, this, "PopupMenu1", "TPopupMenu");
  // The menu owns the action it creates here, so S1 must not be used after PopupMenu1 is gone.
  S1 = PopupMenu1->addAction(QStringLiteral("Set Gain - SPD"));
  platform::nameComponent(S1, "S1", "TMenuItem");

  TimerDevRefresh = new QTimer(this);
  platform::nameComponent(TimerDevRefresh, "TimerDevRefresh", "TTimer");
  // Setting the interval does not start the timer; once started it fires at most about 20 times a
  // second.
  TimerDevRefresh->setInterval(50);
}

// Builds the first tab: the product picture on the left and the device list with its buttons on
// the right.
void TForm1::BuildDevicePage() {
  // Created without a parent, because addTab hands the page over to the tab widget, which then
  // owns it. The other tab sheets are made the same way.
  tsDEVICE = addComponent<QWidget>(components_, nullptr, "tsDEVICE", "TsTabSheet");
  pcMain->addTab(tsDEVICE, QStringLiteral("DEVICE"));
  tpDevice = HostPanel(components_, tsDEVICE, "tpDevice", "TsPanel");

  ImgProduct = addComponent<QLabel>(components_, tpDevice, "ImgProduct", "TImage");
  ImgProduct->setAlignment(Qt::AlignCenter);
  ImgProduct->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  GroupBox1 =
      addComponent<QGroupBox>(components_, tpDevice, "GroupBox1", "TGroupBox", QStringLiteral("Device List"));
  // With the width fixed, the picture takes up every change in window width: in a panel 1000
  // pixels wide it gets 640, less margins and spacing.
  GroupBox1->setFixedWidth(360);
  tvDeviceList = addComponent<QTreeWidget>(components_, GroupBox1, "tvDeviceList", "TTreeView");
  tvDeviceList->setHeaderHidden(true);
  btnConnect =
      addComponent<QPushButton>(components_, GroupBox1, "btnConnect", "TButton", QStringLiteral("Connect"));
  btnDisconnect = addComponent<QPushButton>(components_, GroupBox1, "btnDisconnect", "TButton",
                                            QStringLiteral("Disconnect"));
  btnDark = addComponent<QPushButton>(components_, GroupBox1, "btnDark", "TButton",
                                      QStringLiteral("Dark Calibration"));
  btnDark->setEnabled(false);
  MultiCheck = addComponent<QCheckBox>(components_, GroupBox1, "MultiCheck", "TCheckBox",
                                       QStringLiteral("select all device"));
  MultiCheck->setToolTip(QStringLiteral("Multi-Device Mode"));
  CheckBox1 = addComponent<QCheckBox>(components_, GroupBox1, "CheckBox1", "TCheckBox",
                                      QStringLiteral("Auto Dark Calibration"));
  // Left out of the grid below as well as hidden. ApplyLanguage still sets its text, so the widget
  // must exist.
  CheckBox1->setEnabled(false);
  CheckBox1->hide();
  btnSetting =
      addComponent<QPushButton>(components_, GroupBox1, "btnSetting", "TButton", QStringLiteral("Setting"));

  // Two columns: the tree spans both in row 0, the four buttons fill rows 1 and 2, and the check
  // box spans row 3.
  auto* list = new QGridLayout(GroupBox1);
  list->addWidget(tvDeviceList, 0, 0, 1, 2);
  list->addWidget(btnConnect, 1, 0);
  list->addWidget(btnDisconnect, 1, 1);
  list->addWidget(btnDark, 2, 0);
  list->addWidget(btnSetting, 2, 1);
  list->addWidget(MultiCheck, 3, 0, 1, 2);
  // Only the tree's row stretches, so extra height goes to the list and the buttons stay at the
  // bottom.
  list->setRowStretch(0, 1);

  // The matrix group stays hidden.
  GroupBox2 = addComponent<QGroupBox>(components_, tpDevice, "GroupBox2", "TGroupBox");
  sComboBox1 = addComponent<QComboBox>(components_, GroupBox2, "sComboBox1", "TsComboBox");
  // Each entry's text equals its index, 0 to 19, so index 7 reads "7"; inserting an entry
  // elsewhere than at the end would break that match.
  for (int i = 0; i < 20; ++i) sComboBox1->addItem(QString::number(i));
  sComboBox1->setCurrentIndex(0);
  setMatrix =
      addComponent<QPushButton>(components_, GroupBox2, "setMatrix", "TButton", QStringLiteral("set Matrix"));
  auto* matrix = new QHBoxLayout(GroupBox2);
  matrix->addWidget(sComboBox1);
  matrix->addWidget(setMatrix);
  // An explicit hide is needed: a child widget that was never hidden appears together with its
  // parent.
  GroupBox2->hide();

  auto* page = new QHBoxLayout(tpDevice);
  page->addWidget(ImgProduct, 1);
  page->addWidget(GroupBox1);
}

// Makes the five tabs between DEVICE and ABOUT with empty host panels. The constructor later
// embeds a page in each innermost panel, so these panels must not be given a layout here.
void TForm1::BuildPageTabs() {
  fsVIEW = addComponent<QWidget>(components_, nullptr, "fsVIEW", "TsTabSheet");
  pcMain->addTab(fsVIEW, QStringLiteral("VIEW"));
  Panel1 = HostPanel(components_, fsVIEW, "Panel1", "TPanel");

  fsLOG = addComponent<QWidget>(components_, nullptr, "fsLOG", "TsTabSheet");
  pcMain->addTab(fsLOG, QStringLiteral("LOG"));
  Panel_log = HostPanel(components_, fsLOG, "Panel_log", "TPanel");

  fsBIN = addComponent<QWidget>(components_, nullptr, "fsBIN", "TsTabSheet");
  pcMain->addTab(fsBIN, QStringLiteral("BIN"));
  tpBin = HostPanel(components_, fsBIN, "tpBin", "TsPanel");
  // The BIN tab nests two panels. tpBin gets its layout from this call, which is why the page is
  // embedded in sPanel5 and not in tpBin.
  sPanel5 = HostPanel(components_, tpBin, "sPanel5", "TsPanel");

  fsCHECKER = addComponent<QWidget>(components_, nullptr, "fsCHECKER", "TsTabSheet");
  pcMain->addTab(fsCHECKER, QStringLiteral("CHECKER"));
  Panel_chk = HostPanel(components_, fsCHECKER, "Panel_chk", "TPanel");

  fsTRANSMIT = addComponent<QWidget>(components_, nullptr, "fsTRANSMIT", "TsTabSheet");
  pcMain->addTab(fsTRANSMIT, QStringLiteral("TRANSMIT"));
  Panel_transm = HostPanel(components_, fsTRANSMIT, "Panel_transm", "TPanel");
}

void TForm1::BuildAboutPage() {
  tsABOUT = addComponent<QWidget>(components_, nullptr, "tsABOUT", "TsTabSheet");
  pcMain->addTab(tsABOUT, QStringLiteral("ABOUT"));
  // The style sheet below selects the panel by its Qt object name, so the name given here and the
  // #tpAbout selector must change together.
  tpAbout = HostPanel(components_, tsABOUT, "tpAbout", "TsPanel");
  // A dark page: the memos turn their text white when clicked.
  tpAbout->setStyleSheet(
      QStringLiteral("#tpAbout { background: #15202b; } QLabel { color: #d8e2ec; }"
                     " QPlainTextEdit { background: #1d2b39; color: #b8c6d4; border: 1px solid #2c3e50; }"));

  Image2 = addComponent<QLabel>(components_, tpAbout, "Image2", "TImage");
  Image2->setAlignment(Qt::AlignCenter);
  slbProduct = addComponent<QLabel>(components_, tpAbout, "slbProduct", "TsLabel",
                                    QStringLiteral("Installed Products:"));
  sMemo1 = addComponent<QPlainTextEdit>(components_, tpAbout, "sMemo1", "TsMemo");
  sMemo1->setReadOnly(true);
  // A fixed height keeps the memo from growing with the window; the stretch at the end of the page
  // takes the spare height.
  sMemo1->setFixedHeight(44);
  slbSysinfo = addComponent<QLabel>(components_, tpAbout, "slbSysinfo", "TsLabel",
                                    QStringLiteral("System Information:"));
  sMemoSysInfo = addComponent<QPlainTextEdit>(components_, tpAbout, "sMemoSysInfo", "TsMemo");
  sMemoSysInfo->setReadOnly(true);
  sMemoSysInfo->setFixedHeight(180);
  slbCopyright = addComponent<QLabel>(components_, tpAbout, "slbCopyright", "TsLabel");
  slbURL = addComponent<QLabel>(components_, tpAbout, "slbURL", "TsWebLabel");
  // A widget's own style sheet wins over that of its ancestors, so this colour replaces the QLabel
  // colour set on tpAbout.
  slbURL->setStyleSheet(QStringLiteral("color: aqua; text-decoration: underline;"));
  slbURL->setCursor(Qt::PointingHandCursor);
  // A text edit receives its mouse events on the viewport, so a filter on the memo itself would
  // miss the clicks. The cast gives the list one element type, without which the loop does not
  // compile.
  for (QWidget* clickable : {static_cast<QWidget*>(slbURL), sMemo1->viewport(), sMemoSysInfo->viewport()})
    clickable->installEventFilter(this);

  auto* page = new QVBoxLayout(tpAbout);
  page->setContentsMargins(40, 24, 40, 24);
  page->addWidget(Image2);
  page->addWidget(slbProduct);
  page->addWidget(sMemo1);
  page->addSpacing(12);
  page->addWidget(slbSysinfo);
  page->addWidget(sMemoSysInfo);
  page->addSpacing(12);
  page->addWidget(slbCopyright);
  page->addWidget(slbURL);
  // The trailing stretch absorbs the height left over and keeps the content at the top.
  page->addStretch(1);
}

}  // namespace orva
