#include "app/language/sp_lang.h"

#include <utility>

namespace orva {

TSpLang::TSpLang(UserPrompts& prompts, QString languageFilePath)
    : prompts_(prompts), languageFilePath_(std::move(languageFilePath)) {
  OpenIniFiles();
}

void TSpLang::OpenIniFiles() { openLanguageFiles(languageFilePath_, languageFile_, languageCode_, prompts_); }

QString TSpLang::GetMsg(const QString& key) const { return lookupMessage(languageFile_, languageCode_, key); }

}  // namespace orva
