#include "app/firmware/firmware_list_text.h"

#include <QList>

namespace orva {
namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

bool isSectionHeader(const QByteArray& line) {
  return line.size() > 2 && line.front() == '[' && line.back() == ']' && line.indexOf(']') == line.size() - 1 &&
         !line.mid(1, line.size() - 2).trimmed().isEmpty();
}

bool isKeyAndValue(const QByteArray& line) {
  const qsizetype equals = line.indexOf('=');
  return equals > 0 && !line.left(equals).trimmed().isEmpty();
}

}  // namespace

bool IsWellFormedVersionList(const QByteArray& text) {
  QByteArray body = text;
  if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  for (const char c : body)
    if (isControl(c)) return false;
  bool inSection = false;
  for (const QByteArray& raw : body.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (isSectionHeader(line)) {
      inSection = true;
    } else if (!inSection || !isKeyAndValue(line)) {
      return false;
    }
  }
  return inSection;
}

}  // namespace orva
