#include "shell/dark_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include "app/ui/window_placement.h"

namespace orva {
namespace {

constexpr qint64 kShowWaitMs = 500;

}  // namespace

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
  // In the middle of the screen wherever the main window is, also when its result makes it taller.
  new CentredPlacement(this, CentreOn::Screen);
}

void TfmDark::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfmDark::FormShow() {
  setWindowTitle(message_(QStringLiteral("M_DARK_FORM_CAPTION")));
  slbCaption->setText(message_(QStringLiteral("M_DARK_DARK_IN_PROCESS")));
}

void TfmDark::ShowPainted() {
  show();
  // The window system shows a window in its own time, and nothing is painted into a window it
  // has not shown yet: the events are taken until it has (half a second at most).
  QElapsedTimer waited;
  waited.start();
  while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kShowWaitMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(5);
  }
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
