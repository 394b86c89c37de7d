#include "logging/log_page_prompts.h"

#include <QColorDialog>

#include "app/brand.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/message_box.h"

namespace orva {

void QtLogPagePrompts::box(const QString& title, const QString& text) {
  ShowMessageBox(parent_, QMessageBox::Information, title, text, QMessageBox::Ok);
}

void QtLogPagePrompts::message(const QString& text) {
  ShowMessageBox(parent_, QMessageBox::Information, QString::fromLatin1(kProductTitle), text, QMessageBox::Ok);
}

bool QtLogPagePrompts::confirm(const QString& title, const QString& text) {
  return ShowMessageBox(parent_, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

QString QtLogPagePrompts::saveFileName(const QString& filter) { return ChooseFileToSave(parent_, filter); }

QString QtLogPagePrompts::openFileName(const QString& filter) { return ChooseFileToOpen(parent_, filter); }

std::optional<QColor> QtLogPagePrompts::chooseColor(const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent_);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

}  // namespace orva
