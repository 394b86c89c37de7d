/*
 * Shows a text in a modal box titled with the application's display name, and returns once it
 * closes.
 */
#include "app/ui/notifier.h"

#include <QApplication>
#include <QMessageBox>

namespace orva {

void MessageBoxNotifier::showMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, parent_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace orva
