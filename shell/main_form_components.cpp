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
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/brand.h"
#include "app/ui/svg_icon.h"
#include "shell/fitted_picture.h"
#include "shell/skin.h"
#include "shell/main_form.h"
#include "shell/side_page_control.h"

namespace orva {
namespace {

// A tab of the page control, named `name`, that shows `caption`.
QWidget* tabSheet(ComponentList& components, QTabWidget* pageControl, const QString& name,
                  const QString& caption) {
  auto* sheet = components.add(new QWidget, name, "TsTabSheet");
  // The sheet is created without a parent and addTab hands it to the page control. The order of
  // these calls is the order of the tabs.
  pageControl->addTab(sheet, caption);
  return sheet;
}

// Fills `tab` with one frame, edge to edge. It installs the layout of `tab`, and a widget can have
// only one, so call it once for each widget and add further content to the returned panel.
QFrame* hostPanel(ComponentList& components, QWidget* tab, const QString& name, const char* vclClass) {
  auto* panel = components.add(new QFrame(tab), name, vclClass);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  return panel;
}

// The about page's own picture, for when no about picture is installed: the program's mark and
// name.
QPixmap builtInAboutPicture(qreal pixelRatio) {
  const QSize size(420, 96);
  // The pixmap is allocated in device pixels but painted in logical ones: at a ratio of 2 it holds
  // 840 x 192 pixels, while the coordinates below still run to 420 x 96.
  QPixmap picture(size * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  // A new pixmap has undefined content, so it is cleared before painting; transparent lets the
  // page's dark background through.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 80 unit mark is centred in the height of 96, which leaves 8 above and below. The title
  // starts at 100, 20 to the right of the mark.
  svgIcon(iconPath(QStringLiteral("orva-one"))).paint(&painter, QRect(0, 8, 80, 80));
  QFont title = painter.font();
  title.setPixelSize(44);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(0xe8f1fa));
  painter.drawText(QRect(100, 0, size.width() - 100, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(kProductTitle));
  return picture;
}

QIcon buttonIcon(const char* drawing) { return svgIcon(iconPath(QLatin1String(drawing)), QColor(skin::kText)); }

}  // namespace

// Builds the window in an order the steps depend on: the page control first, because each page
// adds its tab to it, then the pages, then the icons, which need the tabs to be there.
void TForm1::buildComponents() {
  setWindowTitle(QString::fromLatin1(kProductTitle));
  setWindowIcon(svgIcon(iconPath(QStringLiteral("orva-one"))));
  pcMain = components_.add(new SidePageControl(kTabHeight, kTabWidth, this), QStringLiteral("pcMain"),
                           "TsPageControl");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pcMain);

  // DEVICE becomes the first tab and ABOUT the last, with the pages of buildPageTabs between them.
  buildDevicePage();
  buildPageTabs();
  buildAboutPage();

  // setDeviceTabActiveIcon indexes this list on every connect and disconnect, so it must be filled
  // before either can run.
  tabImages_ = makeTabImageList();
  // Two fifths of the tab height. The multiplication comes first because these are integers: a
  // height of 60 gives 24, while 2 / 5 on its own would be 0.
  pcMain->setIconSize(QSize(kTabHeight * 2 / 5, kTabHeight * 2 / 5));
  ResetTabIcons();

  // The tab scroller, shown when the window is too short for the column of tabs.
  sPanel1 = components_.add(new QFrame(this), QStringLiteral("sPanel1"), "TsPanel");
  // The panel is a child of the window but not part of its layout, so it takes no height from the
  // page control. Being created later, it also lies above it.
  sPanel1->setFixedHeight(kScrollerHeight);
  QPalette scrollerColours = sPanel1->palette();
  scrollerColours.setColor(QPalette::Window, QColor(skin::kSidebarHover));
  scrollerColours.setColor(QPalette::Button, QColor(skin::kSidebarHover));
  scrollerColours.setColor(QPalette::ButtonText, QColor(skin::kSidebarSelectedText));
  scrollerColours.setColor(QPalette::WindowText, QColor(skin::kSidebarSelectedText));
  sPanel1->setPalette(scrollerColours);
  // A plain child widget shows its parent's background unless this is set, and the Window colour
  // chosen above would not appear.
  sPanel1->setAutoFillBackground(true);
  ssb_pre = components_.add(new QToolButton(sPanel1), QStringLiteral("ssb_pre"), "TsSpeedButton");
  ssb_next = components_.add(new QToolButton(sPanel1), QStringLiteral("ssb_next"), "TsSpeedButton");
  for (QToolButton* arrow : {ssb_pre, ssb_next}) {
    arrow->setAutoRaise(true);
    // Tool buttons keep to their size hint by default; expanding both ways lets the two arrows
    // share the whole panel.
    arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  ssb_pre->setArrowType(Qt::UpArrow);
  ssb_next->setArrowType(Qt::DownArrow);
  auto* scroller = new QHBoxLayout(sPanel1);
  scroller->setContentsMargins(0, 0, 0, 0);
  scroller->addWidget(ssb_pre);
  scroller->addWidget(ssb_next);
  sPanel1->hide();

  // tvDeviceListMouseDown opens this menu itself, after checking the meter, so it is not set as
  // the tree's own context menu.
  PopupMenu1 = components_.add(new QMenu(this), QStringLiteral("PopupMenu1"), "TPopupMenu");
  S1 = components_.add(PopupMenu1->addAction(QStringLiteral("Set Gain - SPD")), QStringLiteral("S1"),
                       "TMenuItem");

  TimerDevRefresh = new QTimer(this);
  nameComponent(TimerDevRefresh, QStringLiteral("TimerDevRefresh"), "TTimer");
  // In milliseconds, so 20 ticks a second once the timer runs. It is only configured here, not
  // started.
  TimerDevRefresh->setInterval(50);
}

void TForm1::buildDevicePage() {
  tsDEVICE = tabSheet(components_, pcMain, QStringLiteral("tsDEVICE"), QStringLiteral("DEVICE"));
  tpDevice = hostPanel(components_, tsDEVICE, QStringLiteral("tpDevice"), "TsPanel");

  ImgProduct = components_.add(new FittedPicture(tpDevice), QStringLiteral("ImgProduct"), "TImage");

  GroupBox1 = components_.add(new QGroupBox(QStringLiteral("Device List"), tpDevice),
                              QStringLiteral("GroupBox1"), "TGroupBox");
  // The list keeps this width at any window size; the picture beside it has the stretch and takes
  // the rest.
  GroupBox1->setFixedWidth(360);
  tvDeviceList = components_.add(new QTreeWidget(GroupBox1), QStringLiteral("tvDeviceList"), "TTreeView");
  tvDeviceList->setHeaderHidden(true);
  btnConnect = components_.add(new QPushButton(QStringLiteral("Connect"), GroupBox1),
                               QStringLiteral("btnConnect"), "TButton");
  btnDisconnect = components_.add(new QPushButton(QStringLiteral("Disconnect"), GroupBox1),
                                  QStringLiteral("btnDisconnect"), "TButton");
  btnDark = components_.add(new QPushButton(QStringLiteral("Dark Calibration"), GroupBox1),
                            QStringLiteral("btnDark"), "TButton");
  // There is nothing to calibrate before a connect: btnConnectClick enables the button and
  // btnDisconnectClick disables it again.
  btnDark->setEnabled(false);
  MultiCheck = components_.add(new QCheckBox(QStringLiteral("select all device"), GroupBox1),
                               QStringLiteral("MultiCheck"), "TCheckBox");
  MultiCheck->setToolTip(QStringLiteral("Multi-Device Mode"));
  CheckBox1 = components_.add(new QCheckBox(QStringLiteral("Auto Dark Calibration"), GroupBox1),
                              QStringLiteral("CheckBox1"), "TCheckBox");
  // Hidden and left out of the grid below. Anyone who shows it must also give it a cell, or it
  // will lie over the tree in the corner of the group.
  CheckBox1->setEnabled(false);
  CheckBox1->hide();
  btnSetting = components_.add(new QPushButton(QStringLiteral("Setting"), GroupBox1),
                               QStringLiteral("btnSetting"), "TButton");
  const std::pair<QPushButton*, const char*> buttonIcons[] = {
      {btnConnect, "button-connect"},
      {btnDisconnect, "button-disconnect"},
      {btnDark, "button-dark"},
      {btnSetting, "button-setting"},
  };
  for (const auto& [button, drawing] : buttonIcons) {
    button->setIcon(buttonIcon(drawing));
    button->setIconSize(QSize(20, 20));
    button->setMinimumHeight(34);
  }

  bridgeNotice = new QLabel(setup_.bridgeNotice, GroupBox1);
  bridgeNotice->setObjectName(QStringLiteral("bridgeNotice"));
  // A label guesses the format by default, and a notice that contains markup would be rendered
  // instead of shown as written.
  bridgeNotice->setTextFormat(Qt::PlainText);
  bridgeNotice->setWordWrap(true);
  // A hidden widget takes no room in the grid, so without a notice the buttons move up under the
  // tree.
  bridgeNotice->setVisible(!setup_.bridgeNotice.isEmpty());

  auto* list = new QGridLayout(GroupBox1);
  list->addWidget(tvDeviceList, 0, 0, 1, 2);
  list->addWidget(bridgeNotice, 1, 0, 1, 2);
  list->addWidget(btnConnect, 2, 0);
  list->addWidget(btnDisconnect, 2, 1);
  list->addWidget(btnDark, 3, 0);
  list->addWidget(btnSetting, 3, 1);
  list->addWidget(MultiCheck, 4, 0, 1, 2);
  // The tree's row takes all spare height; the notice, the buttons and the check box keep theirs.
  list->setRowStretch(0, 1);

  // The matrix group stays hidden.
  GroupBox2 = components_.add(new QGroupBox(tpDevice), QStringLiteral("GroupBox2"), "TGroupBox");
  sComboBox1 = components_.add(new QComboBox(GroupBox2), QStringLiteral("sComboBox1"), "TsComboBox");
  // Each item's text equals its index, 0 to 19, and setMatrixClick passes the index to the meter.
  // Inserting or sorting items would break that match.
  for (int i = 0; i < 20; ++i) sComboBox1->addItem(QString::number(i));
  sComboBox1->setCurrentIndex(0);
  setMatrix = components_.add(new QPushButton(QStringLiteral("set Matrix"), GroupBox2),
                              QStringLiteral("setMatrix"), "TButton");
  auto* matrix = new QHBoxLayout(GroupBox2);
  matrix->addWidget(sComboBox1);
  matrix->addWidget(setMatrix);
  // S1Click can show the group on a typed text. It is in no layout of the page, so showing it does
  // not move the picture or the list.
  GroupBox2->hide();

  auto* page = new QHBoxLayout(tpDevice);
  page->addWidget(ImgProduct, 1);
  page->addWidget(GroupBox1);
}

// Adds the tabs between DEVICE and ABOUT, each with an empty panel to hold its page's content.
void TForm1::buildPageTabs() {
  fsVIEW = tabSheet(components_, pcMain, QStringLiteral("fsVIEW"), QStringLiteral("VIEW"));
  Panel1 = hostPanel(components_, fsVIEW, QStringLiteral("Panel1"), "TPanel");

  fsLOG = tabSheet(components_, pcMain, QStringLiteral("fsLOG"), QStringLiteral("LOG"));
  Panel_log = hostPanel(components_, fsLOG, QStringLiteral("Panel_log"), "TPanel");

  fsBIN = tabSheet(components_, pcMain, QStringLiteral("fsBIN"), QStringLiteral("BIN"));
  tpBin = hostPanel(components_, fsBIN, QStringLiteral("tpBin"), "TsPanel");
  // BIN has two nested panels. This works because tpBin has no layout of its own until this call
  // gives it one.
  sPanel5 = hostPanel(components_, tpBin, QStringLiteral("sPanel5"), "TsPanel");

  fsCHECKER = tabSheet(components_, pcMain, QStringLiteral("fsCHECKER"), QStringLiteral("CHECKER"));
  Panel_chk = hostPanel(components_, fsCHECKER, QStringLiteral("Panel_chk"), "TPanel");

  fsTRANSMIT = tabSheet(components_, pcMain, QStringLiteral("fsTRANSMIT"), QStringLiteral("TRANSMIT"));
  Panel_transm = hostPanel(components_, fsTRANSMIT, QStringLiteral("Panel_transm"), "TPanel");
}

void TForm1::buildAboutPage() {
  tsABOUT = tabSheet(components_, pcMain, QStringLiteral("tsABOUT"), QStringLiteral("ABOUT"));
  tpAbout = hostPanel(components_, tsABOUT, QStringLiteral("tpAbout"), "TsPanel");
  // A dark page in the sidebar's slate: the memos turn their text white when clicked.
  tpAbout->setStyleSheet(QStringLiteral("#tpAbout { background: %1; } QLabel { color: #d8e2ec; }"
                                        " QPlainTextEdit { background: %2; color: #b8c6d4;"
                                        " border: 1px solid %3; border-radius: 4px; }")
                             .arg(QColor(skin::kSidebar).name(), QColor(skin::kSidebarHover).name(),
                                  QColor(skin::kSidebarSelected).name()));

  Image2 = components_.add(new QLabel(tpAbout), QStringLiteral("Image2"), "TImage");
  Image2->setAlignment(Qt::AlignCenter);
  // Painted once, for the pixel ratio the window has while it is being built.
  Image2->setPixmap(builtInAboutPicture(devicePixelRatioF()));
  slbProduct = components_.add(new QLabel(QStringLiteral("Installed Products:"), tpAbout),
                               QStringLiteral("slbProduct"), "TsLabel");
  sMemo1 = components_.add(new QPlainTextEdit(tpAbout), QStringLiteral("sMemo1"), "TsMemo");
  sMemo1->setReadOnly(true);
  // Longer version text scrolls inside the memo and does not push the lines below it down.
  sMemo1->setFixedHeight(44);
  slbSysinfo = components_.add(new QLabel(QStringLiteral("System Information:"), tpAbout),
                               QStringLiteral("slbSysinfo"), "TsLabel");
  sMemoSysInfo = components_.add(new QPlainTextEdit(tpAbout), QStringLiteral("sMemoSysInfo"), "TsMemo");
  sMemoSysInfo->setReadOnly(true);
  sMemoSysInfo->setFixedHeight(180);
  slbCopyright = components_.add(new QLabel(tpAbout), QStringLiteral("slbCopyright"), "TsLabel");
  slbURL = components_.add(new QLabel(tpAbout), QStringLiteral("slbURL"), "TsWebLabel");
  // A widget's own style sheet wins over its parent's, so the link keeps this colour despite the
  // panel's QLabel rule.
  slbURL->setStyleSheet(QStringLiteral("color: aqua; text-decoration: underline;"));
  slbURL->setCursor(Qt::PointingHandCursor);
  // A text edit gets its mouse events on the viewport, so a filter on the memo itself would miss
  // the clicks; eventFilter compares against the same viewports. The cast gives the list a single
  // element type.
  for (QWidget* clickable : {static_cast<QWidget*>(slbURL), sMemo1->viewport(), sMemoSysInfo->viewport()})
    clickable->installEventFilter(this);

  // The page's lines stand in a column in the middle of the panel, at any window size.
  auto* column = new QVBoxLayout;
  auto* page = new QHBoxLayout(tpAbout);
  page->setContentsMargins(40, 24, 40, 24);
  page->addStretch(1);
  // The shares are 1 : 4 : 1. A panel 1280 wide has 1200 left inside its margins, so the column
  // gets about 800, with about 200 free on each side.
  page->addLayout(column, 4);
  page->addStretch(1);
  // Together with the stretch at the end, this centres the column vertically.
  column->addStretch(1);
  column->addWidget(Image2);
  column->addSpacing(16);
  column->addWidget(slbProduct);
  column->addWidget(sMemo1);
  column->addSpacing(12);
  column->addWidget(slbSysinfo);
  column->addWidget(sMemoSysInfo);
  column->addSpacing(12);
  column->addWidget(slbCopyright);
  column->addWidget(slbURL);
  column->addStretch(1);
}

}  // namespace orva
