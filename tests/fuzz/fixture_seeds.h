#pragma once
// Seeds copied from the workbooks the data-file tests keep: files of kinds the program reads but
// does not write.
#include <QFile>
#include <string>

#include "tests/fuzz/seed_folder.h"

namespace orva::fuzz {

// False when the fixture could not be read or the seed written.
inline bool CopyWorkbookFixture(const SeedFolder& seeds, const char* fixture) {
  QFile file(QString::fromUtf8(ORVA_SOURCE_DIR "/tests/fixtures/workbooks/") + QString::fromLatin1(fixture));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  return seeds.write(std::string("fixture_") + fixture,
                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace orva::fuzz
