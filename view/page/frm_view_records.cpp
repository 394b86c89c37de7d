// A result on all sub-frames of the view at once: drawn, refreshed, shown, hidden, removed.
#include "view/cie/frm_cie.h"
#include "view/record_table/frm_sp_data.h"
#include "view/page/frm_view.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/spectrum/frm_sptm.h"
#include "view/spectrum/sp_exp_sptm.h"

namespace orva {

void TfrmView::ShowNewRecord(TSPTankQItem& entry) {
  frmSptm1->AddRecord(entry);
  frmSpData1->AddRecord(entry);
  frmCIE1->AddRecord(entry);
  frmQuickView1->ShowRecord(entry, illuminance_);
}

void TfrmView::RefreshRecords(std::span<TSPTankQItem* const> entries) {
  if (entries.empty()) return;
  if (TSpExpCDS* records = table())
    for (const TSPTankQItem* entry : entries) records->Update(*entry);
  if (TSpExpSptm* chart = sptm()) chart->RefreshAndShowRecords(entries);
  for (TSpExpCIE* painter : {cie1931(), cie1976()})
    if (painter)
      for (const TSPTankQItem* entry : entries) painter->UpdateRecordPoint(*entry);
  // The quick view shows one entry: the last, as if each had been shown in turn.
  frmQuickView1->ShowRecord(*entries.back(), illuminance_);
}

void TfrmView::ToggleHighlight(const QString& name) {
  if (TSpExpSptm* chart = sptm()) chart->ToggleHighlight(name);
  for (TSpExpCIE* painter : {cie1931(), cie1976()})
    if (painter) painter->TogglePointSelection(name);
}

void TfrmView::SetRecordShown(const QString& name, bool shown) {
  if (shown)
    ShowRecord(name);
  else
    HideRecord(name);
}

void TfrmView::ShowRecord(const QString& name) {
  if (TSpExpSptm* chart = sptm()) chart->ShowRecord(name);
  for (TSpExpCIE* painter : {cie1931(), cie1976()})
    if (painter) painter->ShowPoint(name);
}

void TfrmView::HideRecord(const QString& name) {
  if (TSpExpSptm* chart = sptm()) chart->HideRecord(name);
  for (TSpExpCIE* painter : {cie1931(), cie1976()})
    if (painter) painter->HidePoint(name);
}

void TfrmView::HideAllRecords() {
  for (const std::unique_ptr<TSPTankQItem>& entry : queue_.Entries()) HideRecord(entry->name.text());
}

int TfrmView::CountShownRecords() const {
  int shown = 0;
  for (const std::unique_ptr<TSPTankQItem>& entry : queue_.Entries())
    if (entry->flags != 0) ++shown;
  return shown;
}

bool TfrmView::RemoveRecord(const QString& name) {
  const std::unique_ptr<TSPTankQItem> removed = queue_.Remove(name);
  if (!removed) return false;
  forgetEntry(removed.get());
  if (TSpExpCDS* records = table()) records->Remove(name);
  if (TSpExpSptm* chart = sptm()) chart->RemoveRecord(name);
  for (TSpExpCIE* painter : {cie1931(), cie1976()})
    if (painter) painter->RemovePoint(name);
  return true;
}

// The entry is freed with its removal: no reference of the page may outlive it (the queue has
// already forgotten it as a meter's latest entry, so a running continuous capture skips that
// meter from now on).
void TfrmView::forgetEntry(const TSPTankQItem* entry) {
  if (currentEntry_ == entry) currentEntry_ = nullptr;
  if (TSpExpSptm* chart = sptm(); chart && chart->currentEntry == entry) chart->currentEntry = nullptr;
}

}  // namespace orva
