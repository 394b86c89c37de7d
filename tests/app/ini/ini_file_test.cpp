#include "app/ini/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using testing::readFile;
using testing::writeFile;

// One profile file shared by most rows: every line shows one reading rule.
const QByteArray kProfile =
    "; a comment line\r\n"
    "[Readings]\r\n"
    "MixedCase=found\r\n"
    "   padded   =   text with inner  blanks \t \r\n"
    "double=\"  kept blanks  \"\r\n"
    "single='single quoted'\r\n"
    "unmatched=\"open only\r\n"
    "inner=say \"hi\" there\r\n"
    "emptyquotes=\"\"\r\n"
    "empty=\r\n"
    "repeated=first\r\n"
    "REPEATED=second\r\n"
    "twolines=Line one\\nLine two\r\n"
    "semicolon=a ; b\r\n"
    "utf8=\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87 Fran\xC3\xA7"
    "ais\r\n"
    ";hidden=1\r\n"
    "no equals sign here\r\n"
    "[ spaced section ]\r\n"
    "key=in spaced section\r\n";

constexpr char kUtf16Bytes[] = "\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0\n\0";
const QByteArray kUtf16File(kUtf16Bytes, sizeof kUtf16Bytes - 1);

struct ProfileCase {
  const char* what;
  std::optional<QByteArray> file;  // nullopt: no file at all
  const char* section;
  QString key;
  QString expected;
};

QString repeated(QChar c, int n) { return QString(n, c); }

std::vector<ProfileCase> profileCases() {
  const QString longValue = repeated(QLatin1Char('x'), 3000);
  const QString exact = repeated(QLatin1Char('y'), IniFile::kMaxValueLength);
  // A character outside the basic plane straddling the cut: both halves go.
  const QString straddling = repeated(QLatin1Char('z'), IniFile::kMaxValueLength - 1) +
                             QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("tail");
  return {
      {"section and key without case", kProfile, "READINGS", "mixedcase", "found"},
      {"blanks around key and value", kProfile, "Readings", "padded", "text with inner  blanks"},
      {"double quotes go, blanks inside stay", kProfile, "Readings", "double", "  kept blanks  "},
      {"single quotes go", kProfile, "Readings", "single", "single quoted"},
      {"an unmatched quote stays", kProfile, "Readings", "unmatched", "\"open only"},
      {"quotes inside stay", kProfile, "Readings", "inner", "say \"hi\" there"},
      {"a quoted nothing is empty", kProfile, "Readings", "emptyquotes", ""},
      {"an empty value is no default", kProfile, "Readings", "empty", ""},
      {"the first of repeated keys wins", kProfile, "Readings", "Repeated", "first"},
      {"backslash-n stays two characters", kProfile, "Readings", "twolines", "Line one\\nLine two"},
      {"a semicolon inside a value stays", kProfile, "Readings", "semicolon", "a ; b"},
      {"UTF-8 text", kProfile, "Readings", "utf8", QString::fromUtf8("繁體中文 Français")},
      {"a commented key is missing", kProfile, "Readings", "hidden", "<default>"},
      {"a line without equals is no key", kProfile, "Readings", "no equals sign here", "<default>"},
      {"blanks inside brackets", kProfile, "spaced section", "key", "in spaced section"},
      {"missing key", kProfile, "Readings", "absent", "<default>"},
      {"missing section", kProfile, "Absent", "MixedCase", "<default>"},
      {"missing file", std::nullopt, "Readings", "MixedCase", "<default>"},
      {"a value is cut at 2047 characters", "[S]\nk=" + longValue.toUtf8() + "\n", "S", "k",
       longValue.left(IniFile::kMaxValueLength)},
      {"2047 characters stay whole", "[S]\nk=" + exact.toUtf8() + "\n", "S", "k", exact},
      {"the cut never splits a character", "[S]\nk=" + straddling.toUtf8() + "\n", "S", "k",
       straddling.left(IniFile::kMaxValueLength - 1)},
      {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[First]\nk=v\n", "First", "k", "v"},
      {"Windows-1252 where the bytes are no UTF-8",
       "[S]\nk=Fran\xE7"
       "ais \x80"
       "5\n",
       "S", "k", QString::fromUtf8("Français €5")},
      {"UTF-16LE with its mark", kUtf16File, "S", "k", QString::fromUtf8("é")},
  };
}

TEST(IniFileRead, ReadsAsTheWindowsProfileInterfaceDoes) {
  QTemporaryDir dir;
  int index = 0;
  for (const ProfileCase& row : profileCases()) {
    const QString path = dir.filePath(QStringLiteral("case%1.ini").arg(index++));
    if (row.file) {
      ASSERT_TRUE(writeFile(path, *row.file)) << row.what;
    }
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QLatin1String(row.section), row.key, QStringLiteral("<default>")), row.expected)
        << row.what;
  }
}

TEST(IniFileRead, TextInMemoryReadsAsTheSameFileWouldAndCannotBeWritten) {
  for (const ProfileCase& row : profileCases()) {
    if (!row.file) continue;
    IniFile ini;
    ASSERT_TRUE(ini.loadText(*row.file)) << row.what;
    EXPECT_EQ(ini.readString(QLatin1String(row.section), row.key, QStringLiteral("<default>")), row.expected)
        << row.what;
  }
  IniFile fromText;
  ASSERT_TRUE(fromText.loadText(kProfile));
  EXPECT_TRUE(fromText.path().isEmpty());
  EXPECT_FALSE(fromText.writeString(QStringLiteral("Readings"), QStringLiteral("empty"), QStringLiteral("x")));
}

TEST(IniFileRead, FileThatCannotBeReadLoadsAsEmptyAndSaysSo) {
  QTemporaryDir dir;
  const QString folderNamedLikeAFile = dir.filePath(QStringLiteral("ocon.ini"));
  ASSERT_TRUE(QDir().mkpath(folderNamedLikeAFile));
  IniFile ini;
  EXPECT_FALSE(ini.load(folderNamedLikeAFile));
  EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_TRUE(ini.load(dir.filePath(QStringLiteral("missing.ini"))));
}

TEST(IniFileRead, UnloadedObjectYieldsDefaults) {
  const IniFile ini;
  EXPECT_EQ(ini.readString(QStringLiteral("ENG"), QStringLiteral("M_X"), QStringLiteral("d")),
            QStringLiteral("d"));
}

class IniFileWrite : public ::testing::Test {
 protected:
  QString path(const char* name = "ocon.ini") const { return dir_.filePath(QLatin1String(name)); }
  QTemporaryDir dir_;
};

TEST_F(IniFileWrite, ChangesOneKeyAndKeepsTheRestOfTheFile) {
  ASSERT_TRUE(writeFile(path(),
                        "; kept comment\n"
                        "[FORM_INFO]\nWINWIDTH=1100\nWINHEIGHT=800\n"
                        "[GLOBAL_INFO]\n; about the language\nLang=CHT\n"
                        "[SETTING]\nFREQ=50\n"));
  IniFile ini(path());
  ASSERT_TRUE(ini.writeString(QStringLiteral("global_info"), QStringLiteral("LANG"), QStringLiteral("DEU")));

  IniFile reread(path());
  const auto read = [&](const char* section, const char* key) {
    return reread.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("?"));
  };
  EXPECT_EQ(read("GLOBAL_INFO", "LANG"), QStringLiteral("DEU"));
  EXPECT_EQ(read("FORM_INFO", "WINWIDTH"), QStringLiteral("1100"));
  EXPECT_EQ(read("FORM_INFO", "WINHEIGHT"), QStringLiteral("800"));
  EXPECT_EQ(read("SETTING", "FREQ"), QStringLiteral("50"));
  EXPECT_EQ(ini.readString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"), {}), QStringLiteral("DEU"));

  const QByteArray text = readFile(path());
  EXPECT_TRUE(text.contains("; kept comment"));
  EXPECT_TRUE(text.contains("; about the language"));
  EXPECT_EQ(text.count("LANG="), 1) << text.toStdString();
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("ocon.ini")})
      << "no temporary file may stay behind";
}

TEST_F(IniFileWrite, CreatesTheFileAndTheSection) {
  IniFile ini(path());
  ASSERT_TRUE(ini.writeString(QStringLiteral("SETTING"), QStringLiteral("AVG_TIMES"), QStringLiteral("5")));
  EXPECT_EQ(IniFile(path()).readString(QStringLiteral("SETTING"), QStringLiteral("AVG_TIMES"), {}),
            QStringLiteral("5"));
}

TEST_F(IniFileWrite, KeepsKeysThatAnotherWriterAddedSinceTheLoad) {
  IniFile first(path());
  IniFile second(path());
  ASSERT_TRUE(
      first.writeString(QStringLiteral("FORM_INFO"), QStringLiteral("WINWIDTH"), QStringLiteral("1200")));
  ASSERT_TRUE(
      second.writeString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"), QStringLiteral("JPN")));
  IniFile reread(path());
  EXPECT_EQ(reread.readString(QStringLiteral("FORM_INFO"), QStringLiteral("WINWIDTH"), {}),
            QStringLiteral("1200"));
  EXPECT_EQ(reread.readString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"), {}),
            QStringLiteral("JPN"));
}

TEST_F(IniFileWrite, ValuesComeBackAsWritten) {
  const QString values[] = {QStringLiteral("Zwei\\nZeilen"), QString::fromUtf8("日本語"),
                            QStringLiteral("a ; b = c"), QString()};
  IniFile ini(path());
  for (const QString& value : values) {
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("k"), value));
    EXPECT_EQ(
        IniFile(path()).readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("<default>")),
        value);
  }
}

TEST_F(IniFileWrite, KeepsAByteOrderMark) {
  ASSERT_TRUE(writeFile(path(), "\xEF\xBB\xBF[S]\nold=1\n"));
  IniFile ini(path());
  ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("new"), QStringLiteral("2")));
  const QByteArray text = readFile(path());
  EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(text.count("\xEF\xBB\xBF"), 1);
}

TEST_F(IniFileWrite, RefusesWhatWouldBreakTheFileOrNotReadBackAndLeavesItAsItWas) {
  const QByteArray before = "[S]\nk=v\n";
  ASSERT_TRUE(writeFile(path(), before));
  IniFile ini(path());
  const QString nul(QChar(0));
  struct Bad {
    QString section;
    QString key;
    QString value;
  };
  const Bad bad[] = {
      {"S", "k", "two\nlines"},
      {"S", "k", "carriage\rreturn"},
      {"S", "a=b", "v"},
      {"S", "[T]", "v"},
      {"S", ";k", "v"},
      {"S", "#k", "v"},
      {"S", "  ", "v"},
      {"S]", "k", "v"},
      {"S\n", "k", "v"},
      // The reader trims names and stops at a NUL: such a key would never be found again.
      {" S", "k", "v"},
      {"S ", "k", "v"},
      {"S", " k", "v"},
      {"S", "k ", "v"},
      {"S", "\tk", "v"},
      {"S", "k" + nul + "x", "v"},
      {"S" + nul, "k", "v"},
      {"S", "k\x01", "v"},
      {"S\x1b", "k", "v"},
      {"S", "k\x7f", "v"},
      {"S", "k", "cut" + nul + "here"},
  };
  for (const Bad& row : bad)
    EXPECT_FALSE(ini.writeString(row.section, row.key, row.value))
        << row.section.toStdString() << " | " << row.key.toStdString() << " | " << row.value.toStdString();
  EXPECT_EQ(readFile(path()), before);
}

TEST_F(IniFileWrite, NamesWithInnerBlanksReadBack) {
  IniFile ini(path());
  ASSERT_TRUE(ini.writeString(QStringLiteral("my section"), QStringLiteral("my key"), QStringLiteral("v")));
  EXPECT_EQ(IniFile(path()).readString(QStringLiteral("my section"), QStringLiteral("my key"), {}),
            QStringLiteral("v"));
}

TEST_F(IniFileWrite, SeveralKeysGoInOneWriteOrNotAtAll) {
  const QByteArray before = "[SETTING]\nFREQ=50\nMAX_TIME=800\n[OTHER]\nx=1\n";
  ASSERT_TRUE(writeFile(path(), before));
  IniFile ini(path());
  const IniEntry withABadOne[] = {{"FREQ", "60"}, {"MAX_TIME", "two\nlines"}, {"AVG_TIMES", "3"}};
  EXPECT_FALSE(ini.writeStrings(QStringLiteral("SETTING"), withABadOne));
  EXPECT_EQ(readFile(path()), before) << "no key of a refused write may be written";

  const IniEntry good[] = {{"FREQ", "60"}, {"MAX_TIME", "900"}, {"AVG_TIMES", "3"}};
  ASSERT_TRUE(ini.writeStrings(QStringLiteral("SETTING"), good));
  IniFile reread(path());
  for (const IniEntry& entry : good)
    EXPECT_EQ(reread.readString(QStringLiteral("SETTING"), entry.key, {}), entry.value)
        << entry.key.toStdString();
  EXPECT_EQ(reread.readString(QStringLiteral("OTHER"), QStringLiteral("x"), {}), QStringLiteral("1"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("ocon.ini")});
}

TEST_F(IniFileWrite, FailsWhereNoFileCanBeWritten) {
  IniFile inMissingFolder(dir_.filePath(QStringLiteral("no/such/folder/ocon.ini")));
  EXPECT_FALSE(inMissingFolder.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
  ASSERT_TRUE(QDir().mkpath(path("folder.ini")));
  IniFile onAFolder(path("folder.ini"));
  EXPECT_FALSE(onAFolder.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
}

}  // namespace
}  // namespace orva
