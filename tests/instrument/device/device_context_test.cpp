#include "instrument/device/device_context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

TEST(DeviceContext, ANewRecordHasTheMeasurementDefaults) {
  DeviceContext device;
  const MeasureSettings s = device.settings.get();
  EXPECT_EQ(s.xGain, 1.0f);
  EXPECT_EQ(s.yGain, 1.0f);
  EXPECT_EQ(s.zGain, 1.0f);
  EXPECT_EQ(s.spectrumGain, 1.0f);
  EXPECT_EQ(s.correctionMatrix, kIdentityMatrix);
  EXPECT_EQ(s.mainsFrequency, 60);
  EXPECT_EQ(s.syncTimeMode, 1);
  EXPECT_EQ(s.mainsPeriods, 2);
  EXPECT_EQ(s.synchronousMode, 0);
  EXPECT_EQ(s.exposureMode, 0);
  EXPECT_EQ(s.captureFlag, 0);
  EXPECT_EQ(device.fullEvaluation, 1);
  EXPECT_EQ(device.busyWord, 0);
  EXPECT_EQ(device.connectedMark, 0);
  EXPECT_EQ(device.transactionCount, 0u);
  EXPECT_EQ(&device.clock, &platform::systemClock());
}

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

TEST(DeviceContext, TheTypeCodeComesFromTheDescriptor) {
  DeviceContext device;
  StoreLe16(device.descriptor, 20, 193);
  EXPECT_EQ(DeviceTypeCode(device), 193);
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
