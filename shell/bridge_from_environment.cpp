#include "shell/bridge_from_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <utility>

#include "app/settings/settings_file.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_bridge_from_text.h"
#include "shell/usb_bridge_options.h"

namespace orva {
namespace {

std::shared_ptr<UsbBridge> libusbBridge() {
  const QString programFolder =
      QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  return std::make_shared<LibusbBridge>(MakeSystemLibusbCalls(), UsbBridgeOptions(settingsFilePath(), programFolder));
}

}  // namespace

BridgeChoice BridgeFromSetting(std::string_view setting) {
  constexpr std::string_view kSim = "sim:";
  BridgeChoice choice;
  if (setting.empty() || setting == "usb") {
    choice.bridge = libusbBridge();
  } else if (setting.starts_with(kSim)) {
    std::shared_ptr<SimBridge> simulated = SimBridgeFromText(setting.substr(kSim.size()), choice.error);
    if (simulated)
      choice.coverSensors = [meters = std::weak_ptr<SimBridge>(simulated)](bool covered) {
        if (const std::shared_ptr<SimBridge> bridge = meters.lock()) bridge->coverSensors(covered);
      };
    choice.bridge = std::move(simulated);
  } else {
    // Appended, not added up: GCC 12 at -O2 takes a sum of temporaries for a write past a string.
    choice.error = kBridgeVariable;
    choice.error += ": unknown bridge \"";
    choice.error += setting;
    choice.error += "\" (\"usb\" for the meters on USB, \"sim:N\" or \"sim:MODEL,MODEL,...\" for simulated ones)";
  }
  return choice;
}

BridgeChoice BridgeFromEnvironment() {
  const char* setting = std::getenv(kBridgeVariable);
  return BridgeFromSetting(setting == nullptr ? std::string_view() : std::string_view(setting));
}

}  // namespace orva
