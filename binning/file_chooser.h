#pragma once
// The file dialogs of the binning and checker pages, and the question before a file is replaced. The program
// answers them with Qt's dialogs; tests answer them from a script, so no test waits on a modal dialog.
#include <QString>
#include <QWidget>

namespace orva {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path; empty when the dialog was cancelled. The filter is written as every page
  // writes it ("Excel files (*.xls;)|*.xls;").
  virtual QString openFileName(const QString& filter) = 0;
  // The save dialog does not ask about an existing file: the pages ask about the file they write.
  virtual QString saveFileName(const QString& filter) = 0;
  // The question before a file is replaced: OK and Cancel under the title; true for OK.
  virtual bool confirmOverwrite(const QString& title, const QString& text) = 0;
};

class QtFileChooser final : public FileChooser {
 public:
  explicit QtFileChooser(QWidget* parent) : parent_(parent) {}
  QString openFileName(const QString& filter) override;
  QString saveFileName(const QString& filter) override;
  bool confirmOverwrite(const QString& title, const QString& text) override;

 private:
  QWidget* parent_;
};

}  // namespace orva
