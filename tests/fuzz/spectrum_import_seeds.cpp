// Seeds of the spectrum import: the simulated lights written in the import's layout at several
// steps, ranges, units and decimal separators.
#include <algorithm>
#include <charconv>
#include <string>

#include "instrument/sim/sim_light_source.h"
#include "tests/fuzz/seed_folder.h"

namespace {

std::string Number(double value, bool comma) {
  char buffer[32];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (comma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The unit-code byte, then the header and value lines.
std::string ImportFile(const orva::SimLightSource& light, int first, int last, int step, char unitCode,
                       bool comma) {
  std::string header = "\t";
  std::string values = "Spectrum";
  for (int nm = first; nm <= last; nm += step) {
    header += (nm == first ? "" : "\t") + std::to_string(nm) + "nm";
    values += "\t" + Number(light.at(nm), comma);
  }
  return std::string(1, unitCode) + header + "\r\n" + values + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  struct Seed {
    const char* name;
    orva::SimLightSource light;
    int first, last, step;
    char unitCode;
    bool comma;
  };
  const Seed list[] = {
      {"lamp_1nm", orva::SimPlanckianLamp(2856, 1.0), 380, 780, 1, 1, false},
      {"led_5nm_milli", orva::SimWhiteLed(250.0), 380, 780, 5, 0, false},
      {"led_comma_kilo", orva::SimWhiteLed(0.004), 360, 830, 2, 2, true},
      {"grow_light_wide", orva::SimHorticulturalLed(3.0), 300, 1100, 10, 1, false},
      {"lamp_partial", orva::SimPlanckianLamp(6500, 1.0), 500, 700, 4, 1, false},
  };
  bool written = true;
  for (const Seed& seed : list)
    written = seeds.write(seed.name, ImportFile(seed.light, seed.first, seed.last, seed.step, seed.unitCode,
                                                seed.comma)) &&
              written;
  return written ? 0 : 1;
}
