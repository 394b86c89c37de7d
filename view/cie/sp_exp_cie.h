#pragma once
// One chromaticity diagram, CIE 1931 (x, y) or CIE 1976 (u', v'): the background picture, the
// Planckian locus, the bins or ellipses of its bin set and named points, with zoom steps, panning
// and a labelled grid. It paints onto any QPainter: the target's size is given, the target itself
// is whoever calls Paint (a diagram widget, a report page).
//
// The bitmap of the zoomed picture exists only as a size: Paint draws the part the target shows,
// pixel for pixel as if the whole bitmap had been drawn and copied at the pan offsets. The
// picture and the locus of the shown part are kept as one layer between paints, and the picture
// alone besides, so that a pan makes only the part that comes into view.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/bins/bin_mgr.h"
#include "data/queues/bin_tank_q_item.h"
#include "data/queues/sp_tank_q_item.h"
#include "data/queues/t_color.h"
#include "view/cie/cie_locus.h"
#include "view/cie/cie_mapping.h"

#include "view/shared/painted_text.h"

class QPainter;

namespace orva {

// One line of the coordinate grid as the target shows it, with its label.
struct CieGridLine {
  bool vertical = true;
  int at = 0;  // the column of a vertical line, the row of a horizontal one
  QString label;
};

struct CiePoint {
  QString name;
  int shown = 1;
  TColor colour = 0;
  float first = 0.0f;   // x, or u'
  float second = 0.0f;  // y, or v'
};

class TSpExpCIE {
 public:
  static constexpr int kZoomSteps = 19;
  static constexpr std::array<float, kZoomSteps> kZoomFactors = {1,  1.25f, 1.5f, 1.75f, 2,  2.5f, 3,
                                                                 3.5f, 4,  5,    7,    9,  11, 13,
                                                                 15, 17, 20,   25,   35};
  static constexpr std::array<int, kZoomSteps> kGridFactors = {1, 1, 1, 1, 2, 2, 2, 2, 4, 4,
                                                               4, 8, 8, 8, 8, 16, 16, 16, 16};
  static constexpr TColor kBinColour = 0xFF5400;

  // The picture is "images/cie1931.jpg" or "images/cie1976.jpg" of the program folder when that
  // file can be read, else the generated one, which is as large as the target, so that the fit
  // scale is exactly 1. `option` is kept and has no effect.
  TSpExpCIE(QSize target, CieMode mode, const QString& programFolder, int option = 1);

  // Called whenever what the target shows has changed; the target repaints when it can.
  void SetUpdateRequest(std::function<void()> request) { updateRequest_ = std::move(request); }
  // The target image took a new size; nothing is redrawn until Redraw or a fit.
  void SetTargetSize(QSize target);

  // Points; every change redraws. Operations on a name act on its first point.
  void AddPoint(const QString& name, TColor colour, float first, float second);
  void AddRecordPoint(const TSPTankQItem& entry);
  void AddBinRecordPoint(const TBinTankQItem& entry);
  void UpdateRecordPoint(const TSPTankQItem& entry);
  void MovePoint(const QString& name, float first, float second);
  void SetPointColor(const QString& name, TColor colour);
  void SetPointShown(const QString& name, int shown);
  void ShowPoint(const QString& name);
  void HidePoint(const QString& name);
  int RemovePoint(const QString& name);
  void TogglePointSelection(const QString& name);
  int FindPointIndex(const QString& name) const;
  const CiePoint* FindPoint(const QString& name) const;

  void Redraw();
  void Repaint();
  void DrawGrid();
  void Blit();

  float ZoomFit();
  float ResetView();
  float ZoomIn();
  float ZoomOut();
  void Pan(int dx, int dy);
  void BeginDrag(int x, int y);
  void DragTo(int x, int y);
  void EndDrag();

  // The bin set.
  void LoadBinFile(const QString& path, bool ellipseMode);
  void SetEllipseMode(bool ellipses);
  void ShowEllipses(bool ellipses);
  void SetEllipseSteps(int steps) { ellipseSteps_ = steps; }
  void SetBin(const TBinRecord& record, int index);
  void SetEllipse(const TEllipseRecord& record, int index);
  void SetBinCount(int count);
  void SetEllipseCount(int count);
  std::string GetBinTitle() const;
  // False and an empty text when no bin holds the point.
  bool GetBinNames(std::string& names, float x, float y);
  bool GetEllipseStep(std::string& step, float x, float y) const;

  // Paints what the target shows onto `painter`, the target's top-left corner at (0, 0); the
  // grid's labels go into `texts` when given.
  void Paint(QPainter& painter, PaintedTexts* texts = nullptr) const;
  // What the target shows, as a picture of the target's size.
  QImage Picture() const;

  CieMode mode() const { return mode_; }
  QSize target() const { return target_; }
  QSize pictureSize() const { return pictureSize_; }
  bool generatedPicture() const { return picture_.isNull(); }
  // The size of the zoomed picture's bitmap, of which the target shows a part.
  QSize bitmapSize() const;
  int zoomIndex() const { return zoomIndex_; }
  float scale() const { return scale_; }
  float xOffset() const { return xOffset_; }
  float yOffset() const { return yOffset_; }
  int ellipseSteps() const { return ellipseSteps_; }
  bool quadrangleMode() const { return quadrangleMode_; }
  bool ellipseMode() const { return ellipseMode_; }
  const std::vector<LocusPoint>& locus() const { return locus_; }
  const std::vector<CiePoint>& points() const { return points_; }
  int selectedIndex() const { return selected_; }
  const TBinMgr& binManager() const { return bins_; }
  // Where a chromaticity of the painter's mode lies on the target.
  QPoint TargetPixel(float first, float second) const;
  // The grid lines the target shows at the present zoom and offsets: 10 x the zoom step's grid
  // factor divisions each way, of which those in view.
  std::vector<CieGridLine> GridLines() const;
  int GridDivisions() const { return 10 * kGridFactors[static_cast<std::size_t>(zoomIndex_)]; }

 private:
  void changed() const;
  QPoint offsetPixels() const;
  void refreshLayer() const;
  void paintBins(QPainter& painter) const;
  void paintEllipses(QPainter& painter) const;
  void paintPoints(QPainter& painter) const;
  void paintGrid(QPainter& painter, PaintedTexts* texts) const;

  QSize target_;
  CieMode mode_;
  int option_;
  QImage picture_;
  QSize pictureSize_;
  std::function<void()> updateRequest_;

  int selected_ = -1;
  float scale_ = 1.0f;
  float xOffset_ = 0.0f;
  float yOffset_ = 0.0f;
  int zoomIndex_ = 0;
  float fitScale_ = 1.0f;
  std::vector<LocusPoint> locus_;
  std::vector<CiePoint> points_;
  bool drag_ = false;
  QPoint last_;
  bool quadrangleMode_ = false;
  bool ellipseMode_ = false;
  int ellipseSteps_ = 3;
  TBinMgr bins_;

  // The picture and locus of the shown part, and what they were made for.
  struct LayerKey {
    QSize target;
    QSize bitmap;
    QPoint offset;
    bool operator==(const LayerKey&) const = default;
  };
  // The picture of the shown part, without the locus, and what it was made for.
  void refreshBackground(const LayerKey& key) const;

  mutable QImage layer_;
  mutable LayerKey layerKey_;
  mutable QImage background_;
  mutable LayerKey backgroundKey_;
  mutable QImage spare_;  // the buffer the next background is made in
};

}  // namespace orva
