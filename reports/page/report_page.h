#pragma once
// A report page as named items at page pixels: labels, word-wrapped memos, pictures, filled or
// outlined boxes and line sets. The forms fill the items; Render paints them in order onto a
// white page picture. Tests read the items' texts by name.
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

namespace orva {

struct ReportItem {
  enum class Kind { Label, Memo, Picture, Box, Lines };

  Kind kind = Kind::Label;
  QString name;
  // Page pixels. A label of width 0 sizes itself to its text from its top-left corner.
  QRect rect;
  QString text;       // Label
  QStringList lines;  // Memo
  int fontPixels = 13;
  bool bold = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  QColor textColour = Qt::black;
  QImage picture;  // Picture: stretched into rect
  QColor fill;     // Box and Label background: none when invalid
  QColor outline;  // Box and Lines: no pen when invalid
  int penWidth = 1;
  std::vector<QLine> segments;  // Lines
  bool visible = true;

  QFont font() const;
  // The rectangle the item paints: a self-sizing label's is its text's.
  QRect paintedRect() const;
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

  ReportItem* Find(const QString& name);
  const ReportItem* Find(const QString& name) const;
  ReportItem& At(const QString& name);
  // A label's text or a memo's lines joined by line breaks; empty for an unknown name.
  QString Text(const QString& name) const;
  const std::deque<ReportItem>& items() const { return items_; }

  QImage Render() const;

 private:
  QSize size_;
  std::deque<ReportItem> items_;
};

}  // namespace orva
