#include "instrument/sim/sim_model_profiles.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace orva {
namespace {

// What a meter of each class reports as its longest integration time, in the class's unit.
constexpr std::uint32_t reportedMaximum(std::int32_t engineClass) {
  switch (engineClass) {
    case 3:
      return 5000;  // ms
    case 4:
      return 1000000;  // µs
    case 5:
      return 2000000;  // µs
    default:
      return 2000;  // ms
  }
}

struct Firmware {
  std::uint8_t major, minor, build, beta;
};

constexpr SimModelProfile profile(std::uint16_t code, std::string_view name, std::uint16_t version,
                                  std::int32_t engineClass, float start, float end, std::uint32_t pixels,
                                  Firmware firmware, std::uint8_t hardware, std::uint32_t exposureMode = 0,
                                  bool shutter = false) {
  SimIdentity id;
  id.engineClass = engineClass;
  id.startWavelength = start;
  id.endWavelength = end;
  id.spectrumPoints = end - start + 1;
  id.hardwareFirst = hardware;
  id.hardwareSecond = static_cast<std::uint8_t>(code % 10);
  id.revision1 = static_cast<std::uint16_t>(code % 3);
  id.revision2 = static_cast<std::uint16_t>(code % 2);
  id.firmwareMajor = firmware.major;
  id.firmwareMinor = firmware.minor;
  id.firmwareBuild = firmware.build;
  id.firmwareBeta = firmware.beta;
  return SimModelProfile{code, name, version, pixels, id, exposureMode, shutter, reportedMaximum(engineClass)};
}

// Classes 4 and 5 count integration time in microseconds; versions 257 to 263 span every
// generation of the command set. The last flag is a built-in shutter.
constexpr std::array kProfiles{
    profile(162, "TZ840A", 261, 0, 360, 760, 1024, {1, 1, 5, 0}, 1),
    profile(163, "TZ840B", 261, 0, 380, 780, 1024, {1, 1, 8, 0}, 1),
    profile(164, "WQ-840", 259, 0, 380, 780, 1024, {1, 0, 9, 0}, 1),
    profile(165, "TZ840C", 262, 1, 380, 780, 1024, {1, 1, 6, 0}, 2),
    profile(166, "TZ840E", 258, 0, 380, 780, 1024, {1, 0, 3, 0}, 1),
    profile(167, "TZ840AGRAN", 262, 1, 380, 780, 1024, {1, 2, 0, 0}, 2),
    profile(168, "TZ310A", 261, 2, 380, 780, 512, {1, 1, 2, 0}, 1),
    profile(169, "JB310", 262, 2, 380, 780, 512, {1, 2, 1, 0}, 2),
    profile(170, "DL260A", 260, 2, 380, 780, 512, {1, 0, 7, 0}, 1),
    profile(171, "QEX470", 262, 1, 400, 700, 1024, {1, 2, 3, 0}, 2),
    profile(172, "TZ840A SUPREME", 263, 3, 380, 780, 1024, {2, 0, 1, 0}, 3),
    profile(173, "TZ840B SUPREME", 263, 3, 380, 780, 1024, {2, 0, 2, 0}, 3, 0, true),
    profile(174, "JB311", 263, 2, 380, 780, 512, {2, 0, 0, 0}, 3),
    profile(kSimBrandTypeCode, "PY310A", 263, 4, 350, 780, 1024, {2, 1, 0, 0}, 3),
    profile(176, "RU310A", 262, 2, 380, 780, 512, {1, 2, 4, 0}, 2),
    profile(177, "FY2785", 260, 0, 380, 780, 1024, {1, 0, 8, 0}, 1),
    profile(178, "NC690A", 257, 0, 380, 780, 1024, {1, 0, 1, 0}, 1),
    profile(193, "TZ970G", 263, 5, 380, 780, 1024, {2, 2, 0, 0}, 4, 1, true),
    profile(194, "HV260A", 260, 5, 380, 780, 1024, {1, 2, 2, 0}, 4, 1, true),
    profile(195, "KW-7294", 263, 4, 360, 830, 1024, {2, 1, 3, 0}, 4, 0, true),
    profile(196, "KW-7294H", 263, 4, 360, 830, 1024, {1, 2, 0, 3}, 4, 0, true),
};

bool sameName(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// prefix followed by number in at least four digits.
std::string numbered(std::string_view prefix, int number) {
  char digits[16] = {};
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  std::string text(digits, end);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return std::string(prefix) + text;
}

}  // namespace

std::span<const SimModelProfile> SimModelProfiles() { return kProfiles; }

SimModelProfile SimModelProfileOf(std::uint16_t typeCode) {
  const auto found = std::find_if(kProfiles.begin(), kProfiles.end(),
                                  [&](const SimModelProfile& p) { return p.typeCode == typeCode; });
  if (found != kProfiles.end()) return *found;
  // An unlisted model: a plain meter of the oldest kind, with its own code.
  return profile(typeCode, "TZ840E", 258, 0, 380, 780, 1024, {1, 0, 3, 0}, 1);
}

std::optional<SimModelProfile> SimFindModelProfile(std::string_view nameOrCode) {
  if (nameOrCode.starts_with('#')) {
    const std::string_view digits = nameOrCode.substr(1);
    std::uint16_t code = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return SimModelProfileOf(code);
  }
  if (sameName(nameOrCode, kSimBrandName)) return SimModelProfileOf(kSimBrandTypeCode);
  const auto found = std::find_if(kProfiles.begin(), kProfiles.end(),
                                  [&](const SimModelProfile& p) { return sameName(p.name, nameOrCode); });
  if (found == kProfiles.end()) return std::nullopt;
  return *found;
}

SimMeterConfig SimModelMeterConfig(const SimModelProfile& profile, int number) {
  SimMeterConfig config;
  config.usbSerial = numbered("SIMUSB", number);
  config.serialNumber = profile.typeCode == kSimBrandTypeCode
                            ? numbered("ORVA", number)
                            : numbered("SN" + std::to_string(profile.typeCode) + "-", number);
  config.typeCode = profile.typeCode;
  config.protocolVersion = profile.protocolVersion;
  config.pixelCount = profile.pixelCount;
  config.identity = profile.identity;
  config.stored.exposureMode = profile.exposureMode;
  config.stored.maxIntegration = profile.maxIntegration;
  return config;
}

}  // namespace orva
