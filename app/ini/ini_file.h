#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <span>

namespace orva {

struct IniEntry {
  QString key;
  QString value;
};

// An ini file read the way the Windows profile-string interface reads one: section and key
// names compare without case, values are trimmed and lose one pair of enclosing quotes
// ('...' or "..."), the first of repeated keys wins, a value is cut at 2047 characters, and
// anything missing yields the caller's default. Nothing in a value is unescaped: a
// backslash-n stays two characters.
//
// A write changes its keys and keeps every other section, key and comment of the file as it
// stands on disk at that moment. The file is replaced whole or not at all (SaveFileBytes), so a
// failed or killed write leaves the previous file as it was.
class IniFile {
 public:
  static constexpr int kMaxValueLength = 2047;

  // Holds nothing until a load: every read yields its default.
  IniFile();
  // Loads path at once; see load().
  explicit IniFile(const QString& path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Replaces what the object holds with the file at path. A file that does not exist loads
  // as empty and is no error; false when the file is there but cannot be read (it then
  // holds nothing).
  bool load(const QString& path);
  const QString& path() const { return path_; }
  // Replaces what the object holds with an ini text already in memory; it has no file, so
  // writes fail. False when the text can't be parsed (it then holds nothing).
  bool loadText(const QByteArray& bytes);

  QString readString(const QString& section, const QString& key, const QString& fallback) const;
  // The value as readString gives it; nothing when the section has no such key.
  std::optional<QString> find(const QString& section, const QString& key) const;

  // False when the file cannot be read back or written, or when a name or value would break
  // the file's line structure or could not be read back: a line break or a NUL anywhere, a
  // control character in a name or a blank at either end of one, ']' in a section name, or a key
  // that a reader would take for a section, a comment or a key and value.
  bool writeString(const QString& section, const QString& key, const QString& value);
  // Several keys of one section in one replacement of the file: all of them, or (false) none.
  bool writeStrings(const QString& section, std::span<const IniEntry> entries);

 private:
  struct Content;
  QString path_;
  std::unique_ptr<Content> content_;
};

}  // namespace orva
