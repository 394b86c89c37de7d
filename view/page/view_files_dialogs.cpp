/*
 * Answers the view's file questions with modal Qt dialogs over the parent widget. The parent is
 * held in a QPointer, so after that widget is deleted the calls pass null instead of a dangling
 * pointer.
 */
#include "view/page/view_files_dialogs.h"


#include "app/ui/file_dialogs.h"
#include "app/ui/message_box.h"

namespace orva {

QStringList QtViewFileDialogs::openFileNames(const QString& filter) { return ChooseFilesToOpen(parent_, filter); }

QString QtViewFileDialogs::openFileName(const QString& filter) { return ChooseFileToOpen(parent_, filter); }

QString QtViewFileDialogs::saveFileName(const QString& filter) { return ChooseFileToSave(parent_, filter); }

bool QtViewFileDialogs::confirm(const QString& caption, const QString& text) {
  // Any answer other than OK counts as a refusal.
  return ShowMessageBox(parent_, QMessageBox::Warning, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void QtViewFileDialogs::warn(const QString& caption, const QString& text) {
  ShowMessageBox(parent_, QMessageBox::Warning, caption, text, QMessageBox::Ok);
}

}  // namespace orva
