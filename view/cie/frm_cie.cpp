/*
 * Builds a page with two chromaticity diagrams, one shown at a time, and passes the user's input
 * on to their painters. The constructor makes the widgets, but the painters exist only after Init,
 * so the code that may run earlier tests them for null. The page owns the painters and lends raw
 * pointers to the image widgets. A panel's resize arrives through eventFilter, which refits the
 * image before its painter redraws. Zoom clicks go to the painter whose panel isn't hidden, mouse
 * actions to the painter of the image they fall on.
 */
#include "view/cie/frm_cie.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "view/cie/cie_diagram_image.h"

namespace orva {

TfrmCIE::TfrmCIE(QWidget* parent, QString programFolder)
    : QWidget(parent),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(programFolder)) {
  nameComponent(this, QStringLiteral("frmCIE"), "TfrmCIE");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  auto* bar = new QHBoxLayout;
  srbCIE1931_ = components_.add(new QRadioButton(QStringLiteral("CIE1931"), this), QStringLiteral("srbCIE1931"),
                                "TsRadioButton");
  srbCIE1976_ = components_.add(new QRadioButton(QStringLiteral("CIE1976"), this), QStringLiteral("srbCIE1976"),
                                "TsRadioButton");
  // setChecked emits no clicked signal, so srbCIE1931Click doesn't run here; hiding tpCIE1976_
  // further down brings the panels in line with this button.
  srbCIE1931_->setChecked(true);
  bar->addWidget(srbCIE1931_);
  bar->addWidget(srbCIE1976_);
  bar->addStretch();
  struct Zoom {
    const char* name;
    const char* caption;
    void (TfrmCIE::*click)();
  };
  for (const Zoom zoom : {Zoom{"sbtnZoomIn", "+", &TfrmCIE::sbtnZoomInClick},
                          Zoom{"sbtnZoomOut", "-", &TfrmCIE::sbtnZoomOutClick},
                          Zoom{"sbtnZoomFit", "Fit", &TfrmCIE::sbtnZoomFitClick}}) {
    auto* button = components_.add(new QToolButton(this), QLatin1String(zoom.name), "TsSpeedButton");
    button->setText(QLatin1String(zoom.caption));
    connect(button, &QToolButton::clicked, this, zoom.click);
    bar->addWidget(button);
  }
  column->addLayout(bar);
  connect(srbCIE1931_, &QRadioButton::clicked, this, &TfrmCIE::srbCIE1931Click);
  connect(srbCIE1976_, &QRadioButton::clicked, this, &TfrmCIE::srbCIE1976Click);

  tpCIE1931_ = components_.add(new QWidget(this), QStringLiteral("tpCIE1931"), "TsPanel");
  tpCIE1976_ = components_.add(new QWidget(this), QStringLiteral("tpCIE1976"), "TsPanel");
  tpCIE1931_->setMinimumSize(kMinimumPanelSide, kMinimumPanelSide);
  imgCIE1931_ = components_.add(new CieDiagramImage(tpCIE1931_), QStringLiteral("imgCIE1931"), "TImage");
  imgCIE1976_ = components_.add(new CieDiagramImage(tpCIE1976_), QStringLiteral("imgCIE1976"), "TImage");
  for (QWidget* panel : {tpCIE1931_, tpCIE1976_}) {
    panel->installEventFilter(this);
    column->addWidget(panel, 1);
  }
  tpCIE1976_->hide();
  wireMouse(imgCIE1931_, cie1931_);
  wireMouse(imgCIE1976_, cie1976_);
}

// The image widgets are deleted by the QWidget base, after the members cie1931_ and cie1976_ have
// died. Clearing the pointers first keeps the images from holding painters that are gone.
TfrmCIE::~TfrmCIE() {
  imgCIE1931_->setPainter(nullptr);
  imgCIE1976_->setPainter(nullptr);
}

void TfrmCIE::wireMouse(CieDiagramImage* image, std::unique_ptr<TSpExpCIE>& painter) {
  // The unique_ptr itself is captured by reference, not the painter: at wiring time it is still
  // empty, and the painter that Init puts in later is found at the next mouse event. The reference
  // must therefore be to a member, not to a local.
  image->onMouseDown = [&painter](int x, int y) {
    if (painter) painter->BeginDrag(x, y);
  };
  image->onMouseMove = [&painter](int x, int y) {
    if (painter) painter->DragTo(x, y);
  };
  image->onMouseUp = [&painter](int, int) {
    if (painter) painter->EndDrag();
  };
}

void TfrmCIE::FitImageToPanel(int width, int height, CieDiagramImage* image) {
  // Halving and doubling in integers makes the side even. A 400 x 300 panel gives (300 - 19) / 2 *
  // 2 = 280, placed at (60, 10); a panel under 19 pixels gives 0, not a negative side.
  const int side = std::max(0, (std::min(width, height) - 19) / 2 * 2);
  image->setGeometry((width - side) / 2, (height - side) / 2, side, side);
  if (image->painter()) image->painter()->SetTargetSize(QSize(side, side));
}

void TfrmCIE::Init() {
  // The images are fitted first because the painters below take their target size from them. A
  // second call makes new painters, without the old ones' points and zoom.
  FitImageToPanel(tpCIE1931_->width(), tpCIE1931_->height(), imgCIE1931_);
  FitImageToPanel(tpCIE1976_->width(), tpCIE1976_->height(), imgCIE1976_);
  cie1931_ = std::make_unique<TSpExpCIE>(imgCIE1931_->size(), CieMode::Cie1931, programFolder_);
  cie1976_ = std::make_unique<TSpExpCIE>(imgCIE1976_->size(), CieMode::Cie1976, programFolder_);
  imgCIE1931_->setPainter(cie1931_.get());
  imgCIE1976_->setPainter(cie1976_.get());
}

void TfrmCIE::fitAndRedraw(QWidget* panel, CieDiagramImage* image, TSpExpCIE* painter) {
  FitImageToPanel(panel->width(), panel->height(), image);
  if (painter) painter->Redraw();
}

void TfrmCIE::ResizeDiagrams() {
  fitAndRedraw(tpCIE1931_, imgCIE1931_, cie1931_.get());
  fitAndRedraw(tpCIE1976_, imgCIE1976_, cie1976_.get());
}

void TfrmCIE::AddRecord(const TSPTankQItem& entry) {
  if (cie1931_) cie1931_->AddRecordPoint(entry);
  if (cie1976_) cie1976_->AddRecordPoint(entry);
}

bool TfrmCIE::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == tpCIE1931_) fitAndRedraw(tpCIE1931_, imgCIE1931_, cie1931_.get());
    if (watched == tpCIE1976_) fitAndRedraw(tpCIE1976_, imgCIE1976_, cie1976_.get());
  }
  return QWidget::eventFilter(watched, event);
}

template <class Action>
void TfrmCIE::onVisiblePainters(Action action) {
  // isHidden asks about the panel's own state, where isVisible would also be false while a parent
  // is hidden. The diagram not shown keeps its own zoom step.
  if (cie1931_ && !tpCIE1931_->isHidden()) action(*cie1931_);
  if (cie1976_ && !tpCIE1976_->isHidden()) action(*cie1976_);
}

void TfrmCIE::sbtnZoomInClick() {
  onVisiblePainters([](TSpExpCIE& painter) { painter.ZoomIn(); });
}

void TfrmCIE::sbtnZoomOutClick() {
  onVisiblePainters([](TSpExpCIE& painter) { painter.ZoomOut(); });
}

void TfrmCIE::sbtnZoomFitClick() {
  onVisiblePainters([](TSpExpCIE& painter) { painter.ZoomFit(); });
}

void TfrmCIE::srbCIE1931Click() {
  // Hiding comes first so that the two panels don't share the column for a moment, which would
  // squeeze both.
  tpCIE1976_->hide();
  tpCIE1931_->show();
}

void TfrmCIE::srbCIE1976Click() {
  tpCIE1931_->hide();
  tpCIE1976_->show();
}

}  // namespace orva
