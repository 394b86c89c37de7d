#include "binning/file_chooser.h"

#include <QFileDialog>
#include <QMessageBox>

namespace orva {

QString QtFileChooser::openFileName(const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
}

QString QtFileChooser::saveFileName(const QString& filter) {
  // The pages ask before replacing the file they finally write, whose name may differ.
  return QFileDialog::getSaveFileName(parent_, QString(), QString(), filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

bool QtFileChooser::confirmOverwrite(const QString& title, const QString& text) {
  return QMessageBox::question(parent_, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

}  // namespace orva
