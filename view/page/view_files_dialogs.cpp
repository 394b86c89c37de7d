#include "view/page/view_files_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "view/shared/page_dialogs.h"

namespace orva {

QStringList QtViewFileDialogs::openFileNames(const QString& filter) {
  return QFileDialog::getOpenFileNames(parent_, QString(), QString(), QtFileFilter(filter));
}

QString QtViewFileDialogs::openFileName(const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, QString(), QString(), QtFileFilter(filter));
}

QString QtViewFileDialogs::saveFileName(const QString& filter) {
  // The commands ask before replacing the file they finally write, whose name may differ.
  return QFileDialog::getSaveFileName(parent_, QString(), QString(), QtFileFilter(filter), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

bool QtViewFileDialogs::confirm(const QString& caption, const QString& text) {
  return QMessageBox::warning(parent_, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtViewFileDialogs::warn(const QString& caption, const QString& text) {
  QMessageBox::warning(parent_, caption, text, QMessageBox::Ok);
}

}  // namespace orva
