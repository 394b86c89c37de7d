// The shipped language file: its translations against its English section.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <map>
#include <vector>

#include "app/ini/ini_file.h"
#include "tests/app/support/app_test_support.h"

namespace orva::testing {
namespace {

// The section codes expected beside ENG. The first test compares this list plus ENG with the
// sections found, so adding a language to the file means adding its code here, and the later tests
// then cover it too.
const QStringList kTranslations = {"CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"};

// Symbols and quantity names that read the same in every language.
const QStringList kFieldSymbols = {"CCT", "CRI", "Ra", "Rf", "Rg", "TM-30", "PPFD", "CIE", "Duv",
                                   "nm", "ms", "Hz", "lux", "u'", "v'"};

// The key names of each section in file order, repeats kept, read the way the ini reader
// splits lines (';' and '#' begin comments).
std::map<QString, std::vector<QString>> keysBySection(const QString& text) {
  std::map<QString, std::vector<QString>> sections;
  QString section;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    // Trimming also takes off the carriage return that a CRLF file leaves after the split at '\n';
    // with it, no header would end in ']'.
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // Section names are folded to upper case, so "[eng]" and "[ENG]" would share one entry. Key
      // names keep their case here, and the tests fold them when they compare.
      section = line.mid(1, line.size() - 2).trimmed().toUpper();
      // Indexing creates the entry even when no key follows, so an empty section still appears
      // among the names.
      sections[section];
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // The first '=' splits the line: "a=b=c" gives the key "a". A line without '=' (-1), one with
    // nothing before it (0), and keys ahead of the first header are passed over.
    if (equals > 0 && !section.isEmpty()) sections[section].push_back(line.left(equals).trimmed());
  }
  return sections;
}

// How often each placeholder ("%s", "%1", "%.2f", …) and each backslash-n stands in a text.
std::map<QString, int> marks(const QString& text) {
  // The printf form is tried first and must end in a conversion letter or '%'. For "%1 of" it
  // fails at the space, and the second alternative takes "%1". The last alternative is a backslash
  // followed by the letter n, not a real line break.
  static const QRegularExpression kMark(
      QStringLiteral(R"(%(?:\d+\$)?[-+#0]*\d*(?:\.\d+)?(?:hh|h|ll|l|L|z)?[diouxXeEfFgGcsp%]|%L?[1-9]\d?|\\n)"));
  std::map<QString, int> found;
  for (const QRegularExpressionMatch& match : kMark.globalMatch(text)) ++found[match.captured()];
  return found;
}

bool hasSymbol(const QString& text, const QString& symbol) {
  // The symbol must stand alone: "Ra" is not found in "Radius" because 'd' follows. A hyphen is
  // refused before the symbol but allowed after it, so "CCT-Wert" counts. Without the Unicode
  // option \w covers ASCII only, so a Japanese character may follow directly.
  const QRegularExpression word(QStringLiteral("(?<![\\w'-])") + QRegularExpression::escape(symbol) +
                                QStringLiteral("(?![\\w'])"));
  return word.match(text).hasMatch();
}

class ShippedLanguageFile : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running. That matters for ENG: english()
  // indexes the map, so a missing section would become an empty list and loops over it would check
  // nothing.
  void SetUp() override {
    bytes_ = readFile(shippedLanguageFile());
    ASSERT_FALSE(bytes_.isEmpty());
    ASSERT_TRUE(file_.load(shippedLanguageFile()));
    sections_ = keysBySection(QString::fromUtf8(bytes_));
    ASSERT_TRUE(sections_.count(QStringLiteral("ENG")));
  }
  const std::vector<QString>& english() { return sections_[QStringLiteral("ENG")]; }

  QByteArray bytes_;
  IniFile file_;
  std::map<QString, std::vector<QString>> sections_;
};

TEST_F(ShippedLanguageFile, IsUtf8WithTheEightLanguagesAndNoOtherSection) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The conversion to QString is what runs the decoder, so hasError() has a meaning only after
  // this line.
  EXPECT_FALSE(QString(utf8.decode(bytes_)).isEmpty());
  EXPECT_FALSE(utf8.hasError()) << "the file is read as UTF-8";
  // Tested on the raw bytes, because the decoder drops a leading byte order mark by default.
  EXPECT_FALSE(bytes_.startsWith("\xEF\xBB\xBF"));
  QStringList names;
  for (const auto& [name, keys] : sections_) names << name;
  QStringList expected = kTranslations;
  expected << QStringLiteral("ENG");
  names.sort();
  expected.sort();
  EXPECT_EQ(names, expected);
}

// Both comparisons ignore case, so "Key" and "KEY" in one section count as a repeat.
TEST_F(ShippedLanguageFile, NoSectionRepeatsAKeyOrHoldsOneThatEnglishLacks) {
  QSet<QString> englishKeys;
  for (const QString& key : english()) englishKeys.insert(key.toLower());
  for (const QString& code : kTranslations) {
    SCOPED_TRACE(code.toStdString());
    QSet<QString> seen;
    for (const QString& key : sections_[code]) {
      EXPECT_FALSE(seen.contains(key.toLower())) << "repeated " << key.toStdString();
      seen.insert(key.toLower());
      EXPECT_TRUE(englishKeys.contains(key.toLower())) << "not in ENG: " << key.toStdString();
    }
  }
}

// The opposite direction of the test above: together they require the same set of keys in each
// translation as in ENG. A section that is absent reads as an empty list, and all its keys are
// reported.
TEST_F(ShippedLanguageFile, EveryTranslationHoldsEveryKeyOfEnglish) {
  for (const QString& code : kTranslations) {
    SCOPED_TRACE(code.toStdString());
    QSet<QString> translated;
    for (const QString& key : sections_[code]) translated.insert(key.toLower());
    for (const QString& key : english()) {
      EXPECT_TRUE(translated.contains(key.toLower()))
          << key.toStdString() << " has no translation: see scripts/lang/merge_translations.py";
    }
  }
}

TEST_F(ShippedLanguageFile, TranslationsKeepEveryPlaceholderLineBreakAndFieldSymbolOfTheEnglish) {
  for (const QString& code : kTranslations) {
    for (const QString& key : sections_[code]) {
      SCOPED_TRACE((code + QLatin1Char(' ') + key).toStdString());
      const QString source = file_.readString(QStringLiteral("ENG"), key, QString());
      // find() tells an absent key from an empty value, which readString() with an empty default
      // cannot.
      const std::optional<QString> translation = file_.find(code, key);
      ASSERT_TRUE(translation.has_value());
      // Counts are compared, not positions, so a translation may reorder "%s" and "%d" to suit its
      // grammar but may not drop or double one.
      EXPECT_EQ(marks(*translation), marks(source)) << translation->toStdString();
      EXPECT_EQ(translation->isEmpty(), source.isEmpty()) << translation->toStdString();
      for (const QString& symbol : kFieldSymbols) {
        // Checked one way only: a translation may use a symbol that its English text does not
        // have.
        if (hasSymbol(source, symbol)) {
          EXPECT_TRUE(hasSymbol(*translation, symbol)) << symbol.toStdString() << " in " << translation->toStdString();
        }
      }
    }
  }
}

TEST(LanguageFileMarks, CountsPlaceholdersAndLineBreaksButNotPercentSigns) {
  struct Case {
    const char* text;
    std::map<QString, int> expected;
  };
  // In "5 % de" the space after '%' is not an accepted flag, so "% d" is no placeholder. "%%" is
  // counted, as a mark of its own.
  const std::vector<Case> cases = {
      {"Load\\nData", {{"\\n", 1}}},
      {"%s is over %d ms\\n%s", {{"%s", 2}, {"%d", 1}, {"\\n", 1}}},
      {"%1 of %2 (%.2f %%)", {{"%1", 1}, {"%2", 1}, {"%.2f", 1}, {"%%", 1}}},
      {"Flicker 5 % de la valeur", {}},
      {"line\nbreak already made", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(marks(QString::fromUtf8(c.text)), c.expected);
  }
  EXPECT_TRUE(hasSymbol(QStringLiteral("CCT (K)"), QStringLiteral("CCT")));
  EXPECT_FALSE(hasSymbol(QStringLiteral("Radius"), QStringLiteral("Ra")));
  EXPECT_TRUE(hasSymbol(QStringLiteral("x, u', v'"), QStringLiteral("u'")));
}

}  // namespace
}  // namespace orva::testing
