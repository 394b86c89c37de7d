#pragma once
// Answers a scripted box or dialog gives in order.
#include <QString>
#include <QStringList>
#include <deque>

namespace orva::testing {

// The next answer, or whenNone once the script has run out.
template <class T>
T takeNextAnswer(std::deque<T>& answers, T whenNone) {
  if (answers.empty()) return whenNone;
  T next = std::move(answers.front());
  answers.pop_front();
  return next;
}

// File dialogs: each filter asked with is noted; the paths answer in order (none left: cancelled).
struct ScriptedPaths {
  QString answer(const QString& filter) {
    filters.append(filter);
    return takeNextAnswer(paths, QString());
  }

  QStringList filters;
  std::deque<QString> paths;
};

}  // namespace orva::testing
