#pragma once
// The measurement view's data files: loading results from single-measurement, spectrum value,
// spectrum text and table files into the queue, saving entries one file each or all in one table
// file, and the picture of the main window. The view owns one and binds its menus to it; the
// page's own steps (chart area, showing an entry) come in as seams, so the commands work on the
// record table alone.
#include <QString>
#include <vector>

#include "data/files/read_refusal.h"
#include <functional>

#include "data/items/number_separators.h"
#include "view/page/view_files_rows.h"

namespace orva {

class TSpLang;
class TfrmSpData;
class UserPrompts;
class ViewFileDialogs;
struct TSPTankQItem;

inline constexpr char kExcelFilter[] = "Excel files (*.xls;)|*.xls;";
inline constexpr char kAllFilesFilter[] = "All files (*.*)|*.*;";
inline constexpr char kSavedFilePrefix[] = "ESPD_";

class ViewFiles {
 public:
  struct PageSeams {
    // Empties the spectrum chart's area before files are loaded.
    std::function<void()> clearChartArea;
    // Hides the current entry, shows this one in the table and the chart, makes it current and
    // marks its peak.
    std::function<void(TSPTankQItem&)> showLoadedEntry;
  };

  ViewFiles(TfrmSpData& grid, TSpLang& language, UserPrompts& prompts, ViewFileDialogs& dialogs,
            NumberSeparators separators, PageSeams seams);

  // Loaders. Unit option: 0 microwatts, 1 milliwatts, 2 watts for spectrum value files.
  void LoadFiles(bool excelFilter, int unitOption);
  void LoadMultiRecords();
  void LoadCompareFile();
  void LoadSpectrumTextFiles();

  // Savers.
  void SaveRowsToFiles(bool selectedOnly);
  // The rows walked under the name the save dialog gave; the number of files written.
  int SaveRows(bool selectedOnly, const QString& dialogName);
  // The Save button of a row.
  void SaveRecordFile(TSPTankQItem& entry);
  // Applies the memo rule with the entry's row and writes the file; the row is marked saved only
  // when the file was written. The writer's result.
  bool SaveMemoAndFile(TSPTankQItem& entry, const QString& fileName);
  void SaveAllToOneFile();
  // The same without memo rule, count or message, under the dialog's last filter.
  void SaveAllToOneFileQuietly();
  void SaveImage();

  ViewRowCounts CountRows() const;
  // "ESPD_" put at the start of the path's file part unless the path holds it already.
  static QString AddFilePrefix(const QString& path);
  // The memo a file keeps: empty when the typed memo is the file part, without extension, of the
  // entry's name (the name a loaded entry got from its file).
  static QString MemoToKeep(const QString& entryName, const QString& rowMemo);

 private:
  QString msg(const char* key) const;
  void showLoaded(TSPTankQItem& entry);
  // The wrong-file message, naming the file and why it was refused when that is known.
  void refuseFile(const QString& path, const ReadRefusal& why = {});
  // The rows of a table that were refused, each with why, in one message.
  void tellRefusedRows(const QString& path, const std::vector<ReadRefusal>& refused);
  // The memo rule with the memo of the entry's row, when it has one.
  void applyMemoRule(TSPTankQItem& entry) const;
  bool mayWrite(const QString& path);
  QString saveDialog(const QString& filter);

  TfrmSpData& grid_;
  TSpLang& language_;
  UserPrompts& prompts_;
  ViewFileDialogs& dialogs_;
  NumberSeparators separators_;
  PageSeams seams_;
  QString lastFilter_;
};

}  // namespace orva
