#pragma once
// The view's file dialogs and questions answered from a script: file dialogs take their answers
// in order (none left: cancelled), questions take theirs in order (none left: OK); every question
// and warning is noted.
#include <QString>
#include <QStringList>
#include <deque>

#include "view/view_files_dialogs.h"

namespace orva::testing {

class ScriptedViewFileDialogs final : public ViewFileDialogs {
 public:
  QStringList openFileNames(const QString& filter) override {
    filters.append(filter);
    if (fileLists.empty()) return {};
    QStringList answer = fileLists.front();
    fileLists.pop_front();
    return answer;
  }
  QString openFileName(const QString& filter) override { return answer(filter); }
  QString saveFileName(const QString& filter) override { return answer(filter); }
  bool confirm(const QString& caption, const QString& text) override {
    questions.append(caption + QLatin1Char('|') + text);
    if (confirmations.empty()) return true;
    const bool ok = confirmations.front();
    confirmations.pop_front();
    return ok;
  }
  void warn(const QString& caption, const QString& text) override { warnings.append(caption + QLatin1Char('|') + text); }

  std::deque<QStringList> fileLists;
  std::deque<QString> paths;
  std::deque<bool> confirmations;
  QStringList filters;
  QStringList questions;
  QStringList warnings;

 private:
  QString answer(const QString& filter) {
    filters.append(filter);
    if (paths.empty()) return {};
    QString path = paths.front();
    paths.pop_front();
    return path;
  }
};

}  // namespace orva::testing
