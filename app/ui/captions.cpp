#include "app/ui/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "app/ui/slider_switch.h"

namespace orva {
namespace {

// The page control that shows the widget as one of its pages, and the page's index there.
std::pair<QTabWidget*, int> tabOf(const QObject* component) {
  const auto* page = qobject_cast<const QWidget*>(component);
  if (page == nullptr || page->parentWidget() == nullptr) return {nullptr, -1};
  auto* pages = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
  const int index = pages ? pages->indexOf(page) : -1;
  return {index >= 0 ? pages : nullptr, index};
}

}  // namespace

QString captionOf(const QObject* component) {
  if (const auto* item = qobject_cast<const QAction*>(component)) return item->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(component)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(component)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(component)) return group->title();
  if (const auto [pages, index] = tabOf(component); pages) return pages->tabText(index);
  return {};
}

bool setCaption(QObject* component, const QString& caption) {
  if (qobject_cast<SliderSwitch*>(component)) return false;
  if (auto* item = qobject_cast<QAction*>(component)) {
    item->setText(caption);
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(component)) {
    button->setText(caption);
    return true;
  }
  if (auto* label = qobject_cast<QLabel*>(component)) {
    // A caption from a file is shown as written, never taken for markup, unless the form
    // chose rich text for this label itself.
    if (label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    return true;
  }
  if (auto* group = qobject_cast<QGroupBox*>(component)) {
    group->setTitle(caption);
    return true;
  }
  if (const auto [pages, index] = tabOf(component); pages) {
    pages->setTabText(index, caption);
    return true;
  }
  return false;
}

bool setHint(QObject* component, const QString& hint) {
  if (auto* item = qobject_cast<QAction*>(component)) {
    item->setToolTip(hint);
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(component);
  if (widget == nullptr) return false;
  widget->setToolTip(hint);
  return true;
}

}  // namespace orva
