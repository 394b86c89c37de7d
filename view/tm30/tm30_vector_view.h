#pragma once
// The numbers of the colour vector graphic's display: the background picture fitted to the
// display's width, the part of it shown (two offsets a drag moves within their limits), and the
// normalised coordinates -1.5 ... 1.5 on both axes spread over the fitted picture.
#include <QPoint>
#include <QSize>
#include <array>

namespace orva {

class Tm30VectorView {
 public:
  // Picture pixels and display pixels. The scale is always the fit: the graphic has no zoom.
  void SetSizes(QSize picture, QSize display);

  // Fits the picture and centres it; false, changing nothing, when nothing can be fitted.
  bool Reset();
  // Fits the picture again and keeps the offsets within the fitted picture; false when nothing
  // can be fitted.
  bool Fit();
  // Moves the picture by a drag of (dx, dy) display pixels; each offset stays within 0 and its
  // axis's largest.
  void Pan(int dx, int dy);

  // The fitted picture's size in display pixels, and where it is drawn on the display.
  QSize ScaledSize() const;
  QPoint Origin() const;
  // The fitted picture's extent (picture size / scale) as the mapping uses it.
  float Width() const;
  float Height() const;

  // The display pixel of a normalised point: x from -1.5 at the left to 1.5 at the right, y from
  // 1.5 at the top to -1.5 at the bottom.
  QPoint Map(float x, float y) const;
  // The position of grid line k (1 ... 7) across an extent: k sixths, summed up in floats.
  static int GridLine(int k, float extent);
  // The ends of the two 9-pixel wings of an arrowhead at q for the arrow from p.
  static std::array<QPoint, 2> ArrowWings(QPoint p, QPoint q);

  float scale() const { return scale_; }
  float offsetX() const { return offsetX_; }
  float offsetY() const { return offsetY_; }
  QSize picture() const { return picture_; }
  QSize display() const { return display_; }

 private:
  bool FitScale();

  QSize picture_;
  QSize display_;
  float scale_ = 1.0f;
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
};

}  // namespace orva
