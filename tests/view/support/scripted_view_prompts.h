#pragma once
// The measurement view's boxes and dialogs answered from a script: every box is noted,
// confirmations take their answers in order (none left: OK), colour dialogs theirs (none left:
// cancelled), file dialogs theirs (none left: cancelled).
#include <QString>
#include <QStringList>
#include <deque>

#include "tests/view/support/scripted_answers.h"
#include "view/page/view_prompts.h"

namespace orva::testing {

class ScriptedViewPrompts final : public ViewPrompts, public ScriptedPaths {
 public:
  void message(const QString& text) override { messages.append(text); }
  void warning(const QString& caption, const QString& text, bool withCancel) override {
    warnings.append(caption + QLatin1Char('|') + text + (withCancel ? QStringLiteral("|cancel") : QString()));
  }
  QString openFile(const QString& filter) override { return answer(filter); }
  QString saveFile(const QString& filter) override { return answer(filter); }
  void beep() override { ++beeps; }
  bool confirm(const QString& caption, const QString& text) override {
    confirmations.append(caption + QLatin1Char('|') + text);
    return takeNextAnswer(confirmAnswers, true);
  }
  bool chooseColour(TColor& colour) override {
    ++colourDialogs;
    if (colours.empty()) return false;
    colour = colours.front();
    colours.pop_front();
    return true;
  }

  QStringList messages;
  QStringList warnings;
  QStringList confirmations;
  std::deque<bool> confirmAnswers;
  std::deque<TColor> colours;
  int colourDialogs = 0;
  int beeps = 0;
};

}  // namespace orva::testing
