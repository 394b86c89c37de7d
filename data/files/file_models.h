#pragma once
// The meter models that data files name in their model texts: the flags a model's name gives a
// loaded result, and the spectrum range its meters measure, so that a loaded row keeps its own
// unit and range whatever the other rows of its file are.
#include <QStringView>
#include <cstdint>

namespace orva {

struct FileModel {
  std::u16string_view name;
  // The integration time counts microseconds: as the measurement readers take the name, and as
  // the binning reader does.
  bool microsecond = false;
  bool microsecondForBin = false;
  // The meter reports luminance (Lv) instead of illuminance.
  bool extended = false;
  std::int32_t start = 380;  // whole nm
  std::int32_t end = 780;
};

// The model of that exact name; null for a name the table does not know.
const FileModel* FindFileModel(QStringView name);

}  // namespace orva
