#pragma once
// The widget a chromaticity painter shows in: it asks its painter for its picture on every paint
// and hands its mouse to whoever listens. Repaint requests coalesce into one paint.
#include <QWidget>
#include <functional>

namespace orva {

class TSpExpCIE;

class CieDiagramImage : public QWidget {
  Q_OBJECT

 public:
  using MouseHandler = std::function<void(int x, int y)>;

  explicit CieDiagramImage(QWidget* parent = nullptr);

  // The painter shown (not owned); its update requests now repaint this widget.
  void setPainter(TSpExpCIE* painter);
  TSpExpCIE* painter() const { return painter_; }

  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  MouseHandler onMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TSpExpCIE* painter_ = nullptr;
};

}  // namespace orva
