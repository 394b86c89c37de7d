#pragma once
#include <QDialog>

namespace orva {

// The column-setup dialog: which quantities the tables show. Made at start, hidden; its
// columns and choices belong to the dialog itself and are not here yet.
class TSpExpBSet : public QDialog {
  Q_OBJECT

 public:
  explicit TSpExpBSet(QWidget* owner = nullptr);
};

}  // namespace orva
