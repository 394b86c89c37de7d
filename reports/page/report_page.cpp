/*
 * Holds a page as a list of named items, lays out their texts, draws them and tells what was
 * drawn. LayOutText is the centre: it shrinks a text until it fits its box, or cuts it, and
 * paintedRect, DrawnTexts and Render all go through it, so that measured, told and painted texts
 * agree. Items are painted in the order they were added, later ones over earlier ones, and a
 * lookup finds the first item of a name.
 */
#include "reports/page/report_page.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <stdexcept>

namespace orva {

QFont ReportFont(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // Qt accepts no pixel size below 1.
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  return font;
}

QFont ReportItem::font() const { return ReportFont(fontPixels, bold); }

// A text is laid out anew at each call, so the result follows the present text and box; it can be
// smaller than rect, or larger when the text does not fit.
QRect ReportItem::paintedRect() const {
  if (kind != Kind::Label && kind != Kind::Memo) return rect;
  return LayOutText(*this).extent;
}

namespace {

// Whether the lines, drawn in the font, fit the box.
bool fitsBox(const QStringList& lines, const QFontMetrics& metrics, QSize box) {
  const qsizetype count = lines.size();
  // The last line needs no leading below it: three lines with a spacing of 20 and a leading of 2
  // take 58 pixels.
  if (count * metrics.lineSpacing() - metrics.leading() > box.height() && count > 0) return false;
  return std::all_of(lines.begin(), lines.end(),
                     [&](const QString& line) { return metrics.horizontalAdvance(line) <= box.width(); });
}

// Word-wrapped lines that never break inside a word: a word wider than the box does not fit.
bool wrapsInBox(const QString& text, const QFontMetrics& metrics, QSize box, QStringList& lines) {
  lines.clear();
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // Giving up here sends fitText on to a smaller type. The lines gathered so far are of no use
      // then, and the caller overwrites them.
      if (metrics.horizontalAdvance(word) > box.width()) return false;
      const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (metrics.horizontalAdvance(joined) <= box.width()) {
        line = joined;
      } else {
        lines << line;
        line = word;
      }
    }
    // Added even when empty, so a blank line between paragraphs survives; runs of spaces within
    // one collapse.
    lines << line;
  }
  return fitsBox(lines, metrics, box);
}

// Without a minimum of its own, type 20 may shrink to 12 and type 10 to 8. The outer min keeps
// type 6 at 6, where the floor of 8 would enlarge it.
int smallestSize(const ReportItem& item) {
  const int fallback = std::max(8, item.fontPixels * 3 / 5);
  return std::min(item.fontPixels, item.minimumFontPixels > 0 ? item.minimumFontPixels : fallback);
}

// The largest type in which the lines fit, as given or wrapped; false when none does.
bool fitText(const ReportItem& item, const QString& text, TextLayout& layout) {
  const bool wrap = item.wrap || item.kind == ReportItem::Kind::Memo;
  // Counting down makes the first fit the largest. At each size the text's own line breaks are
  // tried before wrapping.
  for (int pixels = item.fontPixels; pixels >= smallestSize(item); --pixels) {
    layout.font = ReportFont(pixels, item.bold);
    const QFontMetrics metrics(layout.font);
    layout.lines = text.split(QLatin1Char('\n'));
    if (fitsBox(layout.lines, metrics, item.rect.size())) return true;
    if (wrap && wrapsInBox(text, metrics, item.rect.size(), layout.lines)) return true;
  }
  return false;
}

// At the smallest type: as many lines as the box holds, the last one cut short when lines were
// left out, and every line cut to the box's width.
void elideText(const ReportItem& item, const QString& text, TextLayout& layout) {
  // Expects layout.font to be the smallest type already, as LayOutText sets it before the call.
  const QFontMetrics metrics(layout.font);
  layout.lines = (item.wrap || item.kind == ReportItem::Kind::Memo)
                     ? WrapWords(text, layout.font, std::max(1, item.rect.width()))
                     : text.split(QLatin1Char('\n'));
  // The leading is added because the last line needs none: a height of 58, a leading of 2 and a
  // spacing of 20 hold three lines. A box too low for one line still gets one.
  const qsizetype room = std::max<qsizetype>(
      1, (item.rect.height() + metrics.leading()) / std::max(1, metrics.lineSpacing()));
  if (layout.lines.size() > room) {
    layout.lines = layout.lines.mid(0, room);
    // Marks the omitted lines even when this one fits the width; if it does not, the cut below
    // puts its own ellipsis at the end.
    layout.lines.back() += QChar(0x2026);
    layout.elided = true;
  }
  for (QString& line : layout.lines) {
    const QString cut = metrics.elidedText(line, Qt::ElideRight, item.rect.width());
    if (cut != line) layout.elided = true;
    line = cut;
  }
}

}  // namespace

// Boxes and extent are in page pixels, one box per line. A label that neither fits nor may be
// elided keeps all its lines at the smallest type and runs out of its box.
TextLayout LayOutText(const ReportItem& item) {
  TextLayout layout;
  const QString text = item.kind == ReportItem::Kind::Memo ? item.lines.join(QLatin1Char('\n')) : item.text;
  if (!fitText(item, text, layout)) {
    layout.font = ReportFont(smallestSize(item), item.bold);
    if (item.elide || item.kind == ReportItem::Kind::Memo)
      elideText(item, text, layout);
    else
      layout.lines = text.split(QLatin1Char('\n'));
  }
  while (!layout.lines.isEmpty() && layout.lines.back().isEmpty()) layout.lines.removeLast();
  // Trailing blank lines are gone by now, as they would push centred or bottom-aligned text
  // upwards; a text of nothing else has no boxes.
  if (layout.lines.isEmpty()) return layout;

  const QFontMetrics metrics(layout.font);
  const int blockHeight = static_cast<int>(layout.lines.size()) * metrics.lineSpacing() - metrics.leading();
  int top = item.rect.top();
  if (item.alignment & Qt::AlignVCenter) top += (item.rect.height() - blockHeight) / 2;
  // QRect::bottom() is the last row inside, hence the + 1: a box from 10, 30 high, with a block of
  // 18 starts the text at 22.
  if (item.alignment & Qt::AlignBottom) top = item.rect.bottom() + 1 - blockHeight;
  for (int i = 0; i < layout.lines.size(); ++i) {
    const int width = metrics.horizontalAdvance(layout.lines[i]);
    int left = item.rect.left();
    if (item.alignment & Qt::AlignHCenter) left += (item.rect.width() - width) / 2;
    if (item.alignment & Qt::AlignRight) left = item.rect.right() + 1 - width;
    // A blank line between others gets a box 1 pixel wide, which keeps the boxes in step with the
    // lines.
    layout.lineBoxes.emplace_back(left, top + i * metrics.lineSpacing(), std::max(1, width), metrics.height());
    layout.extent |= layout.lineBoxes.back();
  }
  return layout;
}

// Unlike wrapsInBox this breaks a word wider than the line. At 10 pixels a letter and a width of
// 50, "abcdefgh" gives "abcde", and "fgh" begins the next line, where further words may follow.
QStringList WrapWords(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (metrics.horizontalAdvance(joined) <= width) {
        line = joined;
        continue;
      }
      if (!line.isEmpty()) lines << line;
      line.clear();
      while (metrics.horizontalAdvance(word) > width && word.size() > 1) {
        // Taking at least one character each turn ends the loop even when the width is less than a
        // single letter.
        qsizetype fits = 1;
        while (fits < word.size() && metrics.horizontalAdvance(word.left(fits + 1)) <= width) ++fits;
        lines << word.left(fits);
        word = word.mid(fits);
      }
      line = word;
    }
    lines << line;
  }
  return lines;
}

// Names are not checked for duplicates; a second item of the same name is painted but not found by
// name.
ReportItem& ReportPage::Add(ReportItem item) {
  items_.push_back(std::move(item));
  return items_.back();
}

ReportItem& ReportPage::AddLabel(const QString& name, QRect rect, const QString& text, int fontPixels,
                                 Qt::Alignment alignment) {
  ReportItem item;
  item.name = name;
  item.rect = rect;
  item.text = text;
  item.fontPixels = fontPixels;
  item.alignment = alignment;
  return Add(std::move(item));
}

ReportItem& ReportPage::AddPicture(const QString& name, QRect rect, const QImage& picture) {
  ReportItem item;
  item.kind = ReportItem::Kind::Picture;
  item.name = name;
  item.rect = rect;
  item.picture = picture;
  return Add(std::move(item));
}

ReportItem& ReportPage::AddBox(const QString& name, QRect rect, const QColor& fill, const QColor& outline) {
  ReportItem item;
  item.kind = ReportItem::Kind::Box;
  item.name = name;
  item.rect = rect;
  item.fill = fill;
  item.outline = outline;
  return Add(std::move(item));
}

// Reuses the label of an earlier drawing, so repeated drawing does not pile up items. Its old text
// and box remain until the caller sets them; a new label starts with neither.
ReportItem& ReportPage::ShownLabel(const QString& name, int fontPixels) {
  ReportItem* label = Find(name);
  if (label == nullptr) label = &AddLabel(name, QRect(), QString(), fontPixels);
  label->visible = true;
  label->fontPixels = fontPixels;
  return *label;
}

// Stops at the first missing number, so the names must be consecutive: with items 0 to 5, from 3
// hides 3, 4 and 5.
void ReportPage::HideNumbered(const QString& prefix, int from) {
  for (ReportItem* item = Find(prefix + QString::number(from)); item != nullptr;
       item = Find(prefix + QString::number(++from)))
    item->visible = false;
}

ReportItem* ReportPage::Find(const QString& name) {
  for (ReportItem& item : items_)
    if (item.name == name) return &item;
  return nullptr;
}

const ReportItem* ReportPage::Find(const QString& name) const {
  for (const ReportItem& item : items_)
    if (item.name == name) return &item;
  return nullptr;
}

ReportItem& ReportPage::At(const QString& name) {
  ReportItem* item = Find(name);
  // Every name a form asks for is one it added itself.
  if (item == nullptr) throw std::logic_error("no report item " + name.toStdString());
  return *item;
}

// An unknown name gives an empty text here, where At would throw.
QString ReportPage::Text(const QString& name) const {
  const ReportItem* item = Find(name);
  if (item == nullptr) return {};
  return item->kind == ReportItem::Kind::Memo ? item->lines.join(QLatin1Char('\n')) : item->text;
}

std::vector<DrawnText> ReportPage::DrawnTexts() const {
  std::vector<DrawnText> texts;
  for (const ReportItem& item : items_) {
    if (!item.visible) continue;
    if (item.kind == ReportItem::Kind::Picture) {
      // Skipping a null picture also keeps the scale below from dividing by zero.
      if (item.picture.isNull()) continue;
      // The picture is stretched into its place.
      const QTransform stretch = QTransform::fromTranslate(item.rect.left(), item.rect.top())
                                     .scale(double(item.rect.width()) / item.picture.width(),
                                            double(item.rect.height()) / item.picture.height());
      // Texts inside a picture have extents in picture pixels, which the transform scales first
      // and then moves: in a picture 400 wide shown 200 wide from 100, x = 40 lands at 120. They
      // are told as the picture's name plus "_text0", "_text1" and so on.
      int k = 0;
      for (const PaintedText& painted : item.paintedTexts)
        texts.push_back({item.name + QStringLiteral("_text") + QString::number(k++), painted.text, item.rect,
                         stretch.mapRect(painted.extent), false});
      continue;
    }
    if (item.kind != ReportItem::Kind::Label && item.kind != ReportItem::Kind::Memo) continue;
    const TextLayout layout = LayOutText(item);
    if (layout.lines.isEmpty()) continue;
    // The text is told in full even when its drawing was cut; the elided flag tells the two apart.
    texts.push_back({item.name, Text(item.name), item.rect, layout.extent, layout.elided});
  }
  return texts;
}

namespace {

void paintText(QPainter& painter, const ReportItem& item) {
  const TextLayout layout = LayOutText(item);
  if (layout.lines.isEmpty()) return;
  // drawText places the baseline, while the boxes start at the top of the line: a box at 100 with
  // an ascent of 12 draws at 112.
  const int ascent = QFontMetrics(layout.font).ascent();
  painter.setFont(layout.font);
  painter.setPen(item.textColour);
  for (int i = 0; i < layout.lines.size(); ++i)
    painter.drawText(layout.lineBoxes[static_cast<std::size_t>(i)].topLeft() + QPoint(0, ascent), layout.lines[i]);
}

}  // namespace

QImage ReportPage::Render() const {
  QImage page(size_, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the background is filled before anything is drawn.
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const ReportItem& item : items_) {
    if (!item.visible) continue;
    switch (item.kind) {
      case ReportItem::Kind::Label:
        // The background goes first, or it would cover the text.
        if (item.fill.isValid()) painter.fillRect(item.rect, item.fill);
        paintText(painter, item);
        break;
      case ReportItem::Kind::Memo:
        paintText(painter, item);
        break;
      case ReportItem::Kind::Picture:
        if (!item.picture.isNull()) painter.drawImage(item.rect, item.picture);
        break;
      case ReportItem::Kind::Box:
        // Square caps and mitred joins keep the corners sharp with a wide pen.
        painter.setPen(item.outline.isValid() ? QPen(item.outline, item.penWidth, Qt::SolidLine, Qt::SquareCap,
                                                     Qt::MiterJoin)
                                              : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        // A box of no width and no outline is skipped, which is how HideCriBars makes a bar
        // vanish; with an outline it still shows as a line.
        if (item.rect.width() > 0 || item.outline.isValid()) painter.drawRect(item.rect);
        break;
      case ReportItem::Kind::Lines:
        painter.setPen(item.outline.isValid() ? QPen(item.outline, item.penWidth) : QPen(Qt::NoPen));
        // Segments are drawn in page pixels as they stand; the item's rect plays no part.
        for (const QLine& line : item.segments) painter.drawLine(line);
        break;
    }
  }
  return page;
}

}  // namespace orva
