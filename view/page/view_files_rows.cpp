/*
 * Walks the record table in the order the grid displays it and copies out what the commands read,
 * so that a run numbers its rows as they appear on the screen.
 */
#include "view/page/view_files_rows.h"

#include <QAbstractProxyModel>
#include <QTableView>

#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_cds.h"

namespace orva {

std::vector<ViewTableRow> ViewTableRows(const TfrmSpData& grid) {
  std::vector<ViewTableRow> rows;
  const TSpExpCDS* table = grid.table();
  if (table == nullptr) return rows;
  const auto* shown = qobject_cast<const QAbstractProxyModel*>(grid.dbgTank->model());
  const int count = table->rowCount();
  rows.reserve(static_cast<std::size_t>(count));
  for (int position = 0; position < count; ++position) {
    // A proxy model maps the displayed position to the table's own row; without one the position
    // is the row.
    const int row = shown ? shown->mapToSource(shown->index(position, 0)).row() : position;
    // An invalid index has row -1, so positions beyond what the proxy shows drop out here.
    if (row < 0) continue;
    rows.push_back({row, table->Value(row, kSpExpNameField).toString(), table->Value(row, kSpExpStateField).toBool(),
                    table->Value(row, kSpExpMemoField).toString()});
  }
  return rows;
}

ViewRowCounts CountViewRows(const TfrmSpData& grid) {
  ViewRowCounts counts;
  for (const ViewTableRow& row : ViewTableRows(grid)) {
    ++counts.rows;
    if (row.ticked) ++counts.ticked;
  }
  return counts;
}

}  // namespace orva
