#include "data/files/save_leftovers.h"

#include <QDir>
#include <QFileInfo>

namespace orva {
namespace {

constexpr qsizetype kSuffixLetters = 6;

// Qt draws a temporary name's letters from both cases. A suffix in one case only is taken for the
// user's own (a.xls.backup, a.xls.BEFORE): one leftover in 32 stays rather than such a file going.
bool isLeftoverOf(const QString& name, const QString& target) {
  if (name.size() != target.size() + 1 + kSuffixLetters || !name.startsWith(target) ||
      name[target.size()] != u'.')
    return false;
  bool lower = false;
  bool upper = false;
  for (qsizetype i = target.size() + 1; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c >= u'a' && c <= u'z') lower = true;
    else if (c >= u'A' && c <= u'Z') upper = true;
    else return false;
  }
  return lower && upper;
}

}  // namespace

void RemoveSaveLeftovers(const QString& target) {
  const QFileInfo info(target);
  const QString name = info.fileName();
  if (name.isEmpty()) return;
  QDir folder = info.dir();
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
    if (isLeftoverOf(entry, name)) folder.remove(entry);
}

}  // namespace orva
