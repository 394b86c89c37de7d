/*
 * Turns a zoom step, pan offsets and a target size into a painted chromaticity diagram. Changes to
 * the points or the view draw nothing themselves: they end in changed(), which asks the target to
 * repaint, and the target then calls Paint. Paint takes the picture and locus from a cached layer
 * and draws the bins or ellipses, the points and the grid over it anew. The picture's size divided
 * by scale_ is the size of the zoomed bitmap, and the offsets say which part of it the target
 * shows. After SetTargetSize a Redraw or ZoomFit is needed, since the scales are derived there.
 */
#include "view/cie/sp_exp_cie.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "view/cie/cie_background.h"

namespace orva {
namespace {

// The low byte of a TColor is red and the third is blue, so kBinColour, 0xFF5400, becomes red 0,
// green 0x54, blue 0xFF.
QColor colourOf(TColor colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

QString picturePath(const QString& programFolder, CieMode mode) {
  return programFolder +
         (mode == CieMode::Cie1931 ? QStringLiteral("/images/cie1931.jpg") : QStringLiteral("/images/cie1976.jpg"));
}

// A float cut toward zero to an int, held within the range the painter uses.
int truncated(float value) {
  // std::clamp lets a NaN through, and casting one to int is undefined, so it is caught first.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -1.0e9f, 1.0e9f));
}

// The grid label i / n as the framework writes a float: up to 15 significant digits.
QString gridLabel(int i, int n) { return QString::number(static_cast<double>(i) / n, 'g', 15); }

}  // namespace

TSpExpCIE::TSpExpCIE(QSize target, CieMode mode, const QString& programFolder, int option)
    : target_(target), mode_(mode), option_(option) {
  // An unreadable file leaves picture_ null, and that null is what selects the generated
  // background from here on. SetTargetSize must follow the pictureSize_ assignment, as it replaces
  // the empty size in that case, and ZoomFit comes last because it divides by sizes set before it.
  const QImage file(picturePath(programFolder, mode));
  if (!file.isNull()) picture_ = file.convertToFormat(QImage::Format_RGB32);
  pictureSize_ = picture_.size();
  SetTargetSize(target);
  locus_ = BuildLocus(mode);
  ZoomFit();
}

void TSpExpCIE::SetTargetSize(QSize target) {
  target_ = target;
  // A generated picture follows the target's size, at least 1 x 1 so that the scale can't become
  // 0; a picture read from file keeps its own size.
  if (picture_.isNull()) pictureSize_ = target.expandedTo(QSize(1, 1));
}

void TSpExpCIE::changed() const {
  if (updateRequest_) updateRequest_();
}

// Points.

void TSpExpCIE::AddPoint(const QString& name, TColor colour, float first, float second) {
  // At most 256 characters of the name are kept, and FindPointIndex compares with what was kept.
  // Names aren't checked for duplicates: a second point of the same name goes to the end, behind
  // the one the lookups find.
  points_.push_back({name.left(256), 1, colour, first, second});
  Redraw();
}

void TSpExpCIE::AddRecordPoint(const TSPTankQItem& entry) {
  // The result is dereferenced without a test, so the entry must carry one. Elements 1 and 2 are
  // the diagram's coordinates; element 0 isn't plotted.
  const ColourResult& result = *entry.result;
  if (mode_ == CieMode::Cie1931)
    AddPoint(entry.name, entry.color, result.yxy[1], result.yxy[2]);
  else
    AddPoint(entry.name, entry.color, result.yuvPrime[1], result.yuvPrime[2]);
}

void TSpExpCIE::AddBinRecordPoint(const TBinTankQItem& entry) {
  const ColourResult& result = *entry.result;
  if (mode_ == CieMode::Cie1931)
    AddPoint(entry.name, entry.color, result.yxy[1], result.yxy[2]);
  else
    AddPoint(entry.name, entry.color, result.yuvPrime[1], result.yuvPrime[2]);
}

void TSpExpCIE::UpdateRecordPoint(const TSPTankQItem& entry) {
  const ColourResult& result = *entry.result;
  if (mode_ == CieMode::Cie1931)
    MovePoint(entry.name, result.yxy[1], result.yxy[2]);
  else
    MovePoint(entry.name, result.yuvPrime[1], result.yuvPrime[2]);
  // MovePoint has already asked for a repaint and this asks again. With an unknown name both
  // return without a change.
  SetPointColor(entry.name, entry.color);
}

void TSpExpCIE::MovePoint(const QString& name, float first, float second) {
  const int index = FindPointIndex(name);
  if (index < 0) return;
  points_[static_cast<std::size_t>(index)].first = first;
  points_[static_cast<std::size_t>(index)].second = second;
  Redraw();
}

void TSpExpCIE::SetPointColor(const QString& name, TColor colour) {
  const int index = FindPointIndex(name);
  if (index < 0) return;
  points_[static_cast<std::size_t>(index)].colour = colour;
  Redraw();
}

void TSpExpCIE::SetPointShown(const QString& name, int shown) {
  const int index = FindPointIndex(name);
  if (index < 0) return;
  points_[static_cast<std::size_t>(index)].shown = shown;
  Redraw();
}

void TSpExpCIE::ShowPoint(const QString& name) { SetPointShown(name, 1); }

void TSpExpCIE::HidePoint(const QString& name) { SetPointShown(name, 0); }

// Returns 0 whether or not the name was found. The selection is an index, so it has to follow its
// point: with point 3 selected, removing point 1 makes it 2, and removing point 3 clears it.
int TSpExpCIE::RemovePoint(const QString& name) {
  const int index = FindPointIndex(name);
  if (index < 0) return 0;
  points_.erase(points_.begin() + index);
  if (selected_ == index)
    selected_ = -1;
  else if (selected_ > index)
    --selected_;
  Redraw();
  return 0;
}

void TSpExpCIE::TogglePointSelection(const QString& name) {
  const int index = FindPointIndex(name);
  // One point at most is selected: naming another moves the selection, naming the same one clears
  // it, and an unknown name leaves it alone.
  if (index >= 0) selected_ = selected_ == index ? -1 : index;
  Redraw();
}

int TSpExpCIE::FindPointIndex(const QString& name) const {
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (points_[i].name == name) return static_cast<int>(i);
  return -1;
}

const CiePoint* TSpExpCIE::FindPoint(const QString& name) const {
  const int index = FindPointIndex(name);
  // The pointer leads into points_, so adding or removing a point can invalidate it.
  return index < 0 ? nullptr : &points_[static_cast<std::size_t>(index)];
}

// View.

QSize TSpExpCIE::bitmapSize() const {
  // scale_ counts picture pixels per bitmap pixel, so a smaller scale means a larger bitmap. An
  // 800 wide picture on a 400 wide target has fit scale 2 and a 400 wide bitmap; at zoom factor 2
  // the scale is 1 and the bitmap 800 wide.
  return {truncated(static_cast<float>(pictureSize_.width()) / scale_),
          truncated(static_cast<float>(pictureSize_.height()) / scale_)};
}

// The offsets are kept as floats so that zoom steps don't lose their fractions, while painting
// works in whole pixels. Layer, bins and points must share this rounding or they would drift apart
// by a pixel.
QPoint TSpExpCIE::offsetPixels() const { return {truncated(xOffset_), truncated(yOffset_)}; }

QPoint TSpExpCIE::TargetPixel(float first, float second) const {
  return MapToBitmap(first, second, bitmapSize()) - offsetPixels();
}

void TSpExpCIE::Redraw() {
  Repaint();
  DrawGrid();
}

void TSpExpCIE::Repaint() {
  // The fit goes by width alone. Both scales are derived again here because the target or the
  // generated picture may have changed size since the last call.
  fitScale_ = static_cast<float>(pictureSize_.width()) / static_cast<float>(std::max(target_.width(), 1));
  scale_ = fitScale_ / kZoomFactors[static_cast<std::size_t>(zoomIndex_)];
  const QSize bitmap = bitmapSize();
  // Stops the view from running past the bitmap's far edge: with a bitmap 800 wide and a target
  // 400 wide, an offset of 500 becomes 400. The lower end isn't held here but in Pan.
  xOffset_ = std::min(xOffset_, static_cast<float>(bitmap.width() - target_.width()));
  yOffset_ = std::min(yOffset_, static_cast<float>(bitmap.height() - target_.height()));
  changed();
}

void TSpExpCIE::DrawGrid() { changed(); }

void TSpExpCIE::Blit() { changed(); }

// Goes back to zoom step 0. With a generated picture the bitmap is then as large as the target,
// the scale 1 and both offsets 0. The scale is returned here, whereas ZoomIn and ZoomOut return
// the zoom factor.
float TSpExpCIE::ZoomFit() {
  fitScale_ = static_cast<float>(pictureSize_.width()) / static_cast<float>(std::max(target_.width(), 1));
  scale_ = fitScale_;
  zoomIndex_ = 0;
  xOffset_ = (static_cast<float>(target_.width()) - static_cast<float>(pictureSize_.width()) / scale_) / 2.0f;
  yOffset_ = (static_cast<float>(target_.height()) - static_cast<float>(pictureSize_.height()) / scale_) / 2.0f;
  Repaint();
  DrawGrid();
  return scale_;
}

float TSpExpCIE::ResetView() { return ZoomFit(); }

float TSpExpCIE::ZoomIn() {
  const float before = kZoomFactors[static_cast<std::size_t>(zoomIndex_)];
  if (zoomIndex_ < kZoomSteps - 1) ++zoomIndex_;
  const float after = kZoomFactors[static_cast<std::size_t>(zoomIndex_)];
  scale_ = fitScale_ / after;
  // Already at the last step: nothing has moved, so no repaint is asked for.
  if (after == before) return after;
  const float ratio = after / before;
  // Multiplying the offsets keeps the top-left point of the view in place; the Pan below then
  // shifts the view so that its centre stays put instead.
  xOffset_ *= ratio;
  yOffset_ *= ratio;
  Repaint();
  DrawGrid();
  const int w = target_.width(), h = target_.height();
  // From factor 1 to 1.25 on a target 400 wide, with offset 0, this is Pan(-50) across: 400 * 1.25
  // / 2 - 200 = 50. The offset becomes 50, so the bitmap's middle, 200 before and 250 now, is
  // again at column 200.
  Pan(-truncated(static_cast<float>(w) * ratio / 2.0f - static_cast<float>(w / 2)),
      -truncated(static_cast<float>(h) * ratio / 2.0f - static_cast<float>(h / 2)));
  return after;
}

// The reverse of ZoomIn, with ratio again above 1 but divided by. From 1.25 back to 1, an offset
// of 50 becomes 40, Repaint holds it to 0 on a generated picture 400 wide, and the Pan(40) that
// follows leaves it there.
float TSpExpCIE::ZoomOut() {
  const float before = kZoomFactors[static_cast<std::size_t>(zoomIndex_)];
  if (zoomIndex_ > 0) --zoomIndex_;
  const float after = kZoomFactors[static_cast<std::size_t>(zoomIndex_)];
  scale_ = fitScale_ / after;
  if (after == before) return after;
  const float ratio = before / after;
  xOffset_ /= ratio;
  yOffset_ /= ratio;
  Repaint();
  DrawGrid();
  const int w = target_.width(), h = target_.height();
  Pan(-truncated(static_cast<float>(w) / ratio / 2.0f - static_cast<float>(w / 2)),
      -truncated(static_cast<float>(h) / ratio / 2.0f - static_cast<float>(h / 2)));
  return after;
}

void TSpExpCIE::Pan(int dx, int dy) {
  // The range is how far the bitmap reaches beyond the target, and so the largest offset. For a
  // picture that just fits the width it is 0, and a sideways drag has no effect.
  const int rangeX = truncated(static_cast<float>(pictureSize_.width()) / scale_ - static_cast<float>(target_.width()));
  const int rangeY =
      truncated(static_cast<float>(pictureSize_.height()) / scale_ - static_cast<float>(target_.height()));
  const auto move = [](float& offset, int delta, int range) {
    // A positive delta, a drag to the right, lowers the offset and brings the left part into view.
    // With range 400, offset 30 and delta 50 give 0, and offset 380 and delta -50 give 400. A zero
    // delta takes the second branch and leaves an offset within the range as it is.
    if (delta > 0)
      offset = delta > truncated(offset) ? 0.0f : offset - static_cast<float>(delta);
    else
      offset = -delta > truncated(static_cast<float>(range) - offset) ? static_cast<float>(range)
                                                                       : offset - static_cast<float>(delta);
  };
  move(xOffset_, dx, rangeX);
  move(yOffset_, dy, rangeY);
  Blit();
  DrawGrid();
}

void TSpExpCIE::BeginDrag(int x, int y) {
  drag_ = true;
  last_ = {x, y};
}

void TSpExpCIE::DragTo(int x, int y) {
  // Mouse moves also arrive with no drag under way; last_ would then be stale and make the view
  // jump.
  if (!drag_) return;
  Pan(x - last_.x(), y - last_.y());
  // Each move pans by the step since the previous one. At an edge the surplus is dropped, so
  // turning back moves the view at once.
  last_ = {x, y};
}

void TSpExpCIE::EndDrag() { drag_ = false; }

// The bin set.

void TSpExpCIE::LoadBinFile(const QString& path, bool ellipseMode) {
  bins_.LoadFromFile(path);
  SetEllipseMode(ellipseMode);
  Repaint();
  DrawGrid();
}

void TSpExpCIE::SetEllipseMode(bool ellipses) {
  // The two flags are opposites after the first call; before it both are false and Paint draws
  // nothing of the bin set. No repaint is asked for here, so callers from outside follow with
  // Redraw, as ShowEllipses does by its own calls.
  ellipseMode_ = ellipses;
  quadrangleMode_ = !ellipses;
}

void TSpExpCIE::ShowEllipses(bool ellipses) {
  SetEllipseMode(ellipses);
  Repaint();
  DrawGrid();
}

// Like the three setters below, this changes the bin set without asking for a repaint.
void TSpExpCIE::SetBin(const TBinRecord& record, int index) { bins_.SetBin(record, index); }

void TSpExpCIE::SetEllipse(const TEllipseRecord& record, int index) { bins_.SetEllipse(record, index); }

void TSpExpCIE::SetBinCount(int count) { bins_.SetBinCount(count); }

void TSpExpCIE::SetEllipseCount(int count) { bins_.SetEllipseCount(count); }

std::string TSpExpCIE::GetBinTitle() const { return bins_.title(); }

bool TSpExpCIE::GetBinNames(std::string& names, float x, float y) {
  // The coordinates are passed on as given, without conversion by mode. paintBins treats the
  // corners of this same set as CIE 1931 x, y.
  names = bins_.GetBinNames(x, y);
  return !names.empty();
}

bool TSpExpCIE::GetEllipseStep(std::string& step, float x, float y) const {
  step = bins_.GetEllipseStep(x, y);
  return !step.empty();
}

// Painting.

void TSpExpCIE::refreshBackground(const LayerKey& key) const {
  const QSize size = key.target.expandedTo(QSize(1, 1));
  const QSize bitmap = key.bitmap;
  const QPoint origin = key.offset;
  // Made in the spare picture, which then changes places with the shown one: a pan allocates
  // nothing (fresh pages cost more than the pixels drawn on them).
  if (spare_.size() != size) spare_ = QImage(size, QImage::Format_RGB32);
  QImage& background = spare_;
  if (!picture_.isNull()) {
    // The spare buffer still holds an older picture, and the stretched one need not cover the
    // whole target, so the rest has to be made black.
    background.fill(Qt::black);
    // Only the shown part of the stretched picture.
    if (!bitmap.isEmpty()) {
      // The bitmap lies at minus the offset on the target. For offset 100, a bitmap 800 wide, a
      // target 400 wide and a picture 1600 wide, the shown columns are 0 to 399 and sx is 2, so
      // the source starts at 200 and is 800 wide.
      const QRect shown = QRect(QPoint(0, 0), size) & QRect(-origin, bitmap);
      const double sx = static_cast<double>(picture_.width()) / bitmap.width();
      const double sy = static_cast<double>(picture_.height()) / bitmap.height();
      const QRectF source((shown.x() + origin.x()) * sx, (shown.y() + origin.y()) * sy, shown.width() * sx,
                          shown.height() * sy);
      QPainter painter(&background);
      painter.drawImage(QRectF(shown), picture_, source);
    }
    std::swap(background_, spare_);
    return;
  }
  // After a pan the generated picture keeps what it showed, moved, and makes only what comes
  // into view.
  QRegion missing(QRect(QPoint(0, 0), size));
  // Old pixels can be reused only at the same target and bitmap size, that is, when nothing but
  // the offset has changed. backgroundKey_ still describes background_ here, because refreshLayer
  // updates it after this call.
  if (!background_.isNull() && background_.size() == size && backgroundKey_.bitmap == bitmap) {
    // Going from offset 100 to 130 gives moved = -30. On a target 400 wide, columns 0 to 369 are
    // then copied from 30 to 399 of the old background, and columns 370 to 399 remain missing.
    const QPoint moved = backgroundKey_.offset - origin;
    const QRect kept = QRect(moved, size) & QRect(QPoint(0, 0), size);
    if (!kept.isEmpty()) {
      const auto bytes = static_cast<std::size_t>(kept.width()) * sizeof(QRgb);
      for (int row = kept.top(); row <= kept.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(background.scanLine(row)) + kept.left(),
                    reinterpret_cast<const QRgb*>(background_.constScanLine(row - moved.y())) + kept.left() - moved.x(),
                    bytes);
      missing -= kept;
    }
  }
  // A diagonal pan leaves an L-shaped region, which QRegion hands out as rectangles that don't
  // overlap. Each is blacked out first, as the spare buffer carries pixels of an earlier view; the
  // + 1 is needed because QRect::right() is the last column inside.
  for (const QRect& area : missing) {
    for (int row = area.top(); row <= area.bottom(); ++row) {
      auto* line = reinterpret_cast<QRgb*>(background.scanLine(row));
      std::fill(line + area.left(), line + area.right() + 1, qRgb(0, 0, 0));
    }
    PaintGeneratedBackground(background, mode_, bitmap, origin, area);
  }
  std::swap(background_, spare_);
}

void TSpExpCIE::refreshLayer() const {
  const LayerKey key{target_, bitmapSize(), offsetPixels()};
  // Target, bitmap size and offset are enough as a key: the mode, the picture and the locus are
  // set in the constructor and stay the same afterwards.
  if (!layer_.isNull() && key == layerKey_) return;
  refreshBackground(key);
  // Must come after refreshBackground, which compares with the previous key to find what it can
  // keep.
  backgroundKey_ = key;
  layerKey_ = key;
  // Into the kept layer: no allocation while the size stays.
  if (layer_.size() != background_.size()) layer_ = QImage(background_.size(), QImage::Format_RGB32);
  // The locus goes onto a copy, so that background_ stays without the red line and its pixels can
  // be moved at the next pan. One copy is enough because both images have the same size and
  // format, hence the same line length.
  std::memcpy(layer_.bits(), background_.constBits(), static_cast<std::size_t>(background_.sizeInBytes()));
  QPainter painter(&layer_);
  painter.setPen(QPen(Qt::red, 2));
  QPolygon line;
  line.reserve(static_cast<qsizetype>(locus_.size()));
  for (const LocusPoint& p : locus_) line << MapToBitmap(p.first, p.second, key.bitmap) - key.offset;
  painter.drawPolyline(line);
}

void TSpExpCIE::Paint(QPainter& painter, PaintedTexts* texts) const {
  refreshLayer();
  painter.save();
  // Goes first because it is opaque and covers the target. What follows isn't cached, so a change
  // of points or bins needs a repaint but no new layer.
  painter.drawImage(QPoint(0, 0), layer_);
  if (quadrangleMode_) paintBins(painter);
  if (ellipseMode_) paintEllipses(painter);
  paintPoints(painter);
  paintGrid(painter, texts);
  painter.restore();
}

QImage TSpExpCIE::Picture() const {
  // The image starts with undefined pixels; the layer Paint draws is at least 1 x 1 by the same
  // rule and fills it completely.
  QImage image(target_.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(painter);
  return image;
}

void TSpExpCIE::paintBins(QPainter& painter) const {
  const QSize bitmap = bitmapSize();
  const QPoint origin = offsetPixels();
  painter.setPen(QPen(colourOf(kBinColour), 2));
  painter.setBrush(Qt::NoBrush);
  for (const TBinRecord& bin : bins_.bins()) {
    QPolygon outline;
    for (const BinPoint& corner : BinCorners(bin)) {
      double first = corner.x, second = corner.y;
      // Bin corners are held as x, y, so the CIE 1976 diagram converts each one before mapping.
      if (mode_ == CieMode::Cie1976) XYToUV(first, second, &first, &second);
      outline << MapToBitmap(first, second, bitmap) - origin;
    }
    painter.drawPolygon(outline);
  }
}

void TSpExpCIE::paintEllipses(QPainter& painter) const {
  const QSize bitmap = bitmapSize();
  const QPoint origin = offsetPixels();
  painter.setPen(QPen(colourOf(kBinColour), 2));
  painter.setBrush(Qt::NoBrush);
  for (const TEllipseRecord& ellipse : bins_.ellipses()) {
    const double rotation = ellipse.angle * 3.1415926 / 180.0;
    const double cosR = std::cos(rotation), sinR = std::sin(rotation);
    // Step k draws the ellipse with both half axes multiplied by k: with a = 0.002, the third
    // outline has 0.006. A step count below 1 draws none.
    for (int k = 1; k <= ellipseSteps_; ++k) {
      QPolygon outline;
      outline.reserve(180);
      for (int i = 0; i < 180; ++i) {
        // 180 points two degrees apart go once round, from 0 to 358 degrees, and drawPolygon
        // closes the gap.
        const double t = 2.0 * i * 0.017453292222222222;
        const double px = ellipse.cx + k * ellipse.a * std::cos(t);
        const double py = ellipse.cy + k * ellipse.b * std::sin(t);
        // Turns the point about the ellipse's centre. The conversion for CIE 1976 has to come
        // after this, since axes and angle are given in x, y.
        double first = ellipse.cx + cosR * (px - ellipse.cx) - sinR * (py - ellipse.cy);
        double second = ellipse.cy + sinR * (px - ellipse.cx) + cosR * (py - ellipse.cy);
        if (mode_ == CieMode::Cie1976) XYToUV(first, second, &first, &second);
        outline << MapToBitmap(first, second, bitmap) - origin;
      }
      painter.drawPolygon(outline);
    }
  }
}

void TSpExpCIE::paintPoints(QPainter& painter) const {
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const CiePoint& point = points_[i];
    if (!point.shown) continue;
    const QPoint at = TargetPixel(point.first, point.second);
    // The selected point differs by its pen alone, 3 wide instead of 2. Points are drawn in list
    // order, so later ones lie on top.
    painter.setPen(QPen(colourOf(point.colour), static_cast<int>(i) == selected_ ? 3 : 2));
    painter.drawLine(at.x() - 10, at.y(), at.x() + 10, at.y());
    painter.drawLine(at.x(), at.y() - 10, at.x(), at.y() + 10);
  }
}

std::vector<CieGridLine> TSpExpCIE::GridLines() const {
  std::vector<CieGridLine> lines;
  const int n = GridDivisions();
  const float wide = static_cast<float>(pictureSize_.width()) / scale_;
  const float high = static_cast<float>(pictureSize_.height()) / scale_;
  const CieFrame frame(bitmapSize());
  const auto left = static_cast<float>(frame.left), bottom = static_cast<float>(frame.bottom);
  const auto xo = static_cast<float>(truncated(xOffset_)), yo = static_cast<float>(truncated(yOffset_));
  const auto xEnd = static_cast<float>(truncated(xOffset_ + static_cast<float>(target_.width())));
  const auto yEnd = static_cast<float>(truncated(yOffset_ + static_cast<float>(target_.height())));

  float q = left;
  const float stepX = (wide - left) / static_cast<float>(n);
  for (int i = 0; i < n; ++i, q += stepX)
    if (xo <= q && q <= xEnd) lines.push_back({true, truncated(q - xOffset_), gridLabel(i, n)});
  // Rows count downward, so the zero line is at high - bottom and the values rise as r falls.
  float r = high - bottom;
  const float stepY = (high - bottom) / static_cast<float>(n);
  for (int i = 0; i < n; ++i, r -= stepY)
    if (yo <= r && r <= yEnd) lines.push_back({false, truncated(r - yOffset_), gridLabel(i, n)});
  return lines;
}

void TSpExpCIE::paintGrid(QPainter& painter, PaintedTexts* texts) const {
  painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setFont(QFont(QStringLiteral("Tahoma"), 8));
  const QFontMetrics metrics(painter.font());
  const int ascent = metrics.ascent();
  const int width = target_.width(), height = target_.height();
  // On a small diagram the lines stand closer than their labels are wide or high: a label that
  // would leave the image or run into one already drawn is left out, its line still drawn.
  std::vector<QRect> drawn;
  const QRect image(QPoint(0, 0), target_);
  const auto show = [&](QPoint topLeft, const QString& label) {
    const QRect extent(topLeft, QSize(metrics.horizontalAdvance(label), metrics.height()));
    // A label needs 4 pixels of room sideways and 2 above and below. The first one drawn wins, and
    // as GridLines gives the vertical lines first, their labels take precedence over those of the
    // horizontal lines.
    const bool clear = std::none_of(drawn.begin(), drawn.end(), [&](const QRect& other) {
      return other.adjusted(-4, -2, 4, 2).intersects(extent);
    });
    if (!clear || !image.contains(extent)) return;
    DrawTextTold(painter, QPointF(topLeft.x(), topLeft.y() + ascent), label, texts);
    drawn.push_back(extent);
  };
  for (const CieGridLine& line : GridLines()) {
    if (line.vertical) {
      painter.drawLine(line.at, 0, line.at, height);
      show(QPoint(line.at + 5, height - 13), line.label);
    } else {
      painter.drawLine(0, line.at, width, line.at);
      show(QPoint(6, line.at - 14), line.label);
    }
  }
}

}  // namespace orva
