/*
 * Turns rows of the record table into report files. SaveReports confirms the command and gets a
 * file name, then BuildReports asks for the texts, walks the rows in displayed order, finds the
 * queue entry of each and passes it to the writers. Single reports are written inside that loop; a
 * multi-spectrum run only fills slots there and is exported once afterwards. The writers get the
 * language before the first report.
 */
#include "view/page/view_reports.h"

#include <QFileInfo>
#include <QStringList>

#include "app/language/fixed_texts.h"
#include "app/language/language_files.h"
#include "app/language/sp_lang.h"
#include "app/ui/user_prompts.h"
#include "data/files/file_extension.h"
#include "data/queues/sp_tank_q.h"
#include "view/record_table/frm_sp_data.h"
#include "view/shared/progress_window.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/page/view_files_dialogs.h"
#include "view/page/view_files_rows.h"

namespace orva {
namespace {

const QString kPdfExtension = QStringLiteral(".pdf");

}  // namespace

// Members are initialised in the order of their declaration, so ownProgress_ must stay declared
// ahead of progress_, which takes its pointer. One of the two windows is always there, so
// progress_ is not null; a window passed in is not owned and must outlive this object.
ViewReports::ViewReports(TfrmSpData& grid, TSpLang& language, UserPrompts& prompts, ViewFileDialogs& dialogs,
                         std::function<ReportItemNames()> basicNames, TForm2* progress)
    : grid_(grid),
      language_(language),
      prompts_(prompts),
      dialogs_(dialogs),
      basicNames_(std::move(basicNames)),
      ownProgress_(progress ? nullptr : std::make_unique<TForm2>()),
      progress_(progress ? progress : ownProgress_.get()) {}

// Defaulted here because the unique_ptr can delete TForm2 only where that type is complete.
ViewReports::~ViewReports() = default;

QString ViewReports::msg(const char* key) const { return language_.GetMsg(QLatin1String(key)); }

QString ViewReports::windowMsg(const char* key) const {
  return lookupMessage(language_.languageFile(), language_.languageCode(), QLatin1String(key));
}

QString ViewReports::askText(const QString& caption, const QString& prompt) {
  // A cancelled box gives the empty text and the run goes on.
  QString text;
  prompts_.inputQuery(caption, prompt, text);
  return text;
}

bool ViewReports::mayWrite(const QString& path) {
  return !QFileInfo::exists(path) ||
         dialogs_.confirm(msg("M_WARNING"), msg("M_BIN_SAVE_OVERWRITE") + path + QStringLiteral("?"));
}

QString ViewReports::reportFileName(const QString& name, bool multi) const {
  // The multi-spectrum report names its document itself: the question is about that file.
  if (multi && writers_) return writers_->MultiFileName(name);
  return WithExtensionAdded(name, kPdfExtension);
}

// The two field numbers are looked up on the first call and kept for later ones. The table must
// exist, which holds for a row that ViewTableRows returned.
ViewReportRow ViewReports::rowCells(int row) const {
  const TSpExpCDS& table = *grid_.table();
  static const int lambdaP = SpExpFieldIndex(u"LambdaP");
  static const int lambdaPV = SpExpFieldIndex(u"LambdaPV");
  return {table.Value(row, kSpExpMemoField).toString(), table.Value(row, lambdaP).toString(),
          table.Value(row, lambdaPV).toString()};
}

// `done` is raised before the division, so that the last of `rows` steps reaches 100. With 8 rows
// the third step gives 37.5, cut to 37. A skipped row takes no step, and the bar may then end
// below 100.
void ViewReports::stepProgress(int& done, int rows) {
  progress_->setWindowTitle(msg("M_FORM_PROCESS"));
  progress_->show();
  ++done;
  progress_->SetProgress(static_cast<int>(static_cast<double>(done) / rows * 100.0));
}

void ViewReports::SaveReports(bool selectedOnly, bool pdf, bool multi) {
  // These counts only decide whether to go on; BuildReports can be called directly and counts for
  // itself.
  const ViewRowCounts counts = CountViewRows(grid_);
  if (counts.rows == 0) return;
  if (!dialogs_.confirm(msg("M_CONFIRMATION"),
                        msg(selectedOnly ? "M_VIEW_SAVE_SELECTED_ITEMS" : "M_VIEW_SAVE_ALL_ITEMS")))
    return;
  if (selectedOnly && counts.ticked == 0) return prompts_.showMessage(msg("M_VIEW_NO_DATA_SELECTED"));
  const QString chosen = dialogs_.saveFileName(QLatin1String(kReportFilter));
  if (!chosen.isEmpty()) BuildReports(selectedOnly, pdf, multi, chosen);
}

int ViewReports::BuildReports(bool selectedOnly, bool pdf, bool multi, const QString& dialogName) {
  // Calling an empty std::function throws, so a missing source gives five empty names instead.
  const ReportItemNames names = basicNames_ ? basicNames_() : ReportItemNames{};
  const ViewRowCounts counts = CountViewRows(grid_);
  const int rows = selectedOnly ? counts.ticked : counts.rows;
  // Refused before the texts are asked for and before a memo or file is changed. Nine chosen rows
  // stop a multi-spectrum run, while single reports have no such limit.
  if (multi && rows > kMultiReportRows) {
    prompts_.showMessage(fixedText(&language_, kMultiReportLimit));
    return 0;
  }
  // Typed texts are kept as typed, every character of them.
  const QString user = askText(windowMsg("M_VIEW_SAVE_QR_USER_TITLE"), windowMsg("M_VIEW_SAVE_QR_USER_CONTENT"));
  // The second text is the memo of a multi-spectrum run but the light source of single reports.
  const QString second = multi ? askText(QStringLiteral("Memo:"), QStringLiteral("Please input memo:"))
                               : askText(windowMsg("M_VIEW_SAVE_QR_LIGTH_SOURCE_TITLE"),
                                         windowMsg("M_VIEW_SAVE_QR_LIGTH_SOURCE_CONTENT"));
  if (writers_) writers_->SetLanguage(&language_.languageFile(), language_.languageCode());

  MultiReportHeader header;
  header.names = names;
  header.user = user;
  header.memo = second;
  progress_->SetProgress(0);
  int done = 0;
  int saved = 0;
  int handedOver = 0;
  int number = 1;
  QStringList failed;
  for (const ViewTableRow& row : ViewTableRows(grid_)) {
    if (selectedOnly && !row.ticked) continue;
    // Each chosen row keeps its number (and multi-spectrum slot), written or not.
    const int thisNumber = number++;
    // Rows and queue entries are matched by name. A row without an entry is passed over and not
    // listed as failed.
    TSPTankQItem* entry = grid_.queue() ? grid_.queue()->Find(row.name) : nullptr;
    if (entry == nullptr) continue;
    // This changes the queue entry itself, so the memo stays there after the run, even when the
    // file is declined below.
    entry->memo = row.memo;
    // Numbers are added only when several single reports share the dialog's name. If the second of
    // three rows is skipped, the others still get 1 and 3.
    const QString name =
        !multi && rows > 1 ? NumberedFileName(dialogName, thisNumber, kPdfExtension) : dialogName;
    const QString final = reportFileName(name, multi);
    // In a multi-spectrum run the question is about the same file for each row, and a refusal
    // leaves out just that row's slot.
    if (!mayWrite(final)) continue;
    if (multi) {
      header.fileName = name;
      header.languageCode = language_.languageCode();
      header.captionFile = &language_.languageFile();
      header.isLiveResult = entry->measured;
      // Row numbers start at 1 and slots at 0, so the third chosen row fills slot 2.
      if (writers_) writers_->SetMultiItem(*entry, header, thisNumber - 1);
      ++handedOver;
    } else if (writers_ && writers_->SaveSingle(*entry, rowCells(row.row), final, names, user, second, pdf) &&
               QFileInfo::exists(final)) {
      // Counted only if the writer reports success and the file is then found on disk.
      ++saved;
    } else {
      failed.append(final);
    }
    stepProgress(done, rows);
  }
  // A multi-spectrum run writes one document; with every row declined the file stays as it was.
  if (multi && handedOver > 0) {
    header.fileName = dialogName;
    const QString final = reportFileName(dialogName, true);
    if (writers_ && writers_->ExportMulti(header) && QFileInfo::exists(final))
      saved = handedOver;
    else
      failed.append(final);
  }
  progress_->close();
  // A run of single reports that partly fails shows both messages, the second listing the files.
  if (saved > 0) prompts_.showMessage(msg("M_BIN_SAVE_DONE"));
  if (!failed.isEmpty()) prompts_.showMessage(failed.join(QLatin1Char('\n')) + QLatin1Char(' ') + msg("M_BIN_SAVE_FAIL"));
  return saved;
}

}  // namespace orva
