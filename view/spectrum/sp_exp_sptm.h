#pragma once
// The spectrum chart's bookkeeping: one line series per queue entry (found by the entry's name),
// the rainbow area under the current entry, the three scale modes and the photon unit, seven
// wavelength marks that can be dragged, and the marks grid that lists every shown series' value
// at each shown mark. It works on a chart model, a string grid, a colour chooser and a queue that
// it is given and does not own. User-interface thread only.
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "data/queues/sp_tank_q.h"
#include "data/queues/t_color.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/spectrum/spectrum_chart_points.h"

class QPainter;
class QTableWidget;

namespace orva {

struct SptmMark {
  QString name;
  std::int32_t wavelength = 0;
  std::int32_t shown = 0;
  TColor colour = 0;
  ChartSeries* line = nullptr;  // owned by the chart; on it only while the mark is shown
};

class TSpExpSptm {
 public:
  static constexpr int kMarkCount = 7;
  static constexpr int kFirstSeriesRow = 4;
  static constexpr int kMaximumTitleWidth = 100;
  static inline const QString kPeakMark = QStringLiteral("Peak");

  // The colour dialog: true with the chosen colour when the user confirms; `colour` holds the
  // colour the dialog opens with.
  using ColourChooser = std::function<bool(TColor& colour)>;

  // What the marks grid shows in the user's language: its row titles and the marks' column
  // titles in mark order, where empty the mark's name (the marks keep their names).
  struct GridTitles {
    QString name = QStringLiteral("Name");
    QString show = QStringLiteral("Show");
    QString colour = QStringLiteral("Color");
    QString wavelength = QStringLiteral("Wavelength");
    std::array<QString, kMarkCount> marks;
  };

  TSpExpSptm(SpectrumChartModel& chart, QTableWidget& grid, ColourChooser colourDialog, TSPTankQMgr& tank);
  TSpExpSptm(const TSpExpSptm&) = delete;
  TSpExpSptm& operator=(const TSpExpSptm&) = delete;

  void AddRecord(TSPTankQItem& entry);
  ChartSeries* CreateSeries(TSPTankQItem& entry, ScaleMode mode);
  void FillSeries(TSPTankQItem& entry, ChartSeries& series, ScaleMode mode);
  void RefillSeries(const TSPTankQItem& entry, ChartSeries& series);
  void RefreshRecord(const TSPTankQItem& entry);
  // Each entry's line refilled and shown, the marks grid rebuilt once for all of them.
  void RefreshAndShowRecords(std::span<TSPTankQItem* const> entries);
  void RefillAll();
  void RemoveRecord(const QString& name);
  void HideRecord(const QString& name);
  void ShowRecord(const QString& name);
  void SetRecordColor(const QString& name, TColor colour);
  void ToggleHighlight(const QString& name);

  void ClearArea();
  void FillArea(TSPTankQItem& entry);

  void SetAxisMax(double value);
  double GetAxisMax() const { return chart_.left.maximum; }
  void SetMode(ScaleMode mode);
  void SetRelativeScale();
  void SetAbsoluteScale(float value);
  void SetMaxValue(float value);
  void FitScale();

  void AttachSeries(ChartSeries* series);
  void DetachSeries(ChartSeries* series);

  SptmMark* FindMark(const QString& name);
  SptmMark* MarkAt(int index);
  void SetMark(const QString& name, std::int32_t wavelength, double height);
  void MoveMark(const QString& name, std::int32_t wavelength);
  void MoveMarkToHundred(const QString& name, std::int32_t wavelength);
  void PlaceMarks();
  void SetMarkColor(SptmMark& mark, TColor colour);
  void HidePeakMarks();

  // Mouse on the chart, in the chart's pixels: the first press picks a mark line under the
  // cursor, the next one drops it; moves drag a picked mark to the wavelength under the cursor.
  void ChartMouseDown(int x, int y, int baseWidth);
  void DragMark(int x);
  void DragMarkToHundred(int x);

  void RebuildGrid();
  // The grid's texts from now on; the grid is rebuilt with them.
  void SetGridTitles(GridTitles titles);
  void FillMarkValues();
  // Paints what the grid's own drawing leaves: the show and colour rows of the mark columns.
  void GridDrawCell(QPainter& painter, int column, int row, QRect rect) const;
  // A press on the grid, in its viewport's pixels.
  void GridMouseDown(int x, int y);

  // The series of an entry's name, or none.
  ChartSeries* FindSeries(const QString& name) const;
  const std::vector<ChartSeries*>& series() const { return series_; }
  const std::array<SptmMark, kMarkCount>& marks() const { return marks_; }
  ChartSeries* highlighted() const { return highlighted_; }
  ChartSeries* area() const { return area_; }
  bool picked() const { return pick_; }

  float yMaximum = 1.0f;
  // Other pages set the mode directly (the transmittance page's fit charts).
  ScaleMode scaleMode = ScaleMode::Relative;
  TSPTankQItem* currentEntry = nullptr;
  float lastFittedMaximum = 0.0f;
  std::uint8_t photon = 0;

  SpectrumChartModel& chart() { return chart_; }
  QTableWidget& grid() { return grid_; }
  TSPTankQMgr& tank() { return tank_; }

 private:
  void dragTo(int x, void (TSpExpSptm::*move)(const QString&, std::int32_t));
  void gridCellDown(int column, int row);
  void setCell(int column, int row, const QString& text);
  std::vector<ChartSeries*> gridSeries() const;
  void changed() const { chart_.NotifyChanged(); }

  SpectrumChartModel& chart_;
  QTableWidget& grid_;
  std::vector<ChartSeries*> series_;
  std::array<SptmMark, kMarkCount> marks_;
  TSPTankQMgr& tank_;
  ChartSeries* highlighted_ = nullptr;
  ChartSeries* pickedLine_ = nullptr;
  bool pick_ = false;
  ColourChooser colourDialog_;
  ChartSeries* area_ = nullptr;
  GridTitles titles_;
};

}  // namespace orva
