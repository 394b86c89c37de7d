#pragma once
// The open and save dialogs of every page. The pages write a filter as they name their files:
// pairs of a description and its patterns, all joined by "|" ("Excel files (*.xls;)|*.xls;"), or
// bare patterns ("*.jpg"); an empty filter shows every file.
#include <QString>
#include <QStringList>

class QWidget;

namespace orva {

// The filter in Qt's form: "Excel files (*.xls)", one entry per pair, entries joined by ";;".
QString QtFileFilter(const QString& filter);

// The chosen path; empty when the dialog was cancelled.
QString ChooseFileToOpen(QWidget* parent, const QString& filter);
QStringList ChooseFilesToOpen(QWidget* parent, const QString& filter);
// The dialog does not ask about an existing file: the pages ask about the file they finally
// write, whose name may differ.
QString ChooseFileToSave(QWidget* parent, const QString& filter);

}  // namespace orva
