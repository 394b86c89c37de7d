#pragma once
// The boxes and dialogs of the logging page. The program answers them with Qt dialogs; tests
// answer them from a script, so no test waits on a modal box.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

namespace orva {

class LogPagePrompts {
 public:
  virtual ~LogPagePrompts() = default;
  // A box with a title, a text and an OK button.
  virtual void box(const QString& title, const QString& text) = 0;
  // The plain message window: a text and OK.
  virtual void message(const QString& text) = 0;
  // OK and Cancel; true for OK.
  virtual bool confirm(const QString& title, const QString& text) = 0;
  // A file name to save to or open; empty when cancelled. The save dialog does not ask about an
  // existing file: the page asks about the file it finally writes.
  virtual QString saveFileName(const QString& filter) = 0;
  virtual QString openFileName(const QString& filter) = 0;
  virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
};

class QtLogPagePrompts final : public LogPagePrompts {
 public:
  explicit QtLogPagePrompts(QWidget* parent) : parent_(parent) {}
  void box(const QString& title, const QString& text) override;
  void message(const QString& text) override;
  bool confirm(const QString& title, const QString& text) override;
  QString saveFileName(const QString& filter) override;
  QString openFileName(const QString& filter) override;
  std::optional<QColor> chooseColor(const QColor& initial) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace orva
