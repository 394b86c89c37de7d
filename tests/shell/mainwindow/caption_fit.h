#pragma once
// Whether the captions of a window fit their controls: the caption's extent in the control's font,
// with the style's margins, frame and indicator, against the room the control has.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace orva::testing {

// The room a caption needs inside its control, every line of it.
inline QSize textRoom(const QWidget& widget, const QString& text) {
  return widget.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// What a button needs around its caption: its icon, the style's button margin and frame.
inline QSize buttonNeed(const QAbstractButton& button) {
  QSize need = textRoom(button, button.text());
  const QSize icon = button.icon().isNull() ? QSize() : button.iconSize();
  const auto* tool = qobject_cast<const QToolButton*>(&button);
  if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
    need = QSize(qMax(need.width(), icon.width()), need.height() + icon.height());
  else if (!icon.isEmpty() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly))
    need.rwidth() += icon.width() + 4;
  const int frame = 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  need.rwidth() += frame + button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
  need.rheight() += frame;
  return need;
}

// A label's text as it reads, without the markup of a rich text.
inline QString plainTextOf(const QLabel& label) {
  if (label.textFormat() == Qt::PlainText) return label.text();
  if (label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text()))
    return QTextDocumentFragment::fromHtml(label.text()).toPlainText();
  return label.text();
}

// The visible controls of top whose caption needs more room than the control has, as
// "name: caption needs WxH, has WxH". A word-wrapped label needs room for its longest word and
// for the lines its width makes.
inline QStringList clippedCaptions(const QWidget& top) {
  QStringList clipped;
  QList<const QWidget*> widgets{&top};
  for (const QWidget* child : top.findChildren<QWidget*>()) widgets << child;
  for (const QWidget* widget : widgets) {
    if (!widget->isVisibleTo(&top) || widget->width() <= 0) continue;
    QString text;
    QSize need;
    QSize have = widget->size();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      text = plainTextOf(*label);
      if (text.trimmed().isEmpty() || !label->pixmap().isNull()) continue;
      const int margins = 2 * label->margin() + qMax(label->indent(), 0);
      have = label->contentsRect().size() - QSize(margins, 2 * label->margin());
      if (label->wordWrap()) {
        int longestWord = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
          longestWord = qMax(longestWord, label->fontMetrics().horizontalAdvance(word));
        const int height = label->heightForWidth(label->width());
        need = QSize(longestWord, height < 0 ? 0 : height - (label->height() - have.height()));
      } else {
        need = textRoom(*label, text);
      }
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      text = group->title();
      if (text.isEmpty()) continue;
      need = QSize(textRoom(*group, text).width() + 16, 0);
    } else if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget)) {
      const auto* button = static_cast<const QAbstractButton*>(widget);
      text = button->text();
      if (text.isEmpty()) continue;
      need = buttonNeed(*button);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      // Check boxes, radio buttons and switches: indicator, spacing and caption.
      text = button->text();
      if (text.isEmpty()) continue;
      need = button->sizeHint();
    } else {
      continue;
    }
    if (need.width() > have.width() || need.height() > have.height())
      clipped << QStringLiteral("%1: %2 needs %3x%4, has %5x%6")
                     .arg(widget->objectName(), text)
                     .arg(need.width())
                     .arg(need.height())
                     .arg(have.width())
                     .arg(have.height());
  }
  return clipped;
}

}  // namespace orva::testing
