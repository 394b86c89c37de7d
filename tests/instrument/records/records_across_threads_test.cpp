#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "instrument/colour/colour_result.h"

namespace {

using namespace orva;

// Measurement threads make and free records while the pages keep thousands: each record stays
// whole and its own, whichever thread made or frees it.
TEST(ResultRecords, MadeAndFreedOnSeveralThreadsEachKeepsItsOwnValues) {
  constexpr int kThreads = 4;
  constexpr int kRecords = 600;  // more than one block of records per thread
  std::vector<std::vector<std::unique_ptr<ColourResult>>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made] {
      for (int i = 0; i < kRecords; ++i) {
        std::unique_ptr<ColourResult> record = ColourResultCreate();
        record->illuminance = static_cast<float>(t * kRecords + i);
        record->mainSpectrum->values[kSpectrumCapacity - 1] = record->illuminance;
        if (i % 3 == 0) continue;  // freed at once
        made[t].push_back(std::move(record));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Freed on threads other than the ones that made them.
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made] {
      for (const auto& record : made[(t + 1) % kThreads]) {
        EXPECT_EQ(record->illuminance, record->mainSpectrum->values[kSpectrumCapacity - 1]);
        EXPECT_EQ(record->xGain, 1.0f);
      }
      made[(t + 1) % kThreads].clear();
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace
