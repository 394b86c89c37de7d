#include "instrument/sim/sim_meter_config.h"

#include <charconv>

namespace orva {
namespace {

// prefix followed by number in at least four digits.
std::string numbered(const char* prefix, int number) {
  char digits[16] = {};
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  std::string text(digits, end);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return prefix + text;
}

}  // namespace

SimMeterConfig SimBrandMeterConfig(int number) {
  SimMeterConfig config;
  config.usbSerial = numbered("SIMUSB", number);
  config.serialNumber = numbered("ORVA", number);
  return config;
}

}  // namespace orva
