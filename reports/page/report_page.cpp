#include "reports/page/report_page.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace orva {

QFont ReportFont(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  return font;
}

QFont ReportItem::font() const { return ReportFont(fontPixels, bold); }

QRect ReportItem::paintedRect() const {
  if (kind != Kind::Label || rect.width() > 0) return rect;
  const QFontMetrics metrics(font());
  return {rect.topLeft(), QSize(metrics.horizontalAdvance(text), std::max(rect.height(), metrics.height()))};
}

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

QString ReportPage::Text(const QString& name) const {
  const ReportItem* item = Find(name);
  if (item == nullptr) return {};
  return item->kind == ReportItem::Kind::Memo ? item->lines.join(QLatin1Char('\n')) : item->text;
}

QImage ReportPage::Render() const {
  QImage page(size_, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const ReportItem& item : items_) {
    if (!item.visible) continue;
    switch (item.kind) {
      case ReportItem::Kind::Label:
        if (item.fill.isValid()) painter.fillRect(item.paintedRect(), item.fill);
        painter.setFont(item.font());
        painter.setPen(item.textColour);
        if (item.rect.width() > 0)
          painter.drawText(item.rect, static_cast<int>(item.alignment), item.text);
        else
          painter.drawText(item.paintedRect(), static_cast<int>(Qt::AlignLeft | Qt::AlignTop), item.text);
        break;
      case ReportItem::Kind::Memo: {
        painter.setFont(item.font());
        painter.setPen(item.textColour);
        const int lineHeight = QFontMetrics(item.font()).lineSpacing();
        painter.save();
        painter.setClipRect(item.rect);
        for (int i = 0; i < item.lines.size(); ++i)
          painter.drawText(QPoint(item.rect.left(), item.rect.top() + QFontMetrics(item.font()).ascent() + i * lineHeight),
                           item.lines[i]);
        painter.restore();
        break;
      }
      case ReportItem::Kind::Picture:
        if (!item.picture.isNull()) painter.drawImage(item.rect, item.picture);
        break;
      case ReportItem::Kind::Box:
        painter.setPen(item.outline.isValid() ? QPen(item.outline, item.penWidth, Qt::SolidLine, Qt::SquareCap,
                                                     Qt::MiterJoin)
                                              : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        if (item.rect.width() > 0 || item.outline.isValid()) painter.drawRect(item.rect);
        break;
      case ReportItem::Kind::Lines:
        painter.setPen(item.outline.isValid() ? QPen(item.outline, item.penWidth) : QPen(Qt::NoPen));
        for (const QLine& line : item.segments) painter.drawLine(line);
        break;
    }
  }
  return page;
}

}  // namespace orva
