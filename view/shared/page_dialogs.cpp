#include "view/shared/page_dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app/brand.h"
#include "app/ui/file_dialogs.h"

namespace orva {

bool MayReplaceFile(PageDialogs& dialogs, const QString& path, const QString& caption, const QString& question) {
  return !QFileInfo::exists(path) || dialogs.confirm(caption, question + path + QStringLiteral("?"));
}

void QtPageDialogs::message(const QString& text) {
  QMessageBox::information(parent_, QString::fromUtf8(kProductTitle), text);
}

void QtPageDialogs::warning(const QString& caption, const QString& text, bool withCancel) {
  QMessageBox::warning(
      parent_, caption, text,
      withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::StandardButtons(QMessageBox::Ok));
}

QString QtPageDialogs::openFile(const QString& filter) { return ChooseFileToOpen(parent_, filter); }

QString QtPageDialogs::saveFile(const QString& filter) { return ChooseFileToSave(parent_, filter); }

bool QtPageDialogs::confirm(const QString& caption, const QString& text) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
         QMessageBox::Ok;
}

void QtPageDialogs::beep() { QApplication::beep(); }

}  // namespace orva
