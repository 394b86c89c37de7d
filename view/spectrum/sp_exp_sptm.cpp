/*
 * Keeps a spectrum chart, its wavelength marks and the marks grid in step with the entries of a
 * queue. An entry's result becomes points for the scale mode and photon unit in use, held in a
 * line series that is later found by the entry's name. A change to the absolute or fitted scale
 * stores yMaximum first, then sets the mode, which redraws the marks to that height, and last sets
 * the left axis. Grid rows follow the record series that are active and on the chart, so a change
 * of either calls for RebuildGrid, while a dragged mark needs only FillMarkValues.
 */
#include "view/spectrum/sp_exp_sptm.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "data/queues/t_color_qcolor.h"
#include "view/spectrum/wavelength_color.h"

namespace orva {
namespace {

struct MarkDefault {
  const char16_t* name;
  std::int32_t wavelength;
  TColor colour;
};

constexpr MarkDefault kMarkDefaults[TSpExpSptm::kMarkCount] = {
    {u"Mark1", 400, 0xFF0000},     {u"Mark2", 410, 0x0000FF}, {u"Mark3", 420, 0x008000},
    {u"Mark4", 430, 0x800080},     {u"Peak", 440, 0x0000A4},  {u"Half WL H", 450, 0xFFF0D7},
    {u"Half WL L", 460, 0xFFF0D7},
};

constexpr int kShowRow = 1;
constexpr int kColourRow = 2;
constexpr int kWavelengthRow = 3;

// A chart value truncated to a whole wavelength, held within an int for values off the axis.
std::int32_t wholeValue(double value) {
  // NaN passes through clamp unchanged and converting it to an integer is undefined, so non-finite
  // values are turned into 0 first.
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value, -2.0e9, 2.0e9));
}

// Replaces the line's points with two at the same x, from the axis floor at 0 up to the given
// height.
void setVerticalLine(ChartSeries& line, std::int32_t wavelength, double height) {
  line.Clear();
  line.points = {QPointF(wavelength, 0.0), QPointF(wavelength, height)};
}

}  // namespace

// The mark lines are created but not attached, matching their shown value of 0, while the area is
// attached but inactive until FillArea. RebuildGrid comes last because it reads the names and
// wavelengths of the marks.
TSpExpSptm::TSpExpSptm(SpectrumChartModel& chart, QTableWidget& grid, ColourChooser colourDialog, TSPTankQMgr& tank)
    : chart_(chart), grid_(grid), tank_(tank), colourDialog_(std::move(colourDialog)) {
  SetAxisMax(1.0);
  chart_.bottom.minimum = 360.0;
  chart_.bottom.maximum = 780.0;
  chart_.bottom.increment = 0.0;
  for (int i = 0; i < kMarkCount; ++i) {
    SptmMark& mark = marks_[static_cast<std::size_t>(i)];
    mark.name = QString::fromUtf16(kMarkDefaults[i].name);
    mark.wavelength = kMarkDefaults[i].wavelength;
    mark.colour = kMarkDefaults[i].colour;
    mark.line = chart_.CreateSeries();
    mark.line->title = mark.name;
    mark.line->colour = mark.colour;
    mark.line->penWidth = 2;
    setVerticalLine(*mark.line, mark.wavelength, 1.0);
  }
  area_ = chart_.CreateSeries(ChartSeries::Kind::Area);
  area_->active = false;
  area_->transparency = 20;
  chart_.Attach(area_);
  RebuildGrid();
}

void TSpExpSptm::AddRecord(TSPTankQItem& entry) { AttachSeries(CreateSeries(entry, scaleMode)); }

// The new series joins series_ only after it is filled, so a refill of all records started by
// FitScale does not touch it. It is not on the chart yet; AddRecord attaches it.
ChartSeries* TSpExpSptm::CreateSeries(TSPTankQItem& entry, ScaleMode mode) {
  ChartSeries* series = chart_.CreateSeries();
  FillSeries(entry, *series, mode);
  series_.push_back(series);
  return series;
}

void TSpExpSptm::FillSeries(TSPTankQItem& entry, ChartSeries& series, ScaleMode mode) {
  currentEntry = &entry;
  series.title = entry.name;
  series.colour = entry.color;
  series.penWidth = 1;
  series.Clear();
  // Fitting comes before the points are made, because it can change scaleMode and refill the other
  // lines. It takes the peak from the tank, so the entry counts towards the scale only if the tank
  // already holds it.
  if (mode == ScaleMode::Fit) FitScale();
  series.points = SpectrumChartPoints(*entry.result, mode, photon != 0, PointSource::Fill);
  changed();
}

// Unlike FillSeries, this takes the stored scaleMode and leaves title, colour, pen width and
// currentEntry alone. It does not call FitScale, so FitScale can refill every record without
// calling itself again.
void TSpExpSptm::RefillSeries(const TSPTankQItem& entry, ChartSeries& series) {
  series.Clear();
  series.points = SpectrumChartPoints(*entry.result, scaleMode, photon != 0, PointSource::Refill);
  changed();
}

void TSpExpSptm::RefreshRecord(const TSPTankQItem& entry) {
  if (ChartSeries* series = FindSeries(entry.name)) RefillSeries(entry, *series);
}

// Entries without a series are skipped, and a series that was detached is not attached again here.
void TSpExpSptm::RefreshAndShowRecords(std::span<TSPTankQItem* const> entries) {
  for (const TSPTankQItem* entry : entries) {
    ChartSeries* series = FindSeries(entry->name);
    if (series == nullptr) continue;
    RefillSeries(*entry, *series);
    series->active = true;
  }
  RebuildGrid();
  changed();
}

void TSpExpSptm::RefillAll() {
  for (const auto& entry : tank_.Entries()) RefreshRecord(*entry);
}

void TSpExpSptm::RemoveRecord(const QString& name) {
  ChartSeries* series = FindSeries(name);
  if (series == nullptr) return;
  // Only the list entry and the place on the chart go; the chart model still owns the series
  // object.
  std::erase(series_, series);
  chart_.Detach(series);
  // A series that is gone can no longer be highlighted, and its grid row goes with it.
  if (highlighted_ == series) highlighted_ = nullptr;
  RebuildGrid();
  changed();
}

void TSpExpSptm::HideRecord(const QString& name) {
  // The current entry is cleared before the lookup, so this happens even when no series has the
  // name.
  currentEntry = nullptr;
  ChartSeries* series = FindSeries(name);
  if (series == nullptr) return;
  series->active = false;
  RebuildGrid();
  changed();
}

void TSpExpSptm::ShowRecord(const QString& name) {
  ChartSeries* series = FindSeries(name);
  if (series == nullptr) return;
  series->active = true;
  RebuildGrid();
  changed();
}

void TSpExpSptm::SetRecordColor(const QString& name, TColor colour) {
  if (ChartSeries* series = FindSeries(name)) {
    series->colour = colour;
    changed();
  }
}

// At most one record is highlighted, with pen width 2. Naming it again removes the highlight, and
// naming another moves it there and sets the former one back to 1.
void TSpExpSptm::ToggleHighlight(const QString& name) {
  ChartSeries* series = FindSeries(name);
  if (series == nullptr) return;
  if (highlighted_ == series) {
    series->penWidth = 1;
    highlighted_ = nullptr;
  } else {
    if (highlighted_ != nullptr) highlighted_->penWidth = 1;
    series->penWidth = 2;
    highlighted_ = series;
  }
  changed();
}

void TSpExpSptm::ClearArea() {
  area_->Clear();
  changed();
}

void TSpExpSptm::FillArea(TSPTankQItem& entry) {
  currentEntry = &entry;
  area_->title = entry.name;
  area_->penVisible = false;
  area_->points = SpectrumChartPoints(*entry.result, scaleMode, photon != 0, PointSource::Fill);
  area_->pointColours.clear();
  area_->pointColours.reserve(area_->points.size());
  const float start = entry.result->mainSpectrum->start;
  // Point i is coloured as wavelength start + i, so the points must lie one nanometre apart. With
  // a start of 380, point 20 gets the colour of 400.
  for (std::size_t i = 0; i < area_->points.size(); ++i)
    area_->pointColours.push_back(WavelengthToColor(start + static_cast<float>(i)));
  area_->active = true;
  chart_.Attach(area_);
  changed();
}

void TSpExpSptm::SetAxisMax(double value) {
  chart_.left.minimum = 0.0;
  chart_.left.maximum = value;
  // Above 1 the step is a tenth of the whole part, so 57.8 gives 5.7. Up to 1 the value itself is
  // used, since truncating 0.5 would give a step of 0.
  chart_.left.increment = value > 1.0 ? 0.1 * std::trunc(value) : 0.1 * value;
  chart_.left.labels = true;
  changed();
}

void TSpExpSptm::SetMode(ScaleMode mode) {
  if (mode != scaleMode) {
    scaleMode = mode;
    RefillAll();
  }
  // The marks are placed even when the mode stays the same, because yMaximum may have changed.
  // Callers therefore set yMaximum before they call this.
  PlaceMarks();
}

void TSpExpSptm::SetRelativeScale() {
  SetMode(ScaleMode::Relative);
  SetAxisMax(1.0);
}

// The axis gets one unit of headroom: a value of 100 gives an axis and mark lines up to 101.
// SetMaxValue uses its value as it is and keeps the mode.
void TSpExpSptm::SetAbsoluteScale(float value) {
  yMaximum = value + 1.0f;
  SetMode(ScaleMode::Absolute);
  SetAxisMax(value + 1.0f);
}

void TSpExpSptm::SetMaxValue(float value) {
  yMaximum = value;
  PlaceMarks();
  SetAxisMax(value);
}

void TSpExpSptm::FitScale() {
  const float peak = tank_.MaxPeak(photon != 0);
  // The marks are drawn higher than the axis so that they cross the whole plot: a peak of 50 gives
  // lines up to 52 on an axis ending at 50.
  yMaximum = peak + 2.0f;
  lastFittedMaximum = peak;
  SetMode(ScaleMode::Fit);
  SetAxisMax(peak);
}

void TSpExpSptm::AttachSeries(ChartSeries* series) {
  if (series == nullptr || chart_.IsOnChart(series)) return;
  chart_.Attach(series);
  RebuildGrid();
  changed();
}

void TSpExpSptm::DetachSeries(ChartSeries* series) {
  if (series == nullptr || !chart_.IsOnChart(series)) return;
  chart_.Detach(series);
  RebuildGrid();
  changed();
}

// Compares the mark's own name, not the translated column title, so lookups do not depend on the
// language.
SptmMark* TSpExpSptm::FindMark(const QString& name) {
  for (SptmMark& mark : marks_)
    if (mark.name == name) return &mark;
  return nullptr;
}

SptmMark* TSpExpSptm::MarkAt(int index) {
  if (index < 0 || index >= kMarkCount) return nullptr;
  return &marks_[static_cast<std::size_t>(index)];
}

void TSpExpSptm::SetMark(const QString& name, std::int32_t wavelength, double height) {
  SptmMark* mark = FindMark(name);
  if (mark == nullptr) return;
  setVerticalLine(*mark->line, wavelength, height);
  mark->line->active = true;
  AttachSeries(mark->line);
  mark->shown = 1;
  mark->wavelength = wavelength;
  // The rebuild inside AttachSeries ran before shown and wavelength were stored, and does not run
  // at all if the line was already on the chart, so the grid is rebuilt here.
  RebuildGrid();
  FillMarkValues();
  changed();
}

void TSpExpSptm::MoveMark(const QString& name, std::int32_t wavelength) {
  SptmMark* mark = FindMark(name);
  if (mark == nullptr) return;
  // Relative curves use an axis ending at 1; in the other modes the line reaches yMaximum. The
  // grid is not updated here, so callers that need new values call FillMarkValues.
  setVerticalLine(*mark->line, wavelength, scaleMode == ScaleMode::Relative ? 1.0 : yMaximum);
  mark->wavelength = wavelength;
  changed();
}

void TSpExpSptm::MoveMarkToHundred(const QString& name, std::int32_t wavelength) {
  SptmMark* mark = FindMark(name);
  if (mark == nullptr) return;
  setVerticalLine(*mark->line, wavelength, 100.0);
  mark->wavelength = wavelength;
  changed();
}

// Hidden marks are placed too, so a line already has the right height when it is shown later.
void TSpExpSptm::PlaceMarks() {
  for (const SptmMark& mark : marks_) MoveMark(mark.name, mark.wavelength);
}

void TSpExpSptm::SetMarkColor(SptmMark& mark, TColor colour) {
  mark.colour = colour;
  mark.line->colour = colour;
  changed();
}

void TSpExpSptm::HidePeakMarks() {
  // The lookup is used without a check because the default marks include this name.
  SptmMark* peak = FindMark(kPeakMark);
  chart_.Detach(peak->line);
  peak->shown = 0;
  RebuildGrid();
  FillMarkValues();
  changed();
}

// A press while a mark is picked drops it wherever the cursor is. baseWidth is the normal pen
// width: a picked line is one wider, and dropping it restores the width passed then. If lines
// overlap, the first in mark order wins, and the peak mark cannot be picked.
void TSpExpSptm::ChartMouseDown(int x, int y, int baseWidth) {
  if (pick_) {
    pickedLine_->penWidth = baseWidth;
    pickedLine_ = nullptr;
    pick_ = false;
    changed();
    return;
  }
  for (SptmMark& mark : marks_) {
    if (!mark.line->active || mark.name == kPeakMark || !chart_.HitTest(*mark.line, QPoint(x, y))) continue;
    pick_ = true;
    pickedLine_ = mark.line;
    pickedLine_->penWidth = baseWidth + 1;
    changed();
    return;
  }
}

// The picked line's title is its mark's name, given in the constructor, so it serves as the key
// for the move. The wavelength is cut to a whole number, 455.9 becoming 455.
void TSpExpSptm::dragTo(int x, void (TSpExpSptm::*move)(const QString&, std::int32_t)) {
  if (!pick_) return;
  (this->*move)(pickedLine_->title, wholeValue(chart_.ValueX(x)));
  FillMarkValues();
}

void TSpExpSptm::DragMark(int x) { dragTo(x, &TSpExpSptm::MoveMark); }

void TSpExpSptm::DragMarkToHundred(int x) { dragTo(x, &TSpExpSptm::MoveMarkToHundred); }

// Returns the first match, so of two entries with the same name only the earlier one can be
// reached.
ChartSeries* TSpExpSptm::FindSeries(const QString& name) const {
  for (ChartSeries* series : series_)
    if (series->title == name) return series;
  return nullptr;
}

// RebuildGrid and FillMarkValues both take their rows from here, which keeps titles and values on
// the same row.
std::vector<ChartSeries*> TSpExpSptm::gridSeries() const {
  std::vector<ChartSeries*> rows;
  for (ChartSeries* series : series_)
    if (series->active && chart_.IsOnChart(series)) rows.push_back(series);
  return rows;
}

void TSpExpSptm::setCell(int column, int row, const QString& text) {
  if (QTableWidgetItem* item = grid_.item(row, column)) {
    item->setText(text);
    return;
  }
  auto* item = new QTableWidgetItem(text);
  // Enabled alone means the user can neither edit nor select the cell. The table owns the item
  // once it is set.
  item->setFlags(Qt::ItemIsEnabled);
  grid_.setItem(row, column, item);
}

void TSpExpSptm::RebuildGrid() {
  for (int row = kWavelengthRow; row < grid_.rowCount(); ++row)
    for (int column = 0; column < grid_.columnCount(); ++column) setCell(column, row, QString());
  grid_.setColumnCount(kMarkCount + 1);
  const std::vector<ChartSeries*> rows = gridSeries();
  // Four fixed rows come first, so two shown series give six rows.
  grid_.setRowCount(kFirstSeriesRow + static_cast<int>(rows.size()));
  setCell(0, 0, titles_.name);
  for (std::size_t i = 0; i < kMarkCount; ++i)
    setCell(static_cast<int>(i) + 1, 0, titles_.marks[i].isEmpty() ? marks_[i].name : titles_.marks[i]);
  setCell(0, kShowRow, titles_.show);
  setCell(0, kColourRow, titles_.colour);
  setCell(0, kWavelengthRow, titles_.wavelength);
  for (std::size_t i = 0; i < rows.size(); ++i) setCell(0, kFirstSeriesRow + static_cast<int>(i), rows[i]->title);
  const QFontMetrics metrics = grid_.fontMetrics();
  int widest = 0;
  for (int row = 0; row < grid_.rowCount(); ++row) {
    const QTableWidgetItem* item = grid_.item(row, 0);
    // Text width plus 6, at least 20, then 10 more for the column, capped at kMaximumTitleWidth: a
    // widest text of 40 pixels gives 56.
    const int width = std::max(20, metrics.horizontalAdvance(item ? item->text() : QString()) + 6);
    widest = std::max(widest, width);
  }
  grid_.setColumnWidth(0, std::min(widest + 10, kMaximumTitleWidth));
  FillMarkValues();
}

void TSpExpSptm::SetGridTitles(GridTitles titles) {
  titles_ = std::move(titles);
  RebuildGrid();
}

void TSpExpSptm::FillMarkValues() {
  for (int i = 0; i < kMarkCount; ++i) {
    const SptmMark& mark = marks_[static_cast<std::size_t>(i)];
    setCell(i + 1, kShowRow, mark.shown != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    setCell(i + 1, kWavelengthRow, QString::number(mark.wavelength));
  }
  const std::vector<ChartSeries*> rows = gridSeries();
  // The fitted scale reads absolute values too; only the relative mode asks for relative ones.
  const bool absolute = scaleMode != ScaleMode::Relative;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = kFirstSeriesRow + static_cast<int>(r);
    // Called without a rebuild, the grid may have fewer rows than there are shown series; the
    // surplus waits for RebuildGrid.
    if (row >= grid_.rowCount()) break;
    for (int i = 0; i < kMarkCount; ++i) {
      const SptmMark& mark = marks_[static_cast<std::size_t>(i)];
      if (mark.shown == 0) {
        setCell(i + 1, row, QStringLiteral(" "));
        continue;
      }
      const float value = tank_.ValueAt(rows[r]->title, mark.wavelength, absolute, photon != 0);
      // asprintf formats with a point whatever the locale.
      setCell(i + 1, row, QString::asprintf("%3.5f", static_cast<double>(value)));
    }
  }
}

// Column 0 holds the titles, so column c belongs to mark c - 1. The fill starts 4 pixels left of
// the cell.
void TSpExpSptm::GridDrawCell(QPainter& painter, int column, int row, QRect rect) const {
  if (column < 1 || column > kMarkCount) return;
  const SptmMark& mark = marks_[static_cast<std::size_t>(column - 1)];
  const QRect widened = rect.adjusted(-4, 0, 0, 0);
  if (row == kShowRow) {
    painter.fillRect(widened, Qt::black);
    if (mark.name == kPeakMark) return;
    QStyleOptionButton box;
    // The box is a centred square of at most 16 pixels, smaller if the cell is.
    const int side = std::min({rect.width(), rect.height(), 16});
    box.rect = QRect(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    box.state = QStyle::State_Enabled | (mark.shown != 0 ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
  } else if (row == kColourRow) {
    painter.fillRect(widened, QColorOf(mark.colour));
  }
}

void TSpExpSptm::GridMouseDown(int x, int y) {
  const QModelIndex cell = grid_.indexAt(QPoint(x, y));
  if (cell.isValid()) gridCellDown(cell.column(), cell.row());
}

void TSpExpSptm::gridCellDown(int column, int row) {
  if (column < 1 || column > kMarkCount) return;
  SptmMark& mark = marks_[static_cast<std::size_t>(column - 1)];
  if (row == kShowRow) {
    mark.shown = mark.shown != 0 ? 0 : 1;
    if (mark.name == kPeakMark) return;
    if (mark.shown != 0) {
      // Attached and active change together, since hit testing needs both.
      chart_.Attach(mark.line);
      mark.line->active = true;
    } else {
      chart_.Detach(mark.line);
      mark.line->active = false;
    }
    FillMarkValues();
    changed();
  } else if (row == kColourRow) {
    // The chooser works on a copy, so cancelling leaves the mark unchanged. With no chooser set,
    // the press does nothing.
    TColor colour = mark.colour;
    if (colourDialog_ && colourDialog_(colour)) {
      SetMarkColor(mark, colour);
      // The colour cell is painted from the mark and has no text that changes, so the grid must be
      // told to repaint.
      grid_.viewport()->update();
    }
  }
}

}  // namespace orva
