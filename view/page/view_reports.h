#pragma once
// The report commands of the measurement view: chosen rows of the record table turned into
// single-measurement reports (one document each) or into one multi-spectrum report of at most
// eight rows, with the progress window showing the run. The report forms are reached through
// ViewReportWriters, which the report side implements.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace orva {

class IniFile;
class TForm2;
class TSpLang;
class TfrmSpData;
class UserPrompts;
class ViewFileDialogs;
struct TSPTankQItem;

inline constexpr int kMultiReportRows = 8;
inline constexpr char kReportFilter[] = "PDF files (*.pdf)|*.pdf;";

using ReportItemNames = std::array<QString, 5>;

// What a single report reads of the entry's row in the record table.
struct ViewReportRow {
  QString memo;
  QString lambdaP;
  QString lambdaPV;
};

// The header of a multi-spectrum run: the names, user and memo of the run, and the output file,
// languages and origin of the row last handed over.
struct MultiReportHeader {
  ReportItemNames names;
  QString user;
  QString memo;
  QString fileName;
  QString languageCode;
  const IniFile* captionFile = nullptr;
  std::int32_t isLiveResult = 0;
};

class ViewReportWriters {
 public:
  virtual ~ViewReportWriters() = default;
  // Captions of every report of the run come from this file and language.
  virtual void SetLanguage(const IniFile* captionFile, const QString& code) = 0;
  // Writes one report under fileName, a PDF when pdf is set, else a JPEG; true when written.
  virtual bool SaveSingle(const TSPTankQItem& entry, const ViewReportRow& row, const QString& fileName,
                          const ReportItemNames& names, const QString& user, const QString& lightSource,
                          bool pdf) = 0;
  // The file the multi-spectrum report writes for the name the user chose.
  virtual QString MultiFileName(const QString& chosen) const = 0;
  // Fills one slot (0 to 7) of the multi-spectrum report.
  virtual void SetMultiItem(const TSPTankQItem& entry, const MultiReportHeader& header, int slot) = 0;
  // Writes the multi-spectrum report and empties it; true when the PDF was written.
  virtual bool ExportMulti(const MultiReportHeader& header) = 0;
};

class ViewReports {
 public:
  // basicNames gives the five item names of the quick view's basic panel. Without a progress
  // window the commands keep their own.
  ViewReports(TfrmSpData& grid, TSpLang& language, UserPrompts& prompts, ViewFileDialogs& dialogs,
              std::function<ReportItemNames()> basicNames, TForm2* progress = nullptr);
  ~ViewReports();

  // The report forms (not owned); without them every report fails.
  void SetWriters(ViewReportWriters* writers) { writers_ = writers; }

  void SaveReports(bool selectedOnly, bool pdf, bool multi);
  // The run under the name the save dialog gave; the number of reports written (rows of a
  // written multi-spectrum report).
  int BuildReports(bool selectedOnly, bool pdf, bool multi, const QString& dialogName);

  TForm2& progressWindow() const { return *progress_; }

 private:
  QString msg(const char* key) const;
  QString windowMsg(const char* key) const;
  QString askText(const QString& caption, const QString& prompt);
  bool mayWrite(const QString& path);
  QString reportFileName(const QString& name, bool multi) const;
  ViewReportRow rowCells(int row) const;
  void stepProgress(int& done, int rows);

  TfrmSpData& grid_;
  TSpLang& language_;
  UserPrompts& prompts_;
  ViewFileDialogs& dialogs_;
  std::function<ReportItemNames()> basicNames_;
  std::unique_ptr<TForm2> ownProgress_;
  TForm2* progress_;
  ViewReportWriters* writers_ = nullptr;
};

}  // namespace orva
