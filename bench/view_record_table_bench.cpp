// Filling the measurement view's record table with 1,000 results, as loading a large table file
// does: every row formats its 59 quantities. Once into the table alone, once into the grid with
// a sort on a column, which re-sorts as the rows come. The goal is under 100 ms for 1,000 rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/queues/queue_entry.h"
#include "data/queues/sp_tank_q_item.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_cds.h"

namespace {

using namespace orva;

constexpr int kRows = 1000;

std::vector<std::unique_ptr<TSPTankQItem>> MakeEntries() {
  std::vector<std::unique_ptr<TSPTankQItem>> entries;
  for (int i = 0; i < kRows; ++i) {
    std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
    entry->name = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    entry->measured = 1;
    entry->flags = i % 3 == 0;
    entry->color = static_cast<TColor>(i * 0x010203);
    entry->model = QStringLiteral("M-100");
    entry->serial = QStringLiteral("12345678");
    entry->timeText = QStringLiteral("2024/01/02_10:11:12");
    ColourResult& result = *entry->result;
    result.cct = static_cast<std::uint32_t>(2700 + i * 7);
    result.yxy[1] = 0.3f + static_cast<float>(i) * 1e-4f;
    result.yxy[2] = 0.33f;
    result.illuminance = 100.0f + static_cast<float>(i);
    result.ra = 80.0f + static_cast<float>(i % 20);
    for (int r = 0; r < kRenderingSamples; ++r) result.ri[r] = 50.0f + static_cast<float>(r);
    result.ppfd = 12.345f;
    result.irradiance = 1.25f;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void FillRecordTable(benchmark::State& state) {
  const auto entries = MakeEntries();
  for (auto _ : state) {
    TSpExpCDS table{NumberSeparators{}};
    for (const auto& entry : entries) table.Add(*entry);
    benchmark::DoNotOptimize(table.rowCount());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(FillRecordTable)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void FillSortedGrid(benchmark::State& state) {
  const auto entries = MakeEntries();
  for (auto _ : state) {
    TfrmSpData grid;
    grid.Init(nullptr, nullptr, nullptr, NumberSeparators{});
    grid.dbgTankTitleClick(13);
    grid.dbgTankTitleClick(13);
    for (const auto& entry : entries) grid.AddRecord(*entry);
    benchmark::DoNotOptimize(grid.table()->rowCount());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(FillSortedGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
