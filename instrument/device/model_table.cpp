#include "instrument/device/model_table.h"

#include <algorithm>
#include <array>

namespace orva {
namespace {

constexpr ModelEntry plain(std::uint16_t code, std::string_view name) { return {code, name}; }

constexpr ModelEntry exposureCapable(std::uint16_t code, std::string_view name) {
  ModelEntry entry{code, name};
  entry.exposureModeCapable = true;
  return entry;
}

constexpr ModelEntry withSensorHead(std::uint16_t code, std::string_view name) {
  ModelEntry entry{code, name};
  entry.sensorHead = true;
  return entry;
}

constexpr ModelEntry darkFrame(std::uint16_t code, std::string_view name, bool temperatureGain) {
  ModelEntry entry{code, name};
  entry.darkFrame = true;
  entry.temperatureGain = temperatureGain;
  return entry;
}

// The shuttered models of types 173 and 193 to 196.
constexpr ModelEntry shuttered(std::uint16_t code, std::string_view name, bool extended, bool normalExposure,
                               bool openProbes) {
  ModelEntry entry{code, name};
  entry.builtInShutter = true;
  entry.captureFlag = true;
  entry.exposureModeCapable = true;
  entry.extendedModel = extended;
  entry.normalExposure = normalExposure;
  entry.simplifiedEvaluation = openProbes;
  entry.openProbes = openProbes;
  return entry;
}

constexpr std::array kModels{
    plain(162, "TZ840A"),
    plain(163, "TZ840B"),
    plain(164, "WQ-840"),
    darkFrame(165, "TZ840C", true),
    exposureCapable(167, "TZ840AGRAN"),
    withSensorHead(168, "TZ310A"),
    exposureCapable(169, "JB310"),
    withSensorHead(170, "DL260A"),
    darkFrame(171, "QEX470", false),
    exposureCapable(172, "TZ840A SUPREME"),
    shuttered(173, "TZ840B SUPREME", false, false, false),
    exposureCapable(174, "JB311"),
    exposureCapable(175, "PY310A"),
    withSensorHead(176, "RU310A"),
    plain(177, "FY2785"),
    plain(178, "NC690A"),
    shuttered(193, "TZ970G", true, true, true),
    shuttered(194, "HV260A", true, true, true),
    shuttered(195, "KW-7294", true, true, false),
    shuttered(196, "KW-7294H", true, true, false),
};

constexpr ModelEntry kOther = plain(0, "TZ840E");

}  // namespace

const ModelEntry& DevModelOfType(std::uint16_t typeCode) {
  const auto found = std::find_if(kModels.begin(), kModels.end(),
                                  [&](const ModelEntry& m) { return m.typeCode == typeCode; });
  return found != kModels.end() ? *found : kOther;
}

}  // namespace orva
