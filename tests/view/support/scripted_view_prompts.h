#pragma once
// The measurement view's boxes and dialogs answered from a script: every box is noted,
// confirmations take their answers in order (none left: OK), colour dialogs theirs (none left:
// cancelled), file dialogs theirs (none left: cancelled).
#include <QString>
#include <QStringList>
#include <deque>

#include "view/view_prompts.h"

namespace orva::testing {

class ScriptedViewPrompts final : public ViewPrompts {
 public:
  void message(const QString& text) override { messages.append(text); }
  void warning(const QString& caption, const QString& text, bool withCancel) override {
    warnings.append(caption + QLatin1Char('|') + text + (withCancel ? QStringLiteral("|cancel") : QString()));
  }
  QString openFile(const QString& filter) override { return path(filter); }
  QString saveFile(const QString& filter) override { return path(filter); }
  void beep() override { ++beeps; }
  bool confirm(const QString& caption, const QString& text) override {
    confirmations.append(caption + QLatin1Char('|') + text);
    if (confirmAnswers.empty()) return true;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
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
  QStringList filters;
  std::deque<QString> paths;
  int beeps = 0;

 private:
  QString path(const QString& filter) {
    filters.append(filter);
    if (paths.empty()) return {};
    QString chosen = paths.front();
    paths.pop_front();
    return chosen;
  }
};

}  // namespace orva::testing
