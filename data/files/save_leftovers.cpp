#include "data/files/save_leftovers.h"

#include <QDir>
#include <QFileInfo>

namespace orva {
namespace {

constexpr qsizetype kSuffixLetters = 6;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isLeftoverOf(const QString& name, const QString& target) {
  if (name.size() != target.size() + 1 + kSuffixLetters || !name.startsWith(target) ||
      name[target.size()] != u'.')
    return false;
  for (qsizetype i = target.size() + 1; i < name.size(); ++i)
    if (!isAsciiLetter(name[i])) return false;
  return true;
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
