#include "view/shared/page_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "app/brand.h"

namespace orva {

QString QtFileFilter(const QString& filter) {
  const qsizetype bar = filter.indexOf(QLatin1Char('|'));
  QString text = bar < 0 ? filter : filter.left(bar);
  return text.replace(QStringLiteral(";)"), QStringLiteral(")"));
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
  return QFileDialog::getSaveFileName(parent_, QString(), QString(), QtFileFilter(filter));
}

void QtPageDialogs::beep() { QApplication::beep(); }

}  // namespace orva
