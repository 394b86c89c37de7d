/*
 * Runs the load and save commands of the measurement view on the record table's queue. A load goes
 * from the dialog to the queue, which makes the entries, and then through showLoaded to the page;
 * refusals end in a warning. A save settles the final file name first, asks before replacing a
 * file, copies the row's memo into the entry and then writes. The commands share lastFilter_, so
 * the filter one of them leaves behind is what LoadCompareFile and SaveAllToOneFileQuietly open
 * their dialogs with.
 */
#include "view/page/view_files.h"

#include <QFileInfo>
#include <vector>

#include "app/language/read_refusal_text.h"
#include "app/language/sp_lang.h"
#include "app/ui/user_prompts.h"
#include "data/files/file_extension.h"
#include "data/files/measure_file.h"
#include "data/files/measure_table_file.h"
#include "data/queues/sp_tank_q.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/page/view_files_dialogs.h"

namespace orva {
namespace {

// Spectrum text files are read as watts.
constexpr std::int32_t kSpectrumTextUnit = 2;
const QString kDataExtension = QStringLiteral(".xls");

QString fileBaseName(const QString& name) {
  // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name. Only
  // the last point ends the base: "run/a.b.xls" gives "a.b".
  const QString file = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype point = file.lastIndexOf(QLatin1Char('.'));
  return point < 0 ? file : file.left(point);
}

// A table refused whole says why as its only refusal.
ReadRefusal FileReason(const std::vector<ReadRefusal>& refused) { return refused.empty() ? ReadRefusal{} : refused.front(); }

}  // namespace

// The grid, language, prompts and dialogs are kept as references and must outlive this object; the
// seams are moved in, and an empty one is skipped when its turn comes.
ViewFiles::ViewFiles(TfrmSpData& grid, TSpLang& language, UserPrompts& prompts, ViewFileDialogs& dialogs,
                     NumberSeparators separators, PageSeams seams)
    : grid_(grid),
      language_(language),
      prompts_(prompts),
      dialogs_(dialogs),
      separators_(separators),
      seams_(std::move(seams)) {}

QString ViewFiles::msg(const char* key) const { return language_.GetMsg(QLatin1String(key)); }

void ViewFiles::showLoaded(TSPTankQItem& entry) {
  // Cleared before the seam runs, so that whatever the page sets while showing the entry stays.
  // SaveAllToOneFile later counts the entries whose flags are not 0.
  entry.flags = 0;
  if (seams_.showLoadedEntry) seams_.showLoadedEntry(entry);
}

void ViewFiles::refuseFile(const QString& path, const ReadRefusal& why) {
  QString text = msg("M_LOG_LOAD_WRONG_FILE") + QLatin1Char('\n') + path;
  // The default refusal carries no reason, and then the message ends with the path.
  if (why.refused()) text += QLatin1Char('\n') + ReadRefusalText(why, [this](const char* key) { return msg(key); });
  dialogs_.warn(msg("M_WARNING"), text);
}

void ViewFiles::tellRefusedRows(const QString& path, const std::vector<ReadRefusal>& refused) {
  if (refused.empty()) return;
  QString text = msg("M_READ_ROWS_REFUSED") + QLatin1Char('\n') + path;
  for (const ReadRefusal& row : refused)
    text += QLatin1Char('\n') + ReadRefusalText(row, [this](const char* key) { return msg(key); });
  dialogs_.warn(msg("M_WARNING"), text);
}

void ViewFiles::LoadFiles(bool excelFilter, int unitOption) {
  lastFilter_ = QLatin1String(excelFilter ? kExcelFilter : kAllFilesFilter);
  const QStringList paths = dialogs_.openFileNames(lastFilter_);
  // Leaving here on a cancelled dialog keeps the chart as it was, since the area is emptied only
  // once there are files to load.
  if (paths.isEmpty() || grid_.queue() == nullptr) return;
  if (seams_.clearChartArea) seams_.clearChartArea();
  for (const QString& path : paths) {
    // A fresh reason for each file, so a refusal never shows the reason of an earlier one; a
    // refused file does not stop those after it.
    ReadRefusal why;
    if (TSPTankQItem* entry = grid_.queue()->AddFromFile(path, unitOption, &why))
      showLoaded(*entry);
    else
      refuseFile(path, why);
  }
}

void ViewFiles::LoadMultiRecords() {
  lastFilter_ = QLatin1String(kExcelFilter);
  const QString path = dialogs_.openFileName(lastFilter_);
  if (path.isEmpty() || grid_.queue() == nullptr) return;
  std::vector<TSPTankQItem*> list;
  std::vector<ReadRefusal> refused;
  // False means that the whole table was refused, and the first refusal gives the reason. On true
  // the list holds the entries made, and rows refused on the way are reported together after the
  // good ones are shown.
  if (!grid_.queue()->AddTableFile(path, list, &refused)) return refuseFile(path, FileReason(refused));
  for (TSPTankQItem* entry : list) showLoaded(*entry);
  tellRefusedRows(path, refused);
}

void ViewFiles::LoadCompareFile() {
  // The dialog opens with the filter it had last; the Excel filter is set only after it.
  const QString path = dialogs_.openFileName(lastFilter_);
  lastFilter_ = QLatin1String(kExcelFilter);
  if (path.isEmpty() || grid_.queue() == nullptr) return;
  std::vector<TSPTankQItem*> list;
  std::vector<ReadRefusal> refused;
  if (!grid_.queue()->AddTableFileNoUv(path, list, &refused)) return refuseFile(path, FileReason(refused));
  for (TSPTankQItem* entry : list) showLoaded(*entry);
  tellRefusedRows(path, refused);
}

void ViewFiles::LoadSpectrumTextFiles() {
  lastFilter_ = QLatin1String(kAllFilesFilter);
  const QStringList paths = dialogs_.openFileNames(lastFilter_);
  // A cancelled dialog needs no test of its own: the empty list makes the loop do nothing.
  if (grid_.queue() == nullptr) return;
  for (const QString& path : paths) {
    ReadRefusal why;
    if (TSPTankQItem* entry = grid_.queue()->AddSpectrumTextFile(path, kSpectrumTextUnit, &why))
      showLoaded(*entry);
    else
      refuseFile(path, why);
  }
}

QString ViewFiles::MemoToKeep(const QString& entryName, const QString& rowMemo) {
  // For an entry named "run/lamp.xls" the memo "lamp" is dropped and "lamp 2" is kept; the
  // comparison is exact, including case.
  return rowMemo == fileBaseName(entryName) ? QString() : rowMemo;
}

void ViewFiles::applyMemoRule(TSPTankQItem& entry) const {
  const TSpExpCDS* table = grid_.table();
  const int row = table ? table->RowOf(entry.name.text()) : -1;
  // Without a table or a row for this entry there is no typed memo to take, so the entry keeps the
  // one it has.
  if (row < 0) return;
  entry.memo = MemoToKeep(entry.name.text(), table->Value(row, kSpExpMemoField).toString());
}

bool ViewFiles::SaveMemoAndFile(TSPTankQItem& entry, const QString& fileName) {
  // Has to come before the write, so that the file holds the memo typed in the row. The entry
  // keeps the new memo even when the write fails.
  applyMemoRule(entry);
  const bool written = SaveMeasureFile(fileName, entry, separators_);
  if (written && grid_.table() != nullptr) grid_.table()->MarkSaved(entry.name.text());
  return written;
}

QString ViewFiles::AddFilePrefix(const QString& path) {
  if (path.contains(QLatin1String(kSavedFilePrefix))) return path;
  // The prefix goes after the last slash: "out/a.xls" becomes "out/ESPD_a.xls". A second call
  // changes nothing.
  const qsizetype fileStart = path.lastIndexOf(QLatin1Char('/')) + 1;
  return path.left(fileStart) + QLatin1String(kSavedFilePrefix) + path.mid(fileStart);
}

ViewRowCounts ViewFiles::CountRows() const { return CountViewRows(grid_); }

bool ViewFiles::mayWrite(const QString& path) {
  // The question comes only when the file exists. Callers must pass the finished name, with
  // extension and prefix, or the answer would concern another file.
  return !QFileInfo::exists(path) ||
         dialogs_.confirm(msg("M_WARNING"), msg("M_BIN_SAVE_OVERWRITE") + path + QStringLiteral("?"));
}

QString ViewFiles::saveDialog(const QString& filter) {
  lastFilter_ = filter;
  return dialogs_.saveFileName(filter);
}

void ViewFiles::SaveRecordFile(TSPTankQItem& entry) {
  const QString chosen = saveDialog(QLatin1String(kExcelFilter));
  if (chosen.isEmpty()) return;
  // The extension and the prefix are settled before mayWrite, so the file asked about is the one
  // written and named in the message.
  const QString name = AddFilePrefix(WithFileExtension(chosen, kDataExtension));
  if (!mayWrite(name)) return;
  prompts_.showMessage(name + QLatin1Char(' ') +
                       msg(SaveMemoAndFile(entry, name) ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
}

void ViewFiles::SaveRowsToFiles(bool selectedOnly) {
  const ViewRowCounts counts = CountRows();
  if (counts.rows == 0 || (selectedOnly && counts.ticked == 0))
    return prompts_.showMessage(msg("M_VIEW_NO_DATA_SELECTED"));
  if (!dialogs_.confirm(msg("M_CONFIRMATION"),
                        msg(selectedOnly ? "M_VIEW_SAVE_SELECTED_ITEMS" : "M_VIEW_SAVE_ALL_ITEMS")))
    return;
  const QString chosen = saveDialog(QLatin1String(kExcelFilter));
  if (!chosen.isEmpty()) SaveRows(selectedOnly, chosen);
}

int ViewFiles::SaveRows(bool selectedOnly, const QString& dialogName) {
  const ViewRowCounts counts = CountRows();
  // Decides the naming for the whole walk: with more than one chosen row the names are numbered
  // from position 0, while a single one takes the dialog's name without a number.
  const int chosenRows = selectedOnly ? counts.ticked : counts.rows;
  int position = 0;
  int saved = 0;
  QStringList failed;
  for (const ViewTableRow& row : ViewTableRows(grid_)) {
    if (selectedOnly && !row.ticked) continue;
    // Each chosen row keeps its own number, so a declined or failed file moves no other name.
    const QString name = AddFilePrefix(chosenRows > 1 ? NumberedFileName(dialogName, position, kDataExtension)
                                                      : WithExtensionAdded(dialogName, kDataExtension));
    ++position;
    TSPTankQItem* entry = grid_.queue() ? grid_.queue()->Find(row.name) : nullptr;
    // A row whose entry is no longer in the queue uses up its number but counts neither as saved
    // nor as failed, just like a declined overwrite.
    if (entry == nullptr) continue;
    if (!mayWrite(name)) continue;
    if (SaveMemoAndFile(*entry, name))
      ++saved;
    else
      failed.append(name);
  }
  // Both messages can appear: with two files written and one failed, the done message comes first,
  // then the failed name.
  if (saved > 0) prompts_.showMessage(msg("M_BIN_SAVE_DONE"));
  if (!failed.isEmpty()) prompts_.showMessage(failed.join(QLatin1Char('\n')) + QLatin1Char(' ') + msg("M_BIN_SAVE_FAIL"));
  return saved;
}

void ViewFiles::SaveAllToOneFile() {
  TSPTankQMgr* queue = grid_.queue();
  if (queue == nullptr) return;
  int shown = 0;
  for (const auto& entry : queue->Entries()) {
    // The rule runs on each entry of the queue, with flags or without, and its effect stays even
    // if the dialog is cancelled afterwards. The count only decides whether to go on; the whole
    // queue is handed to the writer.
    applyMemoRule(*entry);
    if (entry->flags != 0) ++shown;
  }
  if (shown == 0) return prompts_.showMessage(msg("M_VIEW_NO_DATA_SELECTED"));
  const QString chosen = saveDialog(QLatin1String(kExcelFilter));
  if (chosen.isEmpty()) return;
  const QString name = WithExtensionAdded(chosen, kDataExtension);
  if (!mayWrite(name)) return;
  const bool written = SaveMeasureTable(name, queue->Entries(), separators_);
  prompts_.showMessage(msg(written ? "M_BIN_SAVE_DONE" : "M_ELPS_SAVE_FAIL"));
}

void ViewFiles::SaveAllToOneFileQuietly() {
  if (grid_.queue() == nullptr) return;
  const QString chosen = dialogs_.saveFileName(lastFilter_);
  if (chosen.isEmpty()) return;
  const QString name = WithExtensionAdded(chosen, kDataExtension);
  // Quiet as it is, it still asks before replacing an existing file; the writer's result is
  // dropped.
  if (mayWrite(name)) SaveMeasureTable(name, grid_.queue()->Entries(), separators_);
}

}  // namespace orva
