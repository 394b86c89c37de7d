#pragma once
// A report page as named items at page pixels: labels, word-wrapped memos, pictures, filled or
// outlined boxes and line sets. The forms fill the items; Render paints them in order onto a
// white page picture. Every text is fitted to its box in the font it is drawn in, and the page
// tells where each text was drawn, so that tests can read the texts by name and check that none
// leaves its box or runs into another.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "view/shared/painted_text.h"

namespace orva {

struct ReportItem {
  enum class Kind { Label, Memo, Picture, Box, Lines };

  Kind kind = Kind::Label;
  QString name;
  // Page pixels: the box a label's or memo's text must stay in, or where a picture, shape or line
  // set stands.
  QRect rect;
  QString text;       // Label; a line break starts a new line
  QStringList lines;  // Memo
  int fontPixels = 13;
  bool bold = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  // A text too large for its box is drawn in smaller type, down to minimumFontPixels (0: three
  // fifths of fontPixels, at least 8); then, with wrap, broken into lines at blanks where the box
  // holds them; then, with elide, cut short with an ellipsis. A text that fits in none of these
  // ways is drawn at the smallest size past its box, and DrawnTexts shows it. Memos wrap and
  // elide.
  bool wrap = false;
  bool elide = false;
  int minimumFontPixels = 0;
  QColor textColour = Qt::black;
  QImage picture;  // Picture: stretched into rect
  PaintedTexts paintedTexts;  // Picture: the texts drawn on it, in its own pixels
  QColor fill;     // Box and Label background: none when invalid
  QColor outline;  // Box and Lines: no pen when invalid
  int penWidth = 1;
  std::vector<QLine> segments;  // Lines
  bool visible = true;

  QFont font() const;
  // Where the item's text is drawn; its rect for the other kinds.
  QRect paintedRect() const;
};

// How a label's or memo's text is drawn: in which font, in which lines, and where.
struct TextLayout {
  QFont font;
  QStringList lines;  // as drawn, ellipses included
  std::vector<QRect> lineBoxes;  // each line's advance width by the font's height, page pixels
  QRect extent;       // the lines' advance widths by the font's height, page pixels; empty without text
  bool elided = false;
};
TextLayout LayOutText(const ReportItem& item);

// One text the page draws.
struct DrawnText {
  QString name;
  QString text;  // as the item holds it
  QRect box;
  QRect extent;
  bool elided = false;
};

// The face every report text uses at a pixel height.
QFont ReportFont(int pixels, bool bold = false);

// Text broken into lines at word boundaries so that each fits `width` pixels in the font; a word
// wider than a line is broken between characters. Line breaks of the text are kept.
QStringList WrapWords(const QString& text, const QFont& font, int width);

class ReportPage {
 public:
  explicit ReportPage(QSize size) : size_(size) {}

  QSize size() const { return size_; }
  // Appends an item, painted after those before it; references stay valid for the page's life.
  ReportItem& Add(ReportItem item);
  ReportItem& AddLabel(const QString& name, QRect rect, const QString& text, int fontPixels,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
  ReportItem& AddPicture(const QString& name, QRect rect, const QImage& picture);
  ReportItem& AddBox(const QString& name, QRect rect, const QColor& fill, const QColor& outline);

  // The label of that name, added when there is none, shown.
  ReportItem& ShownLabel(const QString& name, int fontPixels);
  // Hides the items named prefix + from, prefix + (from + 1) ... up to the first missing one.
  void HideNumbered(const QString& prefix, int from);

  ReportItem* Find(const QString& name);
  const ReportItem* Find(const QString& name) const;
  ReportItem& At(const QString& name);
  // A label's text or a memo's lines joined by line breaks; empty for an unknown name.
  QString Text(const QString& name) const;
  const std::deque<ReportItem>& items() const { return items_; }
  // Every visible label and memo with text, in painting order, and the texts drawn on each
  // visible picture (named after the picture, "_text" and their index; their box is the
  // picture's place).
  std::vector<DrawnText> DrawnTexts() const;

  QImage Render() const;

 private:
  QSize size_;
  std::deque<ReportItem> items_;
};

}  // namespace orva
