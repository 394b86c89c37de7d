#pragma once
// Texts a painter draws, told back with where each went, so that a page that shows the picture
// can check them against its own texts.
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace orva {

struct PaintedText {
  QString text;
  // The text's advance width by the font's height, in the painter's device pixels.
  QRect extent;
};
using PaintedTexts = std::vector<PaintedText>;

// QPainter::drawText into a box with alignment flags, appending where the text went to `texts`
// when given.
void DrawTextTold(QPainter& painter, const QRect& box, int flags, const QString& text, PaintedTexts* texts);
// The same from a base-line point.
void DrawTextTold(QPainter& painter, QPointF baseline, const QString& text, PaintedTexts* texts);

}  // namespace orva
