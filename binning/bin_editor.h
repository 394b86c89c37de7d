#pragma once
#include <QWidget>

namespace orva {

// The bin editor: the bins and ellipses of the binning page. Made at start, hidden; its
// tables and drawing belong to the editor itself and are not here yet.
class TBinEdt : public QWidget {
  Q_OBJECT

 public:
  explicit TBinEdt(QWidget* owner = nullptr);
};

}  // namespace orva
