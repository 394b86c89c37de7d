#include "logging/log_page_prompts.h"

#include <QColorDialog>
#include <QMessageBox>

#include "app/brand.h"
#include "app/ui/file_dialogs.h"

namespace orva {

void QtLogPagePrompts::box(const QString& title, const QString& text) {
  QMessageBox::information(parent_, title, text);
}

void QtLogPagePrompts::message(const QString& text) {
  QMessageBox::information(parent_, QString::fromLatin1(kProductTitle), text);
}

bool QtLogPagePrompts::confirm(const QString& title, const QString& text) {
  return QMessageBox::question(parent_, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

QString QtLogPagePrompts::saveFileName(const QString& filter) { return ChooseFileToSave(parent_, filter); }

QString QtLogPagePrompts::openFileName(const QString& filter) { return ChooseFileToOpen(parent_, filter); }

std::optional<QColor> QtLogPagePrompts::chooseColor(const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent_);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

}  // namespace orva
