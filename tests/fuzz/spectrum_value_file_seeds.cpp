// Seeds of the spectrum value file target: the unit-code byte, then simulated lights as
// wavelength and value lines at several steps, with each of the separators the reader takes.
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

std::string ValueFile(const orva::SimLightSource& light, int first, int last, int step, char unitCode,
                      char separator, bool commaDecimals, const char* lineEnd) {
  std::string text(1, unitCode);
  for (int nm = first; nm <= last; nm += step)
    text += std::to_string(nm) + separator + Number(light.at(nm), commaDecimals) + lineEnd;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = seeds.write(
      "lamp_tab", ValueFile(orva::SimPlanckianLamp(2856, 1.0), 380, 780, 1, 1, '\t', false, "\r\n"));
  written =
      seeds.write("led_blank_milli", ValueFile(orva::SimWhiteLed(250.0), 380, 780, 5, 0, ' ', false, "\n")) &&
      written;
  written = seeds.write("grow_comma_kilo",
                        ValueFile(orva::SimHorticulturalLed(0.004), 350, 800, 2, 2, ',', false, "\r\n")) &&
            written;
  written = seeds.write("lamp_tab_comma_decimals",
                        ValueFile(orva::SimPlanckianLamp(6500, 1.0), 380, 780, 1, 1, '\t', true, "\r\n")) &&
            written;
  return written ? 0 : 1;
}
