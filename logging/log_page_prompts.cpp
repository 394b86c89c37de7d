#include "logging/log_page_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "app/brand.h"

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

QString QtLogPagePrompts::saveFileName(const QString& filter) {
  // The page asks before replacing the file it finally writes, whose name may differ.
  return QFileDialog::getSaveFileName(parent_, {}, {}, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString QtLogPagePrompts::openFileName(const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, {}, {}, filter);
}

std::optional<QColor> QtLogPagePrompts::chooseColor(const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent_);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

}  // namespace orva
