/*
 * Shows prompts as modal Qt dialogs over an owner window looked up at each call.
 */
#include "app/ui/user_prompts.h"

#include <QApplication>
#include <QInputDialog>

#include "app/brand.h"
#include "app/ui/message_box.h"

namespace orva {

// parent_ is a QPointer, so a parent destroyed meanwhile reads as null and the active window takes
// over.
QWidget* QtUserPrompts::owner() const { return parent_ ? parent_.data() : QApplication::activeWindow(); }

void QtUserPrompts::showMessage(const QString& text) {
  ShowMessageBox(owner(), QMessageBox::NoIcon, QString::fromLatin1(kProductTitle), text, QMessageBox::Ok,
                 Qt::PlainText);
}

bool QtUserPrompts::inputQuery(const QString& caption, const QString& prompt, QString& value) {
  bool confirmed = false;
  // Cancelling also returns an empty string; only the flag tells it from an emptied field
  // confirmed with OK.
  const QString entered =
      QInputDialog::getText(owner(), caption, prompt, QLineEdit::Normal, value, &confirmed);
  if (confirmed) value = entered;
  return confirmed;
}

void QtUserPrompts::beep() { QApplication::beep(); }

}  // namespace orva
