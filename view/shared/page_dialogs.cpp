#include "view/shared/page_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/brand.h"

namespace orva {

QString QtFileFilter(const QString& filter) {
  const qsizetype bar = filter.indexOf(QLatin1Char('|'));
  QString text = bar < 0 ? filter : filter.left(bar);
  return text.replace(QStringLiteral(";)"), QStringLiteral(")"));
}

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

QString QtPageDialogs::openFile(const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, QString(), QString(), QtFileFilter(filter));
}

QString QtPageDialogs::saveFile(const QString& filter) {
  return QFileDialog::getSaveFileName(parent_, QString(), QString(), QtFileFilter(filter), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

bool QtPageDialogs::confirm(const QString& caption, const QString& text) {
  return QMessageBox::question(parent_, caption, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
         QMessageBox::Ok;
}

void QtPageDialogs::beep() { QApplication::beep(); }

}  // namespace orva
