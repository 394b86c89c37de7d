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
#include "shell/main_form.h"
#include "shell/side_page_control.h"

namespace orva {
namespace {

// A tab of the page control, named `name`, that shows `caption`.
QWidget* tabSheet(ComponentList& components, QTabWidget* pageControl, const QString& name,
                  const QString& caption) {
  auto* sheet = components.add(new QWidget, name, "TsTabSheet");
  pageControl->addTab(sheet, caption);
  return sheet;
}

QFrame* hostPanel(ComponentList& components, QWidget* tab, const QString& name, const char* vclClass) {
  auto* panel = components.add(new QFrame(tab), name, vclClass);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  return panel;
}

}  // namespace

void TForm1::buildComponents() {
  setWindowTitle(QString::fromLatin1(kProductTitle));
  pcMain = components_.add(new SidePageControl(kTabHeight, kTabWidth, this), QStringLiteral("pcMain"),
                           "TsPageControl");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pcMain);

  buildDevicePage();
  buildPageTabs();
  buildAboutPage();

  // The tab scroller, shown when the window is too short for the column of tabs.
  sPanel1 = components_.add(new QFrame(this), QStringLiteral("sPanel1"), "TsPanel");
  ssb_pre = components_.add(new QToolButton(sPanel1), QStringLiteral("ssb_pre"), "TsSpeedButton");
  ssb_next = components_.add(new QToolButton(sPanel1), QStringLiteral("ssb_next"), "TsSpeedButton");
  ssb_pre->setArrowType(Qt::UpArrow);
  ssb_next->setArrowType(Qt::DownArrow);
  auto* scroller = new QHBoxLayout(sPanel1);
  scroller->setContentsMargins(0, 0, 0, 0);
  scroller->addWidget(ssb_pre);
  scroller->addWidget(ssb_next);
  sPanel1->hide();

  PopupMenu1 = components_.add(new QMenu(this), QStringLiteral("PopupMenu1"), "TPopupMenu");
  S1 = PopupMenu1->addAction(QStringLiteral("Set Gain - SPD"));
  nameComponent(S1, QStringLiteral("S1"), "TMenuItem");

  TimerDevRefresh = new QTimer(this);
  nameComponent(TimerDevRefresh, QStringLiteral("TimerDevRefresh"), "TTimer");
  TimerDevRefresh->setInterval(50);
}

void TForm1::buildDevicePage() {
  tsDEVICE = tabSheet(components_, pcMain, QStringLiteral("tsDEVICE"), QStringLiteral("DEVICE"));
  tpDevice = hostPanel(components_, tsDEVICE, QStringLiteral("tpDevice"), "TsPanel");

  ImgProduct = components_.add(new QLabel(tpDevice), QStringLiteral("ImgProduct"), "TImage");
  ImgProduct->setAlignment(Qt::AlignCenter);
  ImgProduct->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  GroupBox1 = components_.add(new QGroupBox(QStringLiteral("Device List"), tpDevice),
                              QStringLiteral("GroupBox1"), "TGroupBox");
  GroupBox1->setFixedWidth(360);
  tvDeviceList = components_.add(new QTreeWidget(GroupBox1), QStringLiteral("tvDeviceList"), "TTreeView");
  tvDeviceList->setHeaderHidden(true);
  btnConnect = components_.add(new QPushButton(QStringLiteral("Connect"), GroupBox1),
                               QStringLiteral("btnConnect"), "TButton");
  btnDisconnect = components_.add(new QPushButton(QStringLiteral("Disconnect"), GroupBox1),
                                  QStringLiteral("btnDisconnect"), "TButton");
  btnDark = components_.add(new QPushButton(QStringLiteral("Dark Calibration"), GroupBox1),
                            QStringLiteral("btnDark"), "TButton");
  btnDark->setEnabled(false);
  MultiCheck = components_.add(new QCheckBox(QStringLiteral("select all device"), GroupBox1),
                               QStringLiteral("MultiCheck"), "TCheckBox");
  MultiCheck->setToolTip(QStringLiteral("Multi-Device Mode"));
  CheckBox1 = components_.add(new QCheckBox(QStringLiteral("Auto Dark Calibration"), GroupBox1),
                              QStringLiteral("CheckBox1"), "TCheckBox");
  CheckBox1->setEnabled(false);
  CheckBox1->hide();
  btnSetting = components_.add(new QPushButton(QStringLiteral("Setting"), GroupBox1),
                               QStringLiteral("btnSetting"), "TButton");

  auto* list = new QGridLayout(GroupBox1);
  list->addWidget(tvDeviceList, 0, 0, 1, 2);
  list->addWidget(btnConnect, 1, 0);
  list->addWidget(btnDisconnect, 1, 1);
  list->addWidget(btnDark, 2, 0);
  list->addWidget(btnSetting, 2, 1);
  list->addWidget(MultiCheck, 3, 0, 1, 2);
  list->setRowStretch(0, 1);

  // The matrix group stays hidden.
  GroupBox2 = components_.add(new QGroupBox(tpDevice), QStringLiteral("GroupBox2"), "TGroupBox");
  sComboBox1 = components_.add(new QComboBox(GroupBox2), QStringLiteral("sComboBox1"), "TsComboBox");
  for (int i = 0; i < 20; ++i) sComboBox1->addItem(QString::number(i));
  sComboBox1->setCurrentIndex(0);
  setMatrix = components_.add(new QPushButton(QStringLiteral("set Matrix"), GroupBox2),
                              QStringLiteral("setMatrix"), "TButton");
  auto* matrix = new QHBoxLayout(GroupBox2);
  matrix->addWidget(sComboBox1);
  matrix->addWidget(setMatrix);
  GroupBox2->hide();

  auto* page = new QHBoxLayout(tpDevice);
  page->addWidget(ImgProduct, 1);
  page->addWidget(GroupBox1);
}

void TForm1::buildPageTabs() {
  fsVIEW = tabSheet(components_, pcMain, QStringLiteral("fsVIEW"), QStringLiteral("VIEW"));
  Panel1 = hostPanel(components_, fsVIEW, QStringLiteral("Panel1"), "TPanel");

  fsLOG = tabSheet(components_, pcMain, QStringLiteral("fsLOG"), QStringLiteral("LOG"));
  Panel_log = hostPanel(components_, fsLOG, QStringLiteral("Panel_log"), "TPanel");

  fsBIN = tabSheet(components_, pcMain, QStringLiteral("fsBIN"), QStringLiteral("BIN"));
  tpBin = hostPanel(components_, fsBIN, QStringLiteral("tpBin"), "TsPanel");
  sPanel5 = hostPanel(components_, tpBin, QStringLiteral("sPanel5"), "TsPanel");

  fsCHECKER = tabSheet(components_, pcMain, QStringLiteral("fsCHECKER"), QStringLiteral("CHECKER"));
  Panel_chk = hostPanel(components_, fsCHECKER, QStringLiteral("Panel_chk"), "TPanel");

  fsTRANSMIT = tabSheet(components_, pcMain, QStringLiteral("fsTRANSMIT"), QStringLiteral("TRANSMIT"));
  Panel_transm = hostPanel(components_, fsTRANSMIT, QStringLiteral("Panel_transm"), "TPanel");
}

void TForm1::buildAboutPage() {
  tsABOUT = tabSheet(components_, pcMain, QStringLiteral("tsABOUT"), QStringLiteral("ABOUT"));
  tpAbout = hostPanel(components_, tsABOUT, QStringLiteral("tpAbout"), "TsPanel");
  // A dark page: the memos turn their text white when clicked.
  tpAbout->setStyleSheet(
      QStringLiteral("#tpAbout { background: #15202b; } QLabel { color: #d8e2ec; }"
                     " QPlainTextEdit { background: #1d2b39; color: #b8c6d4; border: 1px solid #2c3e50; }"));

  Image2 = components_.add(new QLabel(tpAbout), QStringLiteral("Image2"), "TImage");
  Image2->setAlignment(Qt::AlignCenter);
  slbProduct = components_.add(new QLabel(QStringLiteral("Installed Products:"), tpAbout),
                               QStringLiteral("slbProduct"), "TsLabel");
  sMemo1 = components_.add(new QPlainTextEdit(tpAbout), QStringLiteral("sMemo1"), "TsMemo");
  sMemo1->setReadOnly(true);
  sMemo1->setFixedHeight(44);
  slbSysinfo = components_.add(new QLabel(QStringLiteral("System Information:"), tpAbout),
                               QStringLiteral("slbSysinfo"), "TsLabel");
  sMemoSysInfo = components_.add(new QPlainTextEdit(tpAbout), QStringLiteral("sMemoSysInfo"), "TsMemo");
  sMemoSysInfo->setReadOnly(true);
  sMemoSysInfo->setFixedHeight(180);
  slbCopyright = components_.add(new QLabel(tpAbout), QStringLiteral("slbCopyright"), "TsLabel");
  slbURL = components_.add(new QLabel(tpAbout), QStringLiteral("slbURL"), "TsWebLabel");
  slbURL->setStyleSheet(QStringLiteral("color: aqua; text-decoration: underline;"));
  slbURL->setCursor(Qt::PointingHandCursor);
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
  page->addStretch(1);
}

}  // namespace orva
