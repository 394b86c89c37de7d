#pragma once
// The boxes and dialogs of the measurement view. The program answers them with Qt dialogs, its
// plain messages and beeps through the main window's prompts; tests answer them from a script,
// so no test waits on a modal box.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "data/queues/t_color.h"
#include "view/shared/page_dialogs.h"

namespace orva {

class UserPrompts;

class ViewPrompts : public PageDialogs {
 public:
  // The colour dialog opened on `colour`; true with the chosen colour in it when confirmed.
  virtual bool chooseColour(TColor& colour) = 0;
};

class QtViewPrompts final : public ViewPrompts {
 public:
  // Plain messages, warnings and beeps go to windowPrompts when given.
  QtViewPrompts(QWidget* parent, UserPrompts* windowPrompts);

  void message(const QString& text) override;
  void warning(const QString& caption, const QString& text, bool withCancel) override;
  QString openFile(const QString& filter) override;
  QString saveFile(const QString& filter) override;
  void beep() override;
  bool confirm(const QString& caption, const QString& text) override;
  bool chooseColour(TColor& colour) override;

 private:
  QtPageDialogs dialogs_;
  QPointer<QWidget> parent_;
  UserPrompts* windowPrompts_;
};

}  // namespace orva
