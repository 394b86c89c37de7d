/*
 * Fills a page's language file and language code together through openLanguageFiles, then answers
 * each text lookup from that pair, so construction already leaves GetMsg usable.
 */
#include "app/language/sp_lang.h"

#include <utility>

namespace orva {

TSpLang::TSpLang(UserPrompts& prompts, QString languageFilePath, FileProblems problems)
    : prompts_(prompts), languageFilePath_(std::move(languageFilePath)), problems_(problems) {
  OpenIniFiles();
}

void TSpLang::OpenIniFiles() { openLanguageFiles(languageFilePath_, languageFile_, languageCode_, prompts_, problems_); }

QString TSpLang::GetMsg(const QString& key) const { return lookupMessage(languageFile_, languageCode_, key); }

}  // namespace orva
