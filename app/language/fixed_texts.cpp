/*
 * Resolves a key that carries its own English text; the overload taking a service unpacks its file
 * and code and calls the other.
 */
#include "app/language/fixed_texts.h"

#include "app/language/language_files.h"
#include "app/language/sp_lang.h"

namespace orva {

QString fixedText(const IniFile& languageFile, const QString& code, const FixedText& text) {
  return languageText(languageFile, code, text.key, QLatin1String(text.english));
}

QString fixedText(const TSpLang* language, const FixedText& text) {
  if (language == nullptr) return QLatin1String(text.english);
  return fixedText(language->languageFile(), language->languageCode(), text);
}

}  // namespace orva
