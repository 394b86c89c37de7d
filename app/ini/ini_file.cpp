#include "app/ini/ini_file.h"

// Only the 8-bit interface is used (UTF-8 inside), so no wide-character converter. This
// file is the only user of SimpleIni and compiles its template bodies itself, so the
// program needs no SimpleIni library (nor the ICU that Debian's build of it pulls in).
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QFile>
#include <algorithm>
#include <string>

#include "app/ini/legacy_text.h"
#include "data/files/file_bytes.h"

namespace orva {

// CSimpleIniA compares names without case. Repeated keys are all kept so that reads can
// take the first one, as Windows does; quotes, multi-line values and escapes are off so
// values come back exactly as written.
struct IniFile::Content {
  CSimpleIniA ini{/*utf8=*/true, /*multiKey=*/true, /*multiLine=*/false};
  bool hadByteOrderMark = false;

  Content() {
    ini.SetQuotes(false);
    ini.SetSpaces(false);
    ini.SetAllowKeyOnly(false);
  }
};

namespace {

enum class ReadOutcome { Loaded, Missing, Unreadable };

ReadOutcome readInto(const QString& path, std::string& utf8, bool& hadBom) {
  QFile file(path);
  if (!file.exists()) return ReadOutcome::Missing;
  if (!file.open(QIODevice::ReadOnly)) return ReadOutcome::Unreadable;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return ReadOutcome::Unreadable;
  hadBom = bytes.startsWith("\xEF\xBB\xBF");
  utf8 = decodeFileText(bytes).toStdString();
  return ReadOutcome::Loaded;
}

QString withoutEnclosingQuotes(const QString& value) {
  const qsizetype n = value.size();
  if (n >= 2 && value.front() == value.back() &&
      (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
    return value.mid(1, n - 2);
  return value;
}

QString cutToProfileLength(QString value) {
  if (value.size() <= IniFile::kMaxValueLength) return value;
  value.truncate(IniFile::kMaxValueLength);
  // Never leave half of a surrogate pair at the end.
  if (value.back().isHighSurrogate()) value.chop(1);
  return value;
}

bool breaksLines(const QString& text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A name the reader would not find again: the reader trims blanks at both ends, and a NUL ends
// the text it looks for. Control characters are no part of any name the program uses.
bool isUnreadableName(const QString& name) {
  if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace())) return true;
  return std::any_of(name.begin(), name.end(),
                     [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// A key that a reader would take for a section, a comment or a value, or would not find.
bool isUnusableKey(const QString& key) {
  return key.isEmpty() || isUnreadableName(key) || key.contains(QLatin1Char('=')) ||
         key.front() == QLatin1Char('[') || key.front() == QLatin1Char(';') ||
         key.front() == QLatin1Char('#');
}

}  // namespace

IniFile::IniFile() : content_(std::make_unique<Content>()) {}

IniFile::IniFile(const QString& path) : IniFile() { load(path); }

IniFile::~IniFile() = default;

bool IniFile::load(const QString& path) {
  path_ = path;
  content_ = std::make_unique<Content>();
  std::string utf8;
  bool hadBom = false;
  switch (readInto(path, utf8, hadBom)) {
    case ReadOutcome::Missing:
      return true;
    case ReadOutcome::Unreadable:
      return false;
    case ReadOutcome::Loaded:
      break;
  }
  content_->hadByteOrderMark = hadBom;
  return content_->ini.LoadData(utf8) >= 0;
}

bool IniFile::loadText(const QByteArray& bytes) {
  path_.clear();
  content_ = std::make_unique<Content>();
  content_->hadByteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
  if (content_->ini.LoadData(decodeFileText(bytes).toStdString()) >= 0) return true;
  content_ = std::make_unique<Content>();
  return false;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
  return find(section, key).value_or(fallback);
}

std::optional<QString> IniFile::find(const QString& section, const QString& key) const {
  const char* value =
      content_->ini.GetValue(section.toStdString().c_str(), key.toStdString().c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return cutToProfileLength(withoutEnclosingQuotes(QString::fromUtf8(value)));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  const IniEntry entry{key, value};
  return writeStrings(section, std::span(&entry, 1));
}

bool IniFile::writeStrings(const QString& section, std::span<const IniEntry> entries) {
  if (path_.isEmpty()) return false;
  if (isUnreadableName(section) || section.contains(QLatin1Char(']'))) return false;
  for (const IniEntry& entry : entries)
    if (isUnusableKey(entry.key) || breaksLines(entry.value) || entry.value.contains(QChar(0))) return false;

  // Start from the file as it is now, so keys written by others since our load survive.
  auto fresh = std::make_unique<Content>();
  std::string utf8;
  bool hadBom = false;
  const ReadOutcome outcome = readInto(path_, utf8, hadBom);
  if (outcome == ReadOutcome::Unreadable) return false;
  if (outcome == ReadOutcome::Loaded && fresh->ini.LoadData(utf8) < 0) return false;
  fresh->hadByteOrderMark = hadBom;

  const std::string sectionName = section.toStdString();
  for (const IniEntry& entry : entries)
    if (fresh->ini.SetValue(sectionName.c_str(), entry.key.toStdString().c_str(),
                            entry.value.toStdString().c_str(), nullptr, /*forceReplace=*/true) < 0)
      return false;
  std::string text;
  if (fresh->ini.Save(text, fresh->hadByteOrderMark) < 0) return false;

  if (!SaveFileBytes(path_, text)) return false;
  content_ = std::move(fresh);
  return true;
}

}  // namespace orva
