#pragma once
// The file dialogs and OK/Cancel questions of the measurement view's file and report commands.
// The program answers them with Qt dialogs; tests answer them from a script, so no test waits on
// a modal box. Filters are given as the pages write them ("Excel files (*.xls;)|*.xls;").
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace orva {

class ViewFileDialogs {
 public:
  virtual ~ViewFileDialogs() = default;
  // The chosen files in the dialog's order; empty when cancelled.
  virtual QStringList openFileNames(const QString& filter) = 0;
  // The chosen path; empty when the dialog was cancelled.
  virtual QString openFileName(const QString& filter) = 0;
  // The chosen path; empty when cancelled. The dialog does not ask about an existing file: the
  // commands ask about the file they finally write.
  virtual QString saveFileName(const QString& filter) = 0;
  // A box with OK and Cancel under the caption; true for OK.
  virtual bool confirm(const QString& caption, const QString& text) = 0;
  // A box with the caption, the text and OK.
  virtual void warn(const QString& caption, const QString& text) = 0;
};

class QtViewFileDialogs final : public ViewFileDialogs {
 public:
  explicit QtViewFileDialogs(QWidget* parent) : parent_(parent) {}

  QStringList openFileNames(const QString& filter) override;
  QString openFileName(const QString& filter) override;
  QString saveFileName(const QString& filter) override;
  bool confirm(const QString& caption, const QString& text) override;
  void warn(const QString& caption, const QString& text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace orva
