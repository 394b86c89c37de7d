/*
 * Ties one language file and one current code to the main window and passes both to the shared
 * lookup and caption functions. OpenIniFiles has to run before lookups can find anything.
 */
#include "app/language/main_window_language.h"

#include <utility>

#include "app/brand.h"
#include "app/language/caption_rules.h"
#include "app/ui/captions.h"

namespace orva {

MainWindowLanguage::MainWindowLanguage(UserPrompts& prompts, QString languageFilePath)
    : prompts_(prompts), languageFilePath_(std::move(languageFilePath)) {}

void MainWindowLanguage::OpenIniFiles() {
  openLanguageFiles(languageFilePath_, languageFile_, code_, prompts_);
}

QString MainWindowLanguage::GetMsg(const QString& key, const QString& code) const {
  return lookupMessage(languageFile_, code, key);
}

QString MainWindowLanguage::Text(const QString& key, const QString& english) const {
  return languageText(languageFile_, code_, key, english);
}

bool MainWindowLanguage::SaveLanguage(const QString& code) const { return saveLanguageCode(code); }

// Works in the language of the code passed in and leaves code_ alone, so Text stays in the old
// language until setCode is called.
void MainWindowLanguage::applyCaptions(QWidget& window, const ComponentList& components, const QString& code,
                                       const QString& webAddress) const {
  window.setWindowTitle(QString::fromLatin1(kProductTitle));
  applyCaptionRules(mainWindowCaptionRules(), components, languageFile_, code);
  const std::pair<const char*, QString> fixedTexts[] = {
      {"CheckBox1", QStringLiteral("Auto Dark Calibration")},
      {"setMatrix", QStringLiteral("set Matrix")},
      {"slbURL", webAddress},
  };
  // Runs after the rules so that these texts win over what a rule may have set. A name not in the
  // list is passed over.
  for (const auto& [name, text] : fixedTexts)
    if (QObject* component = components.find(QLatin1String(name))) setCaption(component, text);
}

}  // namespace orva
