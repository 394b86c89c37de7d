// The record grid of the view as the place where results are picked: ticking, clicking a row,
// colouring, the memo cell, removing, and the Select and Remove menus.
#include <QAbstractItemModel>
#include <QTableView>

#include "view/cie/sp_exp_cie.h"
#include "view/record_table/frm_sp_data.h"
#include "view/page/frm_view.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/spectrum/frm_sptm.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/page/view_prompts.h"

namespace orva {

QString TfrmView::rowName(int gridRow) const {
  const QAbstractItemModel* shown = frmSpData1->dbgTank->model();
  return shown->index(gridRow, kSpExpNameField).data(Qt::DisplayRole).toString();
}

void TfrmView::frmSpData1dbgTankMouseUp(Qt::MouseButton, int x, int y) {
  TSpExpCDS* records = table();
  if (continuousCaptureRunning == 1 || !records || records->rowCount() == 0) return;
  const QModelIndex cell = frmSpData1->dbgTank->indexAt(QPoint(x, y));
  if (!cell.isValid()) return;
  const QString name = rowName(cell.row());
  TSPTankQItem* entry = queue_.Find(name);
  if (!entry) return;
  // The cell click that follows writes State and the flag for good; what follows here sees the
  // state the click will give.
  if (cell.column() == kSpExpStateField) entry->flags = entry->flags != 0 ? 0 : 1;
  TSpExpSptm* chart = sptm();
  if (CountShownRecords() == 0) {
    chart->currentEntry = entry;
    HideAllRecords();
    frmQuickView1->ShowRecordByName(name);
    chart->ClearArea();
    chart->FillArea(*entry);
  } else {
    chart->ClearArea();
    frmQuickView1->ShowRecordByName(name);
    ToggleHighlight(name);
    if (currentEntry_) HideRecord(currentEntry_->name.text());
    if (entry->flags != 0) {
      currentEntry_ = entry;
      ShowRecord(name);
    }
  }
  chart->currentEntry = entry;
  frmSptm1->SearchPeak(*entry);
  for (TSpExpCIE* painter : {cie1931(), cie1976()}) painter->ShowPoint(name);
}

void TfrmView::frmSpData1dbgTankCellClick(int column) {
  frmSpData1->SetRowSelect(false);
  TSpExpCDS* records = table();
  if (!records || records->rowCount() == 0) return;
  const QModelIndex current = frmSpData1->dbgTank->currentIndex();
  if (!current.isValid()) return;
  const QString name = rowName(current.row());
  const int row = records->RowOf(name);
  if (row < 0) return;
  frmSpData1->SetEditing(column == kSpExpMemoField);
  if (column == kSpExpStateField) {
    const bool shown = !records->Value(row, kSpExpStateField).toBool();
    records->SetState(name, shown);
    queue_.SetShown(name, shown);
    if (currentEntry_ && currentEntry_->name.text() == name) currentEntry_ = nullptr;
    SetRecordShown(name, shown);
  } else if (column == kSpExpColorField) {
    TSPTankQItem* entry = queue_.Find(name);
    TColor colour = entry ? entry->color : records->Value(row, kSpExpColorField).value<TColor>();
    if (!prompts_.chooseColour(colour)) return;
    queue_.SetColor(name, colour);
    records->SetColor(name, colour);
    sptm()->SetRecordColor(name, colour);
    for (TSpExpCIE* painter : {cie1931(), cie1976()}) painter->SetPointColor(name, colour);
  } else if (column == kSpExpSaveField) {
    // Rows read from files have no Save button.
    if (TSPTankQItem* entry = queue_.Find(name); entry && entry->measured == 1) SaveRecordFile(*entry);
  } else if (column == kSpExpRemoveField) {
    if (!prompts_.confirm(GetMsg("M_CONFIRMATION"), GetMsg("M_VIEW_REMOVE_ITEM"))) return;
    RemoveRecord(name);
    sptm()->ClearArea();
  }
}

void TfrmView::frmSpData1S1Click() { SelectAll(); }

void TfrmView::frmSpData1S2Click() { SelectNone(); }

void TfrmView::frmSpData1miRemoveSelDataClick() {
  RemoveTicked();
  sptm()->ClearArea();
  sptm()->HidePeakMarks();
}

void TfrmView::frmSpData1miRemoveAllDataClick() {
  RemoveAll();
  sptm()->ClearArea();
  sptm()->HidePeakMarks();
}

// The table sets every row's State itself, whatever order the grid shows, so a sort on State
// cannot make the walk skip rows.
void TfrmView::SelectAll() {
  sptm()->ClearArea();
  TSpExpCDS* records = table();
  if (records->rowCount() == 0) return;
  for (const QString& name : records->SetAllStates(true)) {
    queue_.SetShown(name, true);
    ShowRecord(name);
  }
  currentEntry_ = nullptr;
}

void TfrmView::SelectNone() {
  for (const QString& name : table()->SetAllStates(false)) {
    queue_.SetShown(name, false);
    HideRecord(name);
  }
}

void TfrmView::RemoveTicked() {
  TSpExpCDS* records = table();
  if (records->rowCount() == 0) {
    currentEntry_ = nullptr;
    return tell("M_VIEW_NO_DATA_REMOVE");
  }
  QStringList ticked;
  for (const QString& name : records->Names())
    if (records->Value(records->RowOf(name), kSpExpStateField).toBool()) ticked << name;
  if (ticked.isEmpty()) return tell("M_VIEW_NO_DATA_SELECTED");
  if (!prompts_.confirm(GetMsg("M_CONFIRMATION"), GetMsg("M_VIEW_REMOVE_SELECTED_ITEMS"))) return;
  for (const QString& name : ticked) {
    if (queue_.Find(name)) HideRecord(name);
    RemoveRecord(name);
  }
}

void TfrmView::RemoveAll() {
  TSpExpCDS* records = table();
  if (records->rowCount() == 0) {
    currentEntry_ = nullptr;
    return tell("M_VIEW_NO_DATA_REMOVE");
  }
  if (!prompts_.confirm(GetMsg("M_CONFIRMATION"), GetMsg("M_VIEW_REMOVE_ALL_ITEMS"))) return;
  // A row whose entry the queue no longer has goes as well, so that the table ends empty.
  for (const QString& name : records->Names())
    if (!RemoveRecord(name)) records->Remove(name);
  currentEntry_ = nullptr;
}

}  // namespace orva
