#pragma once
// The widget a spectrum chart model shows in: it paints the model, keeps the model's pixel size
// its own and hands its mouse to whoever listens.
#include <QWidget>
#include <functional>

#include "view/spectrum/spectrum_chart_model.h"

namespace orva {

class SpectrumChartWidget : public QWidget {
  Q_OBJECT

 public:
  using MouseHandler = std::function<void(int x, int y)>;

  explicit SpectrumChartWidget(QWidget* parent = nullptr);

  SpectrumChartModel& model() { return model_; }
  const SpectrumChartModel& model() const { return model_; }

  MouseHandler onMouseDown;
  MouseHandler onMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  SpectrumChartModel model_;
};

}  // namespace orva
