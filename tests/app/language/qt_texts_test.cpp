// Qt's own texts follow the program's language: each code names Qt's translation, and the one in
// use is replaced, not stacked, when the language changes.
#include <QDialogButtonBox>
#include <QPushButton>

#include "app/language/qt_texts.h"
#include "tests/app/support/app_test_support.h"

namespace orva::testing {
namespace {

// The Cancel button as Qt's message and input boxes caption it.
QString cancelCaption() {
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  return buttons.button(QDialogButtonBox::Cancel)->text();
}

TEST(QtTexts, EveryLanguageOfTheProgramNamesQtsTranslation) {
  const std::pair<const char*, const char*> cases[] = {
      {"ENG", ""},   {"CHT", "zh_TW"}, {"JPN", "ja"}, {"DEU", "de"}, {"ITA", "it"},
      {"ESP", "es"}, {"RUS", "ru"},    {"FRA", "fr"}, {"deu", "de"}, {"XYZ", ""},
  };
  for (const auto& [code, locale] : cases) EXPECT_EQ(qtLocaleOf(QLatin1String(code)), QLatin1String(locale)) << code;
}

TEST(QtTexts, TheChosenLanguageReplacesTheOneBeforeAndEnglishRemovesIt) {
  QtTexts texts;
  const std::pair<const char*, const char*> steps[] = {
      {"DEU", "Abbrechen"}, {"FRA", "Annuler"}, {"CHT", "取消"}, {"ENG", "Cancel"}, {"XYZ", "Cancel"},
  };
  for (const auto& [code, cancel] : steps) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(texts.use(QLatin1String(code)));
    EXPECT_EQ(cancelCaption(), QString::fromUtf8(cancel));
  }
  ASSERT_TRUE(texts.use(QStringLiteral("DEU")));
  {
    QtTexts other;  // a second one gone takes only its own translation with it
  }
  EXPECT_EQ(cancelCaption(), QStringLiteral("Abbrechen"));
}

TEST(QtTexts, GoingAwayLeavesQtInEnglish) {
  {
    QtTexts texts;
    ASSERT_TRUE(texts.use(QStringLiteral("RUS")));
    EXPECT_NE(cancelCaption(), QStringLiteral("Cancel"));
  }
  EXPECT_EQ(cancelCaption(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace orva::testing
