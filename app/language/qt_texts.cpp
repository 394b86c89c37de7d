/*
 * Swaps Qt's own translation when the program's language changes: the old one goes first, then the
 * new one is loaded and installed.
 */
#include "app/language/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace orva {

QString qtLocaleOf(const QString& code) {
  struct Pair {
    const char* code;
    const char* locale;
  };
  static constexpr Pair kLocales[] = {
      {"CHT", "zh_TW"}, {"JPN", "ja"}, {"DEU", "de"}, {"ITA", "it"},
      {"ESP", "es"},    {"RUS", "ru"}, {"FRA", "fr"},
  };
  for (const Pair& pair : kLocales)
    if (code.compare(QLatin1String(pair.code), Qt::CaseInsensitive) == 0) return QLatin1String(pair.locale);
  return {};
}

bool QtTexts::use(const QString& code) {
  // Done before anything can return, so switching to English or to a translation that fails to
  // load doesn't leave the former language showing.
  if (installed_) {
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
  }
  const QString locale = qtLocaleOf(code);
  if (locale.isEmpty()) return true;
  // "DEU" loads "qtbase_de".
  if (!translator_.load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  installed_ = QCoreApplication::installTranslator(&translator_);
  return installed_;
}

}  // namespace orva
