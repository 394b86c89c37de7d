#include "instrument/device/device_context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "instrument/device/device_busy.h"

namespace orva {
namespace {

TEST(DeviceText, IsCutTo31CharactersAndReadUpToItsTerminator) {
  DeviceText text;
  text.fill('x');
  SetDeviceText(text, "TZ840A");
  EXPECT_EQ(DeviceTextView(text), "TZ840A");
  EXPECT_EQ(text[6], '\0');
  EXPECT_EQ(text.back(), '\0');
  SetDeviceText(text, std::string(40, 'S'));
  EXPECT_EQ(DeviceTextView(text), std::string(31, 'S'));
  SetDeviceText(text, "");
  EXPECT_EQ(DeviceTextView(text), "");
}

TEST(DeviceHoldAndClose, AHeldRecordIsNotClosedAndAClosedOneIsNotHeld) {
  DeviceContext device;
  ASSERT_TRUE(DevTryHold(device));
  ASSERT_TRUE(DevTryHold(device));
  EXPECT_FALSE(DevTryClose(device));
  DevRelease(device);
  EXPECT_FALSE(DevTryClose(device)) << "one hold is left";
  DevRelease(device);
  EXPECT_TRUE(DevTryClose(device));
  EXPECT_FALSE(DevTryHold(device));
  const DeviceBusyGuard call(device);
  EXPECT_FALSE(call);
  EXPECT_EQ(device.busyWord, 0);
  EXPECT_EQ(DevHoldsOnThisThread(), 0);
}

TEST(DeviceHoldAndClose, AHoldRacingTheCloseEitherHoldsAnOpenRecordOrIsRefused) {
  for (int round = 0; round < 2000; ++round) {
    DeviceContext device;
    std::atomic<bool> held{false};
    std::atomic<bool> closed{false};
    std::thread holder([&] {
      if (DevTryHold(device)) {
        held = true;
        // A close that succeeded before this hold would have refused it.
        if (device.closed) closed = true;
        DevRelease(device);
      }
    });
    while (!DevTryClose(device)) std::this_thread::yield();
    holder.join();
    EXPECT_FALSE(closed) << "a hold on a record already closed";
    EXPECT_EQ(device.busyWord, 0);
  }
}

TEST(DeviceContextThreads, SettingsChangedByOneThreadAreNeverSeenHalfWritten) {
  // The user-interface thread sets gains and matrix together while a measurement reads them.
  DeviceContext device;
  const auto setAll = [&](float g) {
    device.settings.update([g](MeasureSettings& s) {
      s.xGain = s.yGain = s.zGain = s.spectrumGain = g;
      for (auto& row : s.correctionMatrix) row.fill(g);
    });
  };
  setAll(0);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      const MeasureSettings s = device.settings.get();
      for (const auto& row : s.correctionMatrix)
        for (double v : row)
          if (v != s.xGain) ++torn;
      if (s.yGain != s.xGain || s.spectrumGain != s.xGain) ++torn;
    }
  });
  for (int k = 0; k < 20000; ++k) setAll(static_cast<float>(k % 7));
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

TEST(DeviceContextThreads, TheModelNameCanBeRenamedWhileItIsRead) {
  DeviceContext device;
  DeviceText original;
  SetDeviceText(original, "PY310A");
  device.modelName.set(original);
  std::atomic<bool> done{false};
  std::atomic<int> unexpected{0};
  std::thread reader([&] {
    while (!done) {
      const DeviceText name = device.modelName.get();
      const std::string_view view = DeviceTextView(name);
      if (view != "PY310A" && view != "ORVA ONE") ++unexpected;
    }
  });
  for (int k = 0; k < 5000; ++k) {
    device.modelName.update([k](DeviceText& name) { SetDeviceText(name, k % 2 ? "ORVA ONE" : "PY310A"); });
  }
  done = true;
  reader.join();
  EXPECT_EQ(unexpected, 0);
}

}  // namespace
}  // namespace orva
