#pragma once
// The single-meter pages' boxes and file dialogs answered from a script: every box is noted,
// file dialogs take their answers in order (none left: cancelled).
#include <QString>
#include <QStringList>

#include "tests/view/support/scripted_answers.h"
#include "view/shared/page_dialogs.h"

namespace orva::testing {

class ScriptedPageDialogs final : public PageDialogs, public ScriptedPaths {
 public:
  void message(const QString& text) override { messages.append(text); }
  void warning(const QString& caption, const QString& text, bool withCancel) override {
    warnings.append(caption + QLatin1Char('|') + text + (withCancel ? QStringLiteral("|cancel") : QString()));
  }
  QString openFile(const QString& filter) override { return answer(filter); }
  QString saveFile(const QString& filter) override { return answer(filter); }
  bool confirm(const QString& caption, const QString& text) override {
    questions.append(caption + QLatin1Char('|') + text);
    return takeNextAnswer(overwriteAnswers, false);
  }
  void beep() override { ++beeps; }

  QStringList messages;
  QStringList questions;
  // Answers to the overwrite questions in order; none left: Cancel.
  std::deque<bool> overwriteAnswers;
  QStringList warnings;
  int beeps = 0;
};

}  // namespace orva::testing
