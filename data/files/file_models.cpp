#include "data/files/file_models.h"

#include <algorithm>
#include <array>

namespace orva {
namespace {

constexpr FileModel Plain(std::u16string_view name, std::int32_t start = 380, std::int32_t end = 780) {
  return FileModel{name, false, false, false, start, end};
}

constexpr FileModel Microsecond(std::u16string_view name, bool extended, std::int32_t start = 380,
                                std::int32_t end = 780) {
  return FileModel{name, true, true, extended, start, end};
}

constexpr std::array kFileModels{
    Plain(u"TZ840A", 360, 760),
    Plain(u"TZ840B"),
    Plain(u"WQ-840"),
    Plain(u"TZ840C"),
    Plain(u"TZ840E"),
    Plain(u"TZ840AGRAN"),
    Plain(u"TZ310A"),
    Plain(u"JB310"),
    Plain(u"DL260A"),
    Plain(u"QEX470", 400, 700),
    Microsecond(u"TZ840A SUPREME", false),
    Microsecond(u"TZ840B SUPREME", false),
    Plain(u"JB311"),
    // The brand's meter reports itself as PY310A and is shown as ORVA ONE; each name sets the
    // microsecond flag through one reader only.
    FileModel{u"PY310A", false, true, false, 350, 780},
    FileModel{u"ORVA ONE", true, false, false, 350, 780},
    Microsecond(u"RU310A", false),
    Plain(u"FY2785"),
    Plain(u"NC690A"),
    Microsecond(u"TZ970G", true),
    Microsecond(u"HV260A", true),
    Microsecond(u"KW-7294", true, 360, 830),
    Microsecond(u"KW-7294H", true, 360, 830),
};

}  // namespace

const FileModel* FindFileModel(QStringView name) {
  const auto found = std::find_if(kFileModels.begin(), kFileModels.end(), [name](const FileModel& model) {
    return name == QStringView(model.name.data(), static_cast<qsizetype>(model.name.size()));
  });
  return found != kFileModels.end() ? &*found : nullptr;
}

}  // namespace orva
