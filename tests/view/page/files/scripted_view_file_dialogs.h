#pragma once
// The view's file dialogs and questions answered from a script: file dialogs take their answers
// in order (none left: cancelled), questions take theirs in order (none left: OK); every question
// and warning is noted.
#include <QString>
#include <QStringList>
#include <deque>

#include "tests/view/support/scripted_answers.h"
#include "view/page/view_files_dialogs.h"

namespace orva::testing {

class ScriptedViewFileDialogs final : public ViewFileDialogs, public ScriptedPaths {
 public:
  QStringList openFileNames(const QString& filter) override {
    filters.append(filter);
    return takeNextAnswer(fileLists, QStringList());
  }
  QString openFileName(const QString& filter) override { return answer(filter); }
  QString saveFileName(const QString& filter) override { return answer(filter); }
  bool confirm(const QString& caption, const QString& text) override {
    questions.append(caption + QLatin1Char('|') + text);
    return takeNextAnswer(confirmations, true);
  }
  void warn(const QString& caption, const QString& text) override { warnings.append(caption + QLatin1Char('|') + text); }

  std::deque<QStringList> fileLists;
  std::deque<bool> confirmations;
  QStringList questions;
  QStringList warnings;
};

}  // namespace orva::testing
