#include "binning/file_chooser.h"

#include "app/ui/file_dialogs.h"
#include "app/ui/message_box.h"

namespace orva {

QString QtFileChooser::openFileName(const QString& filter) { return ChooseFileToOpen(parent_, filter); }

QString QtFileChooser::saveFileName(const QString& filter) { return ChooseFileToSave(parent_, filter); }

bool QtFileChooser::confirmOverwrite(const QString& title, const QString& text) {
  return ShowMessageBox(parent_, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

}  // namespace orva
