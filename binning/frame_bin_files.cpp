// The binning page's files: the bin set kept between runs, bin files chosen by the user (text or
// workbook), the saved set, the picture of the main window, and the bin editor.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "app/language/language_files.h"
#include "app/ui/component_list.h"
#include "app/ui/picture_jpeg.h"
#include "binning/bin_editor.h"
#include "binning/frame_bin.h"
#include "data/bins/bin_file_io.h"
#include "data/bins/device_bin_file.h"
#include "data/files/file_bytes.h"
#include "data/files/file_extension.h"
#include "data/files/file_signature.h"
#include "data/files/workbook_import.h"
#include "platform/qt/app_data_folder.h"
#include "view/cie/sp_exp_cie.h"

namespace orva {
namespace {

// Moves the bin set between disk, the editor and the two painters, and saves a picture of the main
// window. A loaded file goes to both painters and the editor, while saving writes the editor's
// copy. Edits reach the painters only when OpenEditor copies them over after its dialog closes.
// Each load or copied edit also passes on whether ellipseMode_ is 1, so that the ellipses on the
// diagrams follow the page's mode.
const QString kBinFilter = QStringLiteral("Excel files (*.xls;)|*.xls;");

// Finds the window by its recorded class name among the top-level widgets; the result is null when
// none carries it, so callers must test it.
QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (vclClassOf(widget) == QLatin1String("TForm1")) return widget;
  return nullptr;
}

}  // namespace

void TframeBin::LoadLastBinFile() {
  if (platform::appDataFolder().isEmpty()) return;
  const QString path = StartupBinSetPath(programFolder_);
  onBothPainters([this, &path](TSpExpCIE& painter) { painter.LoadBinFile(path, ellipseMode_ == 1); });
  slbBinName_->setText(QString::fromStdString(cie1931_->GetBinTitle()));
  binEditor_->LoadBinFile(path);
}

// Without a path for the last set nothing is written, and a failed write goes unreported here.
void TframeBin::SaveLastBinFile() {
  const QString path = LastBinSetPath();
  if (!path.isEmpty()) binEditor_->SaveBinFile(path, binEditor_->bins(), binEditor_->ellipses());
}

bool TframeBin::CheckBinFileHeader(const QString& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  // The workbook test comes before the header test, so a workbook is never taken for bin text; a
  // file that cannot be read counts as no bin file.
  return bytes && !IsWorkbookFile(*bytes) && IsBinFileHeaderText(*bytes);
}

bool TframeBin::BinFileCheckComMethod(const QString& source, const QString& target) {
  const std::optional<std::string> bytes = ReadFileBytes(source);
  if (!bytes) return false;
  std::string text;
  if (IsWorkbookFile(*bytes)) {
    const WorkbookText sheet = ReadExcelAsText(source, bytes->size());
    // The text ends at the first NUL; without one, find gives npos and substr keeps the whole
    // sheet.
    text = sheet.text.substr(0, sheet.text.find('\0'));
  }
  return SaveFileBytes(target, text);
}

QString TframeBin::AddSavePrefix(const QString& path) {
  // Without a slash lastIndexOf gives -1, so left(0) is empty and mid(0) is the whole name:
  // "set.xls" becomes "BIN_set.xls".
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return path.left(slash + 1) + QStringLiteral("BIN_") + path.mid(slash + 1);
}

bool TframeBin::LoadBinSet(const QString& path) {
  QString source = path;
  QString temporary;
  // Anything without a bin header is tried as a workbook, converted into a temporary text file.
  // The header test on that file decides, before painters or editor are touched, which is what
  // keeps the old set on a refusal.
  if (!CheckBinFileHeader(path)) {
    const QString folder = platform::appDataFolder();
    if (folder.isEmpty()) return false;
    temporary = folder + QStringLiteral("/filetmp.xls");
    BinFileCheckComMethod(path, temporary);
    if (!CheckBinFileHeader(temporary)) {
      QFile::remove(temporary);
      return false;
    }
    source = temporary;
  }
  onBothPainters([this, &source](TSpExpCIE& painter) { painter.LoadBinFile(source, ellipseMode_ == 1); });
  slbBinName_->setText(QString::fromStdString(cie1931_->GetBinTitle()));
  binEditor_->LoadBinFile(source);
  if (!temporary.isEmpty()) QFile::remove(temporary);
  // Runs after the editor has loaded the file, because the editor's copy is what gets written as
  // the set for the next start.
  SaveLastBinFile();
  return true;
}

void TframeBin::miBinLoadBinClick() {
  const QString path = files().openFileName(kBinFilter);
  if (path.isEmpty()) return;
  if (!LoadBinSet(path)) tell("M_CK_CAN_NOT_OPEN_EXCEL");
}

bool TframeBin::SaveBinSet(const QString& path) {
  return binEditor_->SaveBinFile(path, binEditor_->bins(), binEditor_->ellipses());
}

void TframeBin::miBinSaveDataClick() {
  if (binEditor_->bins().empty() && binEditor_->ellipses().empty()) return tell("M_BIN_NO_BIN_SAVE");
  const QString chosen = files().saveFileName(kBinFilter);
  if (chosen.isEmpty()) return;
  const QString path = AddSavePrefix(WithFileExtension(chosen, QStringLiteral(".xls")));
  // The question concerns the final path, which the file dialog has not seen, since the prefix was
  // added after the user chose.
  if (!mayReplace(path)) return;
  prompts().showMessage(path + QLatin1Char(' ') +
                        GetMsg(SaveBinSet(path) ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
}

bool TframeBin::saveResultImage(bool fullWindow, bool pageMessages) {
  const auto windowMessage = [&](const char* key) {
    prompts().showMessage(pageMessages ? GetMsg(key)
                                       : lookupMessage(languageFile_, languageCode_, QLatin1String(key)));
  };
  QWidget* window = mainWindow();
  // The picture is taken before the file name is asked for, so a missing window or an empty
  // picture is reported without troubling the user with a dialog.
  if (!window) {
    windowMessage("M_BIN_NO_FIND_WINDOW");
    return false;
  }
  const QSize size = fullWindow ? window->frameGeometry().size() : window->size();
  const QImage picture = window->grab(QRect(QPoint(0, 0), size)).toImage();
  if (picture.isNull()) {
    windowMessage("M_BIN_NO_GET_DC");
    return false;
  }
  const QString chosen = files().saveFileName(QStringLiteral("*.jpg"));
  if (chosen.isEmpty()) return false;
  const QString path = WithFileExtension(chosen, QStringLiteral(".jpg"));
  if (!mayReplace(path)) return false;
  const QByteArray jpeg = JpegBytes(picture, 90);
  // An empty encoding counts as a failed save and leaves an existing file untouched, as the write
  // is then skipped.
  const bool saved =
      !jpeg.isEmpty() && SaveFileBytes(path, std::string_view(jpeg.constData(), static_cast<std::size_t>(jpeg.size())));
  prompts().showMessage(path + QLatin1Char(' ') + GetMsg(saved ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
  return saved;
}

void TframeBin::miBinSaveImageClick() { saveResultImage(false, false); }

void TframeBin::tbtnBinSaveResultClick() { saveResultImage(true, true); }

void TframeBin::OpenEditor(bool ellipsePanel) {
  // The last set is read into the editor only at the first opening with a data folder; later
  // openings keep what the editor already holds.
  if (!editorPrepared_ && !platform::appDataFolder().isEmpty()) {
    const QString last = LastBinSetPath();
    if (QFileInfo::exists(last)) binEditor_->LoadBinFile(last);
    editorPrepared_ = 1;
  }
  binEditor_->SetLanguageCode(languageCode_);
  binEditor_->ShowEllipsePanel(ellipsePanel);
  binEditor_->exec();
  const int changes = binEditor_->TakeChanges();
  // Only the list belonging to the opened panel is copied: change code 1 goes with the bins, 2
  // with the ellipses.
  if (!ellipsePanel && changes == 1) {
    onBothPainters([this](TSpExpCIE& painter) {
      const auto& bins = binEditor_->bins();
      // Slots are filled from 0 and the count is set afterwards: with three bins, slots 0 to 2 are
      // written and the count becomes 3, also when the earlier list was longer.
      for (std::size_t k = 0; k < bins.size(); ++k) painter.SetBin(bins[k], static_cast<int>(k));
      painter.SetBinCount(static_cast<int>(bins.size()));
      painter.ShowEllipses(ellipseMode_ == 1);
    });
  } else if (ellipsePanel && changes == 2) {
    onBothPainters([this](TSpExpCIE& painter) {
      const auto& ellipses = binEditor_->ellipses();
      for (std::size_t k = 0; k < ellipses.size(); ++k) painter.SetEllipse(ellipses[k], static_cast<int>(k));
      painter.SetEllipseCount(static_cast<int>(ellipses.size()));
      painter.ShowEllipses(ellipseMode_ == 1);
    });
  }
  slbBinName_->setText(binEditor_->keptTitle());
}

void TframeBin::sButton5Click() { binEditor_->show(); }

}  // namespace orva
