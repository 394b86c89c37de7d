#pragma once
// The picture a page draws into and shows (a framework image): a bitmap of the widget's size,
// with the mouse reported to the page.
#include <QImage>
#include <QWidget>
#include <functional>

namespace orva {

class DisplayImage : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayImage(QWidget* parent = nullptr);

  // Places the image and gives its bitmap that size (cleared to white).
  void Place(const QRect& geometry);
  QImage& canvas() { return canvas_; }
  const QImage& canvas() const { return canvas_; }

  std::function<void(QPoint)> onMouseDown;
  std::function<void(QPoint)> onMouseMove;
  std::function<void(QPoint)> onMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage canvas_;
};

}  // namespace orva
