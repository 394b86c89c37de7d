#pragma once
// The modal boxes, file dialogs and beeps of the single-meter pages. The program answers them
// with Qt dialogs; tests answer them from a script, so no test waits on a modal box.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace orva {

// Fixed English text of the single-meter pages' measurement.
inline constexpr char kMeasurementFailed[] = "The measurement failed.";

class PageDialogs {
 public:
  virtual ~PageDialogs() = default;
  // A plain box with the text and OK.
  virtual void message(const QString& text) = 0;
  // A box with its own caption, with OK (and Cancel when asked); no page uses the answer.
  virtual void warning(const QString& caption, const QString& text, bool withCancel) = 0;
  // The chosen path; empty when the dialog was cancelled. An empty filter shows every file.
  virtual QString openFile(const QString& filter) = 0;
  // The dialog does not ask about the typed name: the page asks about the name it finally writes.
  virtual QString saveFile(const QString& filter) = 0;
  // OK and Cancel under the caption; true for OK.
  virtual bool confirm(const QString& caption, const QString& text) = 0;
  virtual void beep() = 0;
};

class QtPageDialogs final : public PageDialogs {
 public:
  explicit QtPageDialogs(QWidget* parent) : parent_(parent) {}

  void message(const QString& text) override;
  void warning(const QString& caption, const QString& text, bool withCancel) override;
  QString openFile(const QString& filter) override;
  QString saveFile(const QString& filter) override;
  bool confirm(const QString& caption, const QString& text) override;
  void beep() override;

 private:
  QPointer<QWidget> parent_;
};

// True when nothing is at path, or when the user answers OK to `question` followed by the path and
// "?" under `caption`.
bool MayReplaceFile(PageDialogs& dialogs, const QString& path, const QString& caption, const QString& question);

}  // namespace orva
