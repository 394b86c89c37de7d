/*
 * Draws a text and, when the caller passes a list, records where it landed. The rectangle is
 * measured in the painter's own coordinates and then mapped through its transform. Empty texts are
 * not recorded.
 */
#include "view/shared/painted_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace orva {

void DrawTextTold(QPainter& painter, const QRect& box, int flags, const QString& text, PaintedTexts* texts) {
  painter.drawText(box, flags, text);
  if (texts == nullptr || text.isEmpty()) return;
  const QRect drawn = painter.boundingRect(box, flags, text);
  texts->push_back({text, painter.transform().mapRect(drawn)});
}

void DrawTextTold(QPainter& painter, QPointF baseline, const QString& text, PaintedTexts* texts) {
  painter.drawText(baseline, text);
  if (texts == nullptr || text.isEmpty()) return;
  const QFontMetrics metrics(painter.font());
  // The baseline lies one ascent below the rectangle's top, so a baseline at y 50 with ascent 12
  // starts it at 38.
  const QRect drawn(static_cast<int>(baseline.x()), static_cast<int>(baseline.y()) - metrics.ascent(),
                    metrics.horizontalAdvance(text), metrics.height());
  texts->push_back({text, painter.transform().mapRect(drawn)});
}

}  // namespace orva
