#pragma once
// The record table's rows as the file and report commands walk them: in the order the grid
// shows them (sorted or not), each with what the commands read of it.
#include <QString>
#include <vector>

namespace orva {

class TfrmSpData;

struct ViewTableRow {
  int row = -1;  // the row in the record table itself
  QString name;
  bool ticked = false;  // State
  QString memo;
};

struct ViewRowCounts {
  int rows = 0;
  int ticked = 0;
};

// Empty before the table is made.
std::vector<ViewTableRow> ViewTableRows(const TfrmSpData& grid);
ViewRowCounts CountViewRows(const TfrmSpData& grid);

}  // namespace orva
