#pragma once
// The meter models by the type code of their descriptor: the model name the open stores and
// the capabilities it sets.
#include <cstdint>
#include <string_view>

namespace orva {

struct ModelEntry {
  std::uint16_t typeCode = 0;
  std::string_view name;
  bool builtInShutter = false;
  bool captureFlag = false;
  bool darkFrame = false;
  bool temperatureGain = false;
  bool extendedModel = false;
  bool sensorHead = false;
  bool exposureModeCapable = false;
  // The meter measures in normal exposure mode whatever it reports.
  bool normalExposure = false;
  // An engine measurement ends with the simplified evaluation.
  bool simplifiedEvaluation = false;
  // The open sends the set-up command and probes the burst frames.
  bool openProbes = false;
};

// The model of a type code; any code the table lacks is the TZ840E with no capabilities.
const ModelEntry& DevModelOfType(std::uint16_t typeCode);

}  // namespace orva
