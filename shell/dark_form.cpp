#include "shell/dark_form.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/window_size.h"

namespace orva {

TfmDark::TfmDark(QWidget* owner, MessageLookup message)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), message_(std::move(message)) {
  nameComponent(this, QStringLiteral("fmDark"), "TfmDark");
  setWindowTitle(QStringLiteral("Warning"));
  setModal(false);
  slbCaption = components_.add(new QLabel(QStringLiteral("Dark Calibration In Process ..."), this),
                               QStringLiteral("slbCaption"), "TsLabel");
  slbCaption->setAlignment(Qt::AlignCenter);
  slbCaption->setFixedWidth(320);
  slbCaption->setWordWrap(true);
  sbtnCommit = components_.add(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("sbtnCommit"),
                               "TsSpeedButton");
  sbtnCommit->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(slbCaption, 1, Qt::AlignCenter);
  layout->addWidget(sbtnCommit, 0, Qt::AlignCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(sbtnCommit, &QPushButton::clicked, this, &TfmDark::sbtnCommitClick);
}

void TfmDark::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
  centreOnScreen();
}

// The result text and the Close button make the window taller while it shows.
void TfmDark::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isVisible()) centreOnScreen();
}

// The client area is placed, not the frame: a move by the frame's corner before the window manager
// has framed the window would put the client there and the title bar above it. Until then the main
// window's frame stands in for its own. The position is set again on every show and size change,
// since the one Qt holds may be stale after the quick show, hide and show before the calibration.
void TfmDark::centreOnScreen() {
  const QScreen* shownOn = screen();
  if (!shownOn) return;
  // None before the window manager has framed the window.
  QMargins frame = frameMargins(frameGeometry(), geometry());
  if (frame.isNull() && parentWidget()) {
    const QWidget* mainWindow = parentWidget()->window();
    frame = frameMargins(mainWindow->frameGeometry(), mainWindow->geometry());
  }
  const QPoint frameCorner = centredTopLeft(size().grownBy(frame), shownOn->availableGeometry());
  setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), size()));
}

void TfmDark::FormShow() {
  setWindowTitle(message_(QStringLiteral("M_DARK_FORM_CAPTION")));
  slbCaption->setText(message_(QStringLiteral("M_DARK_DARK_IN_PROCESS")));
}

void TfmDark::SetDispMode(bool success) {
  sbtnCommit->show();
  slbCaption->setText(message_(success ? QStringLiteral("M_DARK_DARK_SUCCESS") : QStringLiteral("M_DARK_DARK_FAILED")));
}

void TfmDark::sbtnCommitClick() {
  hide();
  slbCaption->setText(message_(QStringLiteral("M_DARK_DARK_PROCESS")));
  sbtnCommit->hide();
  setResult(QDialog::Accepted);
}

}  // namespace orva
