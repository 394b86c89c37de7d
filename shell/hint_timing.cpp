#include "shell/hint_timing.h"

#include <QApplication>
#include <QHelpEvent>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

namespace orva {

int HintDelayStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return kHintDelayMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool HintShowTime::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->toolTip().isEmpty()) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintShowTimeMs);
  return true;
}

HintDelayStyle::HintDelayStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

bool applyHintTiming() {
  if (qApp->findChild<HintShowTime*>(QString(), Qt::FindDirectChildrenOnly)) return false;
  QApplication::setStyle(new HintDelayStyle);
  qApp->installEventFilter(new HintShowTime(qApp));
  return true;
}

}  // namespace orva
