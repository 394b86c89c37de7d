#include "app/firmware/firmware_list_text.h"

#include <QList>

#include "app/firmware/firmware_version.h"

namespace orva {
namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

bool isSectionHeader(const QByteArray& line) {
  return line.size() > 2 && line.front() == '[' && line.back() == ']' &&
         line.indexOf(']') == line.size() - 1 && !line.mid(1, line.size() - 2).trimmed().isEmpty();
}

bool isKeyAndValue(const QByteArray& line) {
  const qsizetype equals = line.indexOf('=');
  return equals > 0 && !line.left(equals).trimmed().isEmpty();
}

QByteArray valueOf(const QByteArray& line) { return line.mid(line.indexOf('=') + 1).trimmed(); }

}  // namespace

QString VersionListFault(const QByteArray& text) {
  QByteArray body = text;
  if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  for (const char c : body)
    if (isControl(c)) return QStringLiteral("it holds a control byte");
  bool inSection = false;
  bool sectionHasKey = false;
  const QString noKey = QStringLiteral("a section has no key; the list may be cut short");
  for (const QByteArray& raw : body.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (isSectionHeader(line)) {
      if (inSection && !sectionHasKey) return noKey;
      inSection = true;
      sectionHasKey = false;
    } else if (!inSection) {
      return QStringLiteral("a line stands before the first section");
    } else if (!isKeyAndValue(line)) {
      return QStringLiteral("a line is no section, key or comment");
    } else if (!IsWholeVersion(valueOf(line).toStdString())) {
      return QStringLiteral("a version is not four dotted numbers; the list may be cut short");
    } else {
      sectionHasKey = true;
    }
  }
  if (!inSection) return QStringLiteral("it has no section");
  if (!sectionHasKey) return noKey;
  return {};
}

}  // namespace orva
