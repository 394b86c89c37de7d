/*
 * Works out where a picture, scaled to the display's width, lies behind the display and where
 * chart coordinates fall on it. SetSizes only stores the sizes; Reset or Fit must follow to set
 * the scale that Width, Height and Map divide by. The offsets say how far the display's corner
 * lies inside the scaled picture, and Pan moves them. GridLine and ArrowWings use no state.
 */
#include "view/tm30/tm30_vector_view.h"

#include <cmath>

namespace orva {
namespace {

constexpr double kWingLength = 9.0;
constexpr double kWingAngle = 30.0;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

int Truncated(double value) { return static_cast<int>(value); }

}  // namespace

void Tm30VectorView::SetSizes(QSize picture, QSize display) {
  picture_ = picture;
  display_ = display;
}

bool Tm30VectorView::FitScale() {
  if (display_.width() <= 0 || picture_.width() <= 0) return false;
  // Picture pixels per display pixel: 900 over 300 gives 3, so Width() is 300.
  scale_ = static_cast<float>(picture_.width()) / static_cast<float>(display_.width());
  return true;
}

bool Tm30VectorView::Reset() {
  if (!FitScale()) return false;
  offsetX_ = (static_cast<float>(display_.width()) - Width()) / 2.0f;
  offsetY_ = (static_cast<float>(display_.height()) - Height()) / 2.0f;
  return Fit();
}

bool Tm30VectorView::Fit() {
  if (!FitScale()) return false;
  const QSize scaled = ScaledSize();
  // Stops the display's far edge at the picture's far edge.
  if (static_cast<float>(display_.width()) + offsetX_ > static_cast<float>(scaled.width()))
    offsetX_ = static_cast<float>(scaled.width() - display_.width());
  if (static_cast<float>(display_.height()) + offsetY_ >= static_cast<float>(scaled.height()))
    offsetY_ = static_cast<float>(scaled.height() - display_.height());
  return true;
}

void Tm30VectorView::Pan(int dx, int dy) {
  // A positive step drags the picture right or down, so the offset shrinks, ending at 0; a
  // negative one raises it up to largest. From 10 with largest 50, a step of 15 gives 0, -20 gives
  // 30 and -45 gives 50.
  const auto move = [](float& offset, int step, int largest) {
    if (step > 0)
      offset = step > Truncated(offset) ? 0.0f : offset - static_cast<float>(step);
    else
      offset = std::abs(step) > Truncated(static_cast<float>(largest) - offset)
                   ? static_cast<float>(largest)
                   : offset - static_cast<float>(step);
  };
  move(offsetX_, dx, Truncated(Width() - static_cast<float>(display_.width())));
  move(offsetY_, dy, Truncated(Height() - static_cast<float>(display_.height())));
}

float Tm30VectorView::Width() const { return static_cast<float>(picture_.width()) / scale_; }

float Tm30VectorView::Height() const { return static_cast<float>(picture_.height()) / scale_; }

QSize Tm30VectorView::ScaledSize() const { return QSize(Truncated(Width()), Truncated(Height())); }

QPoint Tm30VectorView::Origin() const { return QPoint(Truncated(-offsetX_), Truncated(-offsetY_)); }

// Both axes span -1.5 to 1.5, with y pointing up; fabs turns the negative y - 1.5 into a distance
// from the top. At 300 x 300, (0.75, 0.75) gives (225, 75), counted from the picture's corner, not
// the display's.
QPoint Tm30VectorView::Map(float x, float y) const {
  return QPoint(Truncated(Width() * std::fabs((x + 1.5f) / 3.0f)),
                Truncated(Height() * std::fabs((y - 1.5f) / 3.0f)));
}

int Tm30VectorView::GridLine(int k, float extent) {
  float position = 0.0f;
  for (int i = 0; i < k; ++i) position += extent / 6.0f;
  return Truncated(position);
}

std::array<QPoint, 2> Tm30VectorView::ArrowWings(QPoint p, QPoint q) {
  double theta = 0.0;
  if (q.x() == p.x())
    theta = q.y() > p.y() ? 90.0 : -90.0;
  else
    theta = std::atan2(static_cast<double>(q.y() - p.y()), static_cast<double>(q.x() - p.x())) / kDegree;
  std::array<QPoint, 2> wings;
  // The wings run back from the tip q, 30 degrees to either side of the shaft. From (0, 0) to
  // (100, 0) they end at (92, -4) and (92, 4).
  const double angles[2] = {theta + 180.0 + kWingAngle, theta + 180.0 - kWingAngle};
  for (int i = 0; i < 2; ++i)
    wings[static_cast<std::size_t>(i)] =
        QPoint(Truncated(q.x() + kWingLength * std::cos(angles[i] * kDegree)),
               Truncated(q.y() + kWingLength * std::sin(angles[i] * kDegree)));
  return wings;
}

}  // namespace orva
