/*
 * Carries the pages' questions and notices to the shared message box and file dialog functions,
 * with parent_ as the window they belong to. MayReplaceFile works through the interface alone, so
 * a scripted PageDialogs can answer it as well.
 */
#include "view/shared/page_dialogs.h"

#include <QApplication>
#include <QFileInfo>

#include "app/brand.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/message_box.h"

namespace orva {

// The existence test comes first, so a new path raises no box at all.
bool MayReplaceFile(PageDialogs& dialogs, const QString& path, const QString& caption, const QString& question) {
  return !QFileInfo::exists(path) || dialogs.confirm(caption, question + path + QStringLiteral("?"));
}

void QtPageDialogs::message(const QString& text) {
  ShowMessageBox(parent_, QMessageBox::Information, QString::fromUtf8(kProductTitle), text, QMessageBox::Ok);
}

void QtPageDialogs::warning(const QString& caption, const QString& text, bool withCancel) {
  // The explicit StandardButtons gives both branches of the choice one type.
  ShowMessageBox(parent_, QMessageBox::Warning, caption, text,
                 withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::StandardButtons(QMessageBox::Ok));
}

QString QtPageDialogs::openFile(const QString& filter) { return ChooseFileToOpen(parent_, filter); }

QString QtPageDialogs::saveFile(const QString& filter) { return ChooseFileToSave(parent_, filter); }

// Any answer other than OK counts as a refusal.
bool QtPageDialogs::confirm(const QString& caption, const QString& text) {
  return ShowMessageBox(parent_, QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void QtPageDialogs::beep() { QApplication::beep(); }

}  // namespace orva
