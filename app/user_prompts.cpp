/*
 * Answers prompts with modal Qt dialogs over whichever window is active at the call, or with no
 * parent when none is.
 */
#include "app/user_prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace orva {

void QtUserPrompts::showMessage(const QString& text) {
  QMessageBox::information(QApplication::activeWindow(), QString(), text);
}

bool QtUserPrompts::inputQuery(const QString& caption, const QString& prompt, QString& value) {
  bool ok = false;
  const QString entered =
      QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
  // Copied only on OK, so a cancelled box leaves the caller's text alone.
  if (ok) value = entered;
  return ok;
}

void QtUserPrompts::beep() { QApplication::beep(); }

}  // namespace orva
