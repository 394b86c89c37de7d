#pragma once
#include <QLabel>

namespace orva {

// A picture box that shows its picture as large as it fits, undistorted and centred, at any
// size of the window; without a picture it shows a faint outline of a meter, so the page never
// has a bare hole where the picture goes.
class FittedPicture : public QLabel {
  Q_OBJECT

 public:
  explicit FittedPicture(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orva
