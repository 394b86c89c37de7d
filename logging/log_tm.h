#pragma once
// The logging page's trend chart manager: one line series per plotted quantity, built from the
// log queue when the page loads its quantities and extended from the newest log-table row after
// each result; shows, hides and colours series by title and sets the limits of both axes.
#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/queues/log_tank_q.h"
#include "logging/log_dataset.h"
#include "logging/trend_chart.h"
#include "logging/trend_series.h"

namespace orva {

class TLogtm {
 public:
  // The chart and queue stay with the page.
  TLogtm(TrendChart& chart, const TLogTankQMgr& queue);
  ~TLogtm();
  TLogtm(const TLogtm&) = delete;
  TLogtm& operator=(const TLogtm&) = delete;

  // A series titled name, with a point per queue entry, coloured by the slot (0 to 9); false,
  // changing nothing, when a series of that title exists. The sample number is not used.
  bool AddParameter(const TLogTankQMgr& queue, const QString& name, int slot, std::int32_t sampleNumber);
  void ClearSeries();
  // One point at x on every series from the table's last row; a series whose quantity has no
  // field in the table gets none. luxFlag 1 keys an illuminance series "LUX", 0 "Lv".
  void AddLastRecord(const TLogCDS& dataset, std::int32_t x, std::uint8_t luxFlag);
  void ShowSeries(const QString& title);
  void HideSeries(const QString& title);
  void SetSeriesColor(const QString& title, const QColor& colour);

  void SetYAutomatic();
  void SetYMax(double value);
  void SetYMin(double value);
  void SetYRange(double minimum, double maximum);
  void SetXWindow(std::int32_t n);
  void SetXRange(std::int32_t first, std::int32_t last);
  std::int32_t XMaximum() const;

  const std::vector<std::unique_ptr<TrendSeries>>& SeriesList() const { return series_; }
  TrendSeries* FindSeries(const QString& title) const;

  // The colour of a new series in a slot: five colours, repeating from slot 5 on.
  static QColor SlotColor(int slot);

 private:
  void InitAxes();
  bool IsOnChart(const TrendSeries& series) const;
  void AttachSeries(TrendSeries& series);
  void DetachSeries(TrendSeries& series);
  std::unique_ptr<TrendSeries> CreateParameterSeries(const TLogTankQMgr& queue, const QString& name, int slot);
  // Fixes the left axis at what it shows before a limit changes.
  void FixLeftAxis();
  void ApplyYMax(double value);
  void ApplyYMin(double value);

  TrendChart& chart_;
  const TLogTankQMgr& queue_;
  std::vector<std::unique_ptr<TrendSeries>> series_;
  double fixedYMax_ = 0;
  double fixedYMin_ = 0;
  std::int32_t xWindow_ = 0;
  std::int32_t xFirst_ = 0;
  std::int32_t xLast_ = 0;
};

}  // namespace orva
