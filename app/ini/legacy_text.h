#pragma once
#include <QByteArray>
#include <QString>

namespace orva {

// Text of a file that may have been written on Windows: UTF-16LE when it starts with that
// byte-order mark, UTF-8 where the bytes are valid UTF-8 (a UTF-8 mark is dropped),
// Windows-1252 otherwise.
QString decodeFileText(const QByteArray& bytes);

}  // namespace orva
