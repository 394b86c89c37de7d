// The binning page's result: a capture or a loaded measurement, its point on both diagrams, its
// bins and ellipse step, its quantities.
#include <QLabel>

#include "app/language/read_refusal_text.h"
#include "binning/frame_bin.h"
#include "view/cie/sp_exp_cie.h"

namespace orva {

// Turns a meter reading or a measurement file into a queue entry and shows it as a point on both
// diagrams, with its bin names, ellipse step and values. Both routes first take the first entry
// out of the queue, then add the new one and pass it to showResult. The entry on show is reached
// through currentEntry_, which points into the queue or, once that entry has been removed, at the
// object held by shownEntry_.
void TframeBin::sbtnBinCaptureClick() {
  if (!meter_.device) return tell("M_DEV_CONNECT_FIRST");
  RemoveFirstEntry();
  CaptureAndClassify();
}

void TframeBin::sbtnBinCapture2Click() { sbtnBinCaptureClick(); }

TBinTankQItem* TframeBin::CaptureAndClassify() {
  if (!meter_.device) return nullptr;
  const std::unique_ptr<ColourResult> record = measure();
  if (!record) return nullptr;
  TBinTankQItem* entry = queue_.AddMeasurement(*record, deviceModel(), deviceSerial());
  if (!entry) return nullptr;
  // The setting is read through the pointer at each capture, so a change made elsewhere counts at
  // once; a null pointer means no beep.
  if (passSound_ && *passSound_) prompts().beep();
  showResult(*entry);
  reportOverExposure(*record);
  return entry;
}

void TframeBin::showResult(const TBinTankQItem& entry) {
  onBothPainters([&entry](TSpExpCIE& painter) { painter.AddBinRecordPoint(entry); });
  Classify(entry);
  ShowValues(entry);
  currentEntry_ = const_cast<TBinTankQItem*>(&entry);
  // Dropped only after currentEntry_ has moved on, so the pointer never refers to a freed entry.
  if (shownEntry_.get() != currentEntry_) shownEntry_.reset();
}

void TframeBin::Classify(const TBinTankQItem& entry) {
  const float x = entry.result->yxy[1];
  const float y = entry.result->yxy[2];
  std::string names;
  if (cie1931_->GetBinNames(names, x, y))
    slblBinName_->setText(QStringLiteral("BIN: ") + QString::fromStdString(names));
  else
    slblBinName_->setText(GetMsg("M_BIN_GET_NOTHING"));
  std::string step;
  slSDCM_->setText(cie1931_->GetEllipseStep(step, x, y) ? QString::fromStdString(step) : QStringLiteral("0"));
}

void TframeBin::RemoveFirstEntry() {
  const TBinTankQItem* first = queue_.First();
  if (!first) return;
  const QString name = first->name.text();
  std::unique_ptr<TBinTankQItem> removed = queue_.Remove(name);
  if (!removed) return;
  // The shown values stay those of the current entry until another replaces it.
  if (currentEntry_ == removed.get()) shownEntry_ = std::move(removed);
  onBothPainters([&name](TSpExpCIE& painter) { painter.RemovePoint(name); });
}

TBinTankQItem* TframeBin::LoadMeasurement(const QString& path, ReadRefusal* why) {
  // The old entry goes before the file is read, so a refused file still costs its point on both
  // diagrams, while the shown values stay.
  RemoveFirstEntry();
  TBinTankQItem* entry = queue_.AddFromFile(path, why);
  if (entry) showResult(*entry);
  return entry;
}

void TframeBin::miBinLoadMKClick() {
  const QString path = files().openFileName(QStringLiteral("Excel files (*.xls;)|*.xls;"));
  if (path.isEmpty()) return;
  ReadRefusal why;
  if (LoadMeasurement(path, &why)) return;
  QString text = GetMsg("M_LOG_LOAD_WRONG_FILE");
  if (why.refused()) text += QLatin1Char('\n') + ReadRefusalText(why, [this](const char* key) { return GetMsg(key); });
  prompts().showMessage(text);
}

}  // namespace orva
