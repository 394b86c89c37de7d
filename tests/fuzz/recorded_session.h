#pragma once
// A session on the one meter of the bridge the transport uses, recorded at the bridge and replayed
// from what it recorded: how the seeds of the session targets are made and checked.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "instrument/usb/usb_transport.h"
#include "platform/clock.h"
#include "tests/fuzz/replay_bridge.h"

namespace orva::fuzz {

using MeterSession = std::function<void(platform::Clock&)>;

// What the session's reads brought from `bridge`; nothing when the transport does not take it.
inline std::vector<std::uint8_t> RecordAnswers(std::shared_ptr<UsbBridge> bridge, platform::Clock& clock,
                                               const MeterSession& session) {
  auto recorder = std::make_shared<RecordingBridge>(std::move(bridge));
  if (!UsbInit(recorder, clock)) return {};
  session(clock);
  UsbInit(nullptr);
  return recorder->answers();
}

// The bytes the session left unread when it replays the answers.
inline std::size_t UnreadOnReplay(const std::vector<std::uint8_t>& answers, const MeterSession& session) {
  platform::ManualClock clock;
  auto replay = std::make_shared<ReplayBridge>(answers);
  if (!UsbInit(replay, clock)) return answers.size();
  session(clock);
  UsbInit(nullptr);
  return replay->unread();
}

}  // namespace orva::fuzz
