#pragma once
#include <QWidget>

namespace orva {

// The progress window of long runs. Made at start, hidden; what it shows belongs to the
// measurement view and is not here yet.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* owner = nullptr);
};

}  // namespace orva
