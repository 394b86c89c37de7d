#include "app/ui/file_dialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace orva {
namespace {

// "*.xls;" and "*.xls; *.xlsx" alike: the patterns, without the empty ones.
QStringList Patterns(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
  return text.split(separators, Qt::SkipEmptyParts);
}

// The description without the pattern list it may show in brackets: the dialog shows the
// patterns it applies.
QString Description(const QString& text) {
  QString description = text.trimmed();
  const qsizetype bracket = description.lastIndexOf(QLatin1Char('('));
  if (bracket >= 0 && description.endsWith(QLatin1Char(')'))) description = description.left(bracket).trimmed();
  return description;
}

}  // namespace

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  if (parts.size() == 1) return Patterns(filter).join(QLatin1Char(' '));
  QStringList entries;
  for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
    const QStringList patterns = Patterns(parts[at + 1]);
    if (patterns.isEmpty()) continue;
    const QString description = Description(parts[at]);
    const QString list = patterns.join(QLatin1Char(' '));
    entries << (description.isEmpty() ? list : description + QStringLiteral(" (") + list + QLatin1Char(')'));
  }
  return entries.join(QStringLiteral(";;"));
}

QString ChooseFileToOpen(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QString(), QString(), QtFileFilter(filter));
}

QStringList ChooseFilesToOpen(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileNames(parent, QString(), QString(), QtFileFilter(filter));
}

QString ChooseFileToSave(QWidget* parent, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, QString(), QString(), QtFileFilter(filter), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

}  // namespace orva
