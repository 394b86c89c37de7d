/*
 * Shows a bare percent gauge that fills a small fixed-size window with a title but no close
 * button. Callers reach the shared window through ProgramProgressWindow and push percentages into
 * it.
 */
#include "view/shared/progress_window.h"

#include <QApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/component_list.h"

namespace orva {

TForm2::TForm2(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  nameComponent(this, QStringLiteral("Form2"), "TForm2");
  setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  sGauge1 = new QProgressBar(this);
  nameComponent(sGauge1, QStringLiteral("sGauge1"), "TsGauge");
  sGauge1->setRange(0, 100);
  sGauge1->setValue(0);
  sGauge1->setFormat(QStringLiteral("%p%"));
  sGauge1->setAlignment(Qt::AlignCenter);
  layout->addWidget(sGauge1);
  // Centres the window on the area free of task bars; without a screen it stays where it is.
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TForm2::SetProgress(int percent) {
  sGauge1->setValue(std::clamp(percent, 0, 100));
  // repaint draws at once instead of queueing, so the gauge moves even while a run keeps the event
  // loop waiting.
  if (isVisible()) sGauge1->repaint();
}

int TForm2::progress() const { return sGauge1->value(); }

TForm2* ProgramProgressWindow() {
  // The first window of this type wins, hidden or not.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<TForm2*>(widget)) return window;
  return nullptr;
}

}  // namespace orva
