#pragma once
#include <QString>
#include <QTranslator>

namespace orva {

// The locale name of Qt's own translations for a language code of the language file ("DEU" ->
// "de", "CHT" -> "zh_TW"); empty for English and for codes the program does not offer.
QString qtLocaleOf(const QString& code);

// Qt's own texts (the file dialogs, the buttons of message and input boxes) in the program's
// language: Qt's translation of the language, installed in the application for as long as this
// object lives and replaced when the language changes.
class QtTexts {
 public:
  QtTexts() = default;
  QtTexts(const QtTexts&) = delete;
  QtTexts& operator=(const QtTexts&) = delete;

  // Qt's texts in the language of the code; English where Qt has no translation installed.
  // False when a translation was wanted but none could be loaded.
  bool use(const QString& code);

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace orva
