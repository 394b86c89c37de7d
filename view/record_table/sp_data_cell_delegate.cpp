/*
 * Paints the grid's cells: paint picks the case by column, fills the whole cell for the four
 * special columns and hands every other cell to the base delegate. The choice of tick, colour and
 * button rests on the raw Qt::EditRole value, while button captions come from the display text, so
 * the model must serve both roles. Nothing is kept between calls.
 */
#include "view/record_table/sp_data_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "data/queues/t_color_qcolor.h"
#include "view/record_table/sp_exp_fields.h"

namespace orva {
namespace {

// An option without a widget falls back to the application's style, so the helpers still have a
// style to draw with.
QStyle* StyleOf(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

void DrawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool ticked) {
  QStyle* style = StyleOf(option);
  QStyleOptionButton box;
  box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
  const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget);
  box.rect = QRect(0, 0, side, side);
  box.rect.moveCenter(option.rect.center());
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

// A button face one pixel inside the cell, so the white cell shows round it.
void DrawButtonFace(QPainter* painter, const QStyleOptionViewItem& option, const QString& text) {
  QStyleOptionButton button;
  button.state = QStyle::State_Enabled | QStyle::State_Raised;
  button.rect = option.rect.adjusted(1, 1, -1, -1);
  button.text = text;
  button.fontMetrics = option.fontMetrics;
  button.palette = option.palette;
  StyleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

}  // namespace

void SpDataCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // A column outside the field table gets an empty name, which matches neither Save nor Remove,
  // and the table is not read out of bounds.
  const std::string_view field = index.column() >= 0 && index.column() < kSpExpFieldCount
                                     ? kSpExpFields[static_cast<std::size_t>(index.column())].name
                                     : std::string_view();
  // These cells are filled whole below: the plain cell under them would never be seen.
  const bool ownCell = index.column() == kSpExpStateField || index.column() == kSpExpColorField ||
                       field == "Save" || field == "Remove";
  if (!ownCell) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QVariant value = index.data(Qt::EditRole);
  // Drawing through the style may change the painter's state; save and restore keep that from
  // reaching the next cell.
  painter->save();
  if (index.column() == kSpExpStateField) {
    painter->fillRect(option.rect, Qt::black);
    DrawCheckBox(painter, option, value.toBool());
  } else if (index.column() == kSpExpColorField) {
    painter->fillRect(option.rect, QColorOf(value.toUInt()));
  } else if (field == "Save") {
    painter->fillRect(option.rect, Qt::white);
    // The test for exactly 1 is the one TSpExpCDS::data uses for the caption, so face and text
    // appear together.
    if (value.toInt() == 1) DrawButtonFace(painter, option, index.data().toString());
  } else if (field == "Remove") {
    painter->fillRect(option.rect, Qt::white);
    DrawButtonFace(painter, option, index.data().toString());
  }
  painter->restore();
}

}  // namespace orva
