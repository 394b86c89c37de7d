// The per-patch step of TLCI on lanes gives what the one-patch functions give: the camera signal
// through CameraToDisplayXyz, to CIELAB against the display's white, CIEDE2000 from the patch
// under the reference. Signals that the camera matrix drives negative, that fall in the linear
// part of the curve, greys (no chroma, where the hue is 0) and opposite hues are among them, and
// every count, so that rows of four and of eight and their last lanes are all taken.
#include "instrument/colour/patch_differences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "instrument/colour/camera_to_display.h"
#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/delta_e2000.h"

namespace orva {
namespace {

constexpr float kDisplayWhite[3] = {0.9504285f, 1.0f, 1.0889003f};

struct Patch {
  float signal[3];
  float referenceLab[3];
};

float OnePatch(const Patch& patch) {
  float xyz[3];
  CameraToDisplayXyz(patch.signal, xyz);
  float lab[3];
  XyzToLab(kDisplayWhite, lab, xyz);
  return static_cast<float>(std::sqrt(std::max(0.0, DeltaE2000Squared(patch.referenceLab, lab))));
}

std::vector<Patch> Patches() {
  std::vector<Patch> patches;
  // Signals over the camera's range and beyond, against references of every hue and lightness.
  for (int i = 0; i < 300; ++i) {
    const float t = static_cast<float>(i);
    Patch patch{};
    patch.signal[0] = 0.6f + 0.59f * std::sin(0.37f * t);
    patch.signal[1] = 0.5f + 0.55f * std::sin(0.23f * t + 1.0f);
    patch.signal[2] = 0.5f + 0.6f * std::cos(0.11f * t);
    patch.referenceLab[0] = 50.0f + 45.0f * std::sin(0.07f * t);
    patch.referenceLab[1] = 60.0f * std::cos(0.19f * t);
    patch.referenceLab[2] = 60.0f * std::sin(0.31f * t);
    patches.push_back(patch);
  }
  const Patch special[] = {
      {{1.0f, 1.0f, 1.0f}, {100.0f, 0.0f, 0.0f}},     // white against white
      {{0.5f, 0.5f, 0.5f}, {70.0f, 0.0f, 0.0f}},      // greys: no hue on either side
      {{0.01f, 0.01f, 0.01f}, {5.0f, 0.0f, 0.0f}},    // the linear part of the curve
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},       // black
      {{0.0f, 1.0f, 0.0f}, {50.0f, 40.0f, 0.0f}},     // driven negative in red and blue
      {{1.0f, 0.0f, 0.0f}, {50.0f, -30.0f, -30.0f}},  // hues about opposite
      {{0.2f, 0.3f, 0.9f}, {40.0f, 10.0f, -60.0f}},
      {{1.3f, 0.1f, 0.05f}, {55.0f, 70.0f, 50.0f}},
  };
  patches.insert(patches.end(), std::begin(special), std::end(special));
  return patches;
}

TEST(PatchDifferencesEach, GivesWhatTheOnePatchFunctionsGive) {
  const std::vector<Patch> patches = Patches();
  for (int count : {1, 3, 4, 5, 8, 9, 13, 24, static_cast<int>(patches.size())}) {
    SCOPED_TRACE(count);
    std::vector<float[3]> signals(static_cast<std::size_t>(count));
    std::vector<float[3]> references(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < 3; ++c) {
        signals[i][c] = patches[i].signal[c];
        references[i][c] = patches[i].referenceLab[c];
      }
    std::vector<float> differences(static_cast<std::size_t>(count), -1.0f);
    PatchDifferencesEach(kDisplayWhite, signals.data(), references.data(), differences.data(), count);
    for (int i = 0; i < count; ++i) {
      const float expected = OnePatch(patches[i]);
      EXPECT_NEAR(differences[i], expected, 1e-6f * std::max(1.0f, expected)) << i;
    }
  }
}

TEST(PatchDifferencesEach, APatchShownAsItsReferenceDiffersByNothing) {
  const float signal[1][3] = {{0.4f, 0.6f, 0.2f}};
  float xyz[3];
  CameraToDisplayXyz(signal[0], xyz);
  float reference[1][3];
  XyzToLab(kDisplayWhite, reference[0], xyz);
  float difference[1] = {-1.0f};
  PatchDifferencesEach(kDisplayWhite, signal, reference, difference, 1);
  EXPECT_NEAR(difference[0], 0.0f, 1e-5f);
}

}  // namespace
}  // namespace orva
