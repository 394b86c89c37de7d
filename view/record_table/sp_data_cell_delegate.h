#pragma once
// How the record grid draws its special cells over its own drawing: State as a check box on
// black, Color as a swatch of the row's colour, and the Save and Remove cells as button faces
// (a Save face only on rows of live measurements).
#include <QStyledItemDelegate>

namespace orva {

class SpDataCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace orva
