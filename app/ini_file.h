#pragma once
// A small ini file of the settings and language files, kept in this one file so that the
// program's full profile-file class can take its place with the same operations. Every read
// opens the file, works and lets it go; a write replaces the file in one step, so a crash
// never leaves half a file.
#ifndef SI_CONVERT_ICU
#define SI_CONVERT_ICU  // as the Debian library was built
#endif
#include <SimpleIni.h>

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <string>

namespace orva {

class IniFile {
 public:
  // Names no file: every read yields its default.
  IniFile() = default;
  explicit IniFile(const QString& path) { load(path); }
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Names the file the object works on; a missing file is no error.
  bool load(const QString& path) {
    path_ = path;
    return true;
  }
  const QString& path() const { return path_; }

  // The value of the key in the section; `fallback` when the file, section or key is missing.
  QString readString(const QString& section, const QString& key, const QString& fallback) const {
    CSimpleIniA ini;
    if (!read(ini)) return fallback;
    const char* value = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return value ? QString::fromUtf8(value) : fallback;
  }

  // Sets the key, leaving the rest of the file as it was; false when the file can't be written.
  bool writeString(const QString& section, const QString& key, const QString& value) {
    if (path_.isEmpty()) return false;
    CSimpleIniA ini;
    read(ini);
    ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), value.toUtf8().constData());
    std::string text;
    if (ini.Save(text) < 0) return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
  }

 private:
  bool read(CSimpleIniA& ini) const {
    ini.SetUnicode(true);
    QFile file(path_);
    if (path_.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    return ini.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) >= 0;
  }

  QString path_;
};

}  // namespace orva
