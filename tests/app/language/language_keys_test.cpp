// The keys the program's code looks up in the language file, collected from its sources, against
// the shipped file: each stands in every section, so no language falls back to English or to a
// placeholder.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <map>

#include "app/ini/ini_file.h"
#include "tests/app/support/app_test_support.h"

namespace orva::testing {
namespace {

const QStringList kSections = {"ENG", "CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"};

// The folders of the user interface; the instrument library shows nothing.
const QStringList kSourceFolders = {"app", "data", "view", "binning", "logging", "reports", "shell"};

// The text with its comments blanked, string literals kept.
QString withoutComments(const QString& text) {
  QString out;
  out.reserve(text.size());
  enum { Code, String, LineComment, BlockComment } state = Code;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    switch (state) {
      case Code:
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
          state = LineComment;
          continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
          state = BlockComment;
          continue;
        }
        if (c == QLatin1Char('"')) state = String;
        out += c;
        break;
      case String:
        out += c;
        if (c == QLatin1Char('\\')) {
          out += next;
          ++i;
        } else if (c == QLatin1Char('"')) {
          state = Code;
        }
        break;
      case LineComment:
        if (c == QLatin1Char('\n')) {
          state = Code;
          out += c;
        }
        break;
      case BlockComment:
        if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
          state = Code;
          ++i;
        }
        break;
    }
  }
  return out;
}

// The language keys among the string literals of a source text: message keys ("M_..."), a
// component's caption, hint or slider texts ("name.Caption"), and the column setup's titles
// ("..._SETUP").
QSet<QString> languageKeysIn(const QString& source) {
  static const QRegularExpression kKey(QStringLiteral(
      R"re("(M_[A-Z0-9_]+=?|[A-Za-z_][A-Za-z0-9_]*\.(?:Caption|Hint|SliderCaptionOff|SliderCaptionOn)|[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*_SETUP)")re"));
  QSet<QString> keys;
  for (const QRegularExpressionMatch& match : kKey.globalMatch(withoutComments(source)))
    keys.insert(match.captured(1));
  return keys;
}

// Every key of the sources, with one file that asks for it.
std::map<QString, QString> keysOfTheProgram() {
  const QDir root(QStringLiteral(ORVA_SOURCE_DIR));
  std::map<QString, QString> keys;
  for (const QString& folder : kSourceFolders) {
    QDirIterator files(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      for (const QString& key : languageKeysIn(QString::fromUtf8(readFile(path))))
        keys.emplace(key, root.relativeFilePath(path));
    }
  }
  return keys;
}

TEST(LanguageKeys, TheCollectorFindsKeysInLiteralsButNotInCommentsOrOtherTexts) {
  struct Case {
    const char* source;
    QStringList keys;
  };
  const Case cases[] = {
      {R"(tell("M_BIN_SAVE_DONE");)", {"M_BIN_SAVE_DONE"}},
      {R"(GetMsg(QStringLiteral("lbBinEdtTitle.Caption")) + "M_WARNING")",
       {"lbBinEdtTitle.Caption", "M_WARNING"}},
      {R"(return "BASIC_SETUP";)", {"BASIC_SETUP"}},
      // A key spelt with the equals sign of a file line can never be found.
      {R"(windowMessage("M_BIN_NO_GET_DC=");)", {"M_BIN_NO_GET_DC="}},
      {R"(read("slideVoice.SliderCaptionOff"); read("sslBinElps.Hint");)",
       {"slideVoice.SliderCaptionOff", "sslBinElps.Hint"}},
      {"// tell(\"M_IN_A_COMMENT\");\n/* \"M_IN_A_BLOCK\" */ x = \"a // \\\"M_ESCAPED\\\"\";", {}},
      {R"(section("GLOBAL_INFO"); key(".Caption"); text("M_warning"); text("FORM_INFO");)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const QSet<QString> found = languageKeysIn(QString::fromUtf8(c.source));
    EXPECT_EQ(found, QSet<QString>(c.keys.begin(), c.keys.end()));
  }
}

TEST(LanguageKeys, EveryKeyTheCodeAsksForStandsInEverySectionOfTheShippedFile) {
  const std::map<QString, QString> keys = keysOfTheProgram();
  // The collector reads the sources: a handful of keys would mean it lost its way.
  ASSERT_GT(keys.size(), 100u);
  ASSERT_TRUE(keys.count(QStringLiteral("M_DEV_CONNECTED")));
  IniFile shipped;
  ASSERT_TRUE(shipped.load(shippedLanguageFile()));
  for (const QString& section : kSections) {
    for (const auto& [key, file] : keys) {
      EXPECT_TRUE(shipped.find(section, key).has_value())
          << "[" << section.toStdString() << "] lacks " << key.toStdString() << ", asked for in "
          << file.toStdString();
    }
  }
}

}  // namespace
}  // namespace orva::testing
