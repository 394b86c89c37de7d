#include "instrument/colour/photon_flux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "photometry_results.h"

namespace orva {
namespace {

using test::Flat;
using test::ResultWith;
using test::Spectrum;

TEST(PhotonFluxFromPower, OneMilliwattAt555Nm) {
  EXPECT_NEAR(PhotonFluxFromPower(1.0f, 555), 0.0046394f, 5e-8f);
}

TEST(PhotonFluxFromPower, CountsPhotonsOfTheGivenEnergy) {
  // P λ / (h c N_A), with h, c and N_A exact since the 2019 SI: mW and nm in, µmol/s out.
  const double h = 6.62607015e-34, c = 299792458.0, avogadro = 6.02214076e23;
  for (const auto& [milliwatts, nm] : {std::pair{0.5f, 400}, {100.0f, 450}, {1000.0f, 660}, {0.0f, 555}}) {
    SCOPED_TRACE(nm);
    const double expected = milliwatts * 1e-3 * nm * 1e-9 / (h * c * avogadro) * 1e6;
    EXPECT_NEAR(PhotonFluxFromPower(milliwatts, nm), expected, 1e-6 * expected);
  }
}

// A flat 1 mW/(m²·nm) from 380 to 780 nm: the trapezoid sum of 0.008359347 λ 0.001 from a to b
// is 0.008359347e-3 × (b - a)(a + b) / 2.
double FlatBand(double a, double b) { return 0.008359347e-3 * (b - a) * (a + b) / 2.0; }

TEST(PhotonFluxBands, FlatLightGivesTheTrapezoidSums) {
  auto record = ResultWith(Flat(380, 780, 1, 1.0f));
  PhotonFluxBands(*record);
  EXPECT_NEAR(record->ppfd, 1.3792923, 1e-6);  // 165000 nm² × 0.008359347e-3
  const struct {
    const char* name;
    float value;
    double expected;
  } bands[] = {
      {"PFD", record->pfd, FlatBand(380, 780)},      {"PPFD", record->ppfd, FlatBand(400, 700)},
      {"PFD-B", record->pfdB, FlatBand(400, 500)},   {"PFD-G", record->pfdG, FlatBand(500, 600)},
      {"PFD-R", record->pfdR, FlatBand(600, 700)},   {"PFD-FR", record->pfdFr, FlatBand(700, 780)},
      {"PFD-UV", record->pfdUv, FlatBand(380, 400)},  // nothing below 380 nm; the end term at 380
  };
  for (const auto& band : bands) EXPECT_NEAR(band.value, band.expected, 2e-6 * band.expected) << band.name;
}

TEST(PhotonFluxBand, KnownSpectrumEqualsTheHandSum) {
  // A spectrum rising and falling over 400-700 nm, read at its whole nanometres.
  auto value = [](float nm) { return 50.0f + 40.0f * std::sin((nm - 380.0f) / 37.0f); };
  auto record = ResultWith(Spectrum(380, 780, 1, value));
  double sum = 0.0;
  for (int nm = 400; nm <= 700; ++nm) {
    const double weight = (nm == 400 || nm == 700) ? 0.5 : 1.0;
    sum += weight * value(static_cast<float>(nm)) * 0.008359347 * nm * 0.001;
  }
  EXPECT_NEAR(PhotonFluxBand(*record, 400, 700), sum, 1e-6 * sum);
}

TEST(PhotonFluxBand, BandsAreCutToTheSpectrum) {
  auto record = ResultWith(Flat(380, 780, 1, 1.0f));
  const struct {
    int first, last;
    double expected;
  } cases[] = {
      {700, 900, FlatBand(700, 780)},        // above the end
      {300, 390, FlatBand(380, 390)},        // below the start
      {555, 555, 0.008359347 * 555 * 1e-3},  // one wavelength: its value
      {780, 780, 0.008359347 * 780 * 1e-3},  // the last point itself
      {379, 379, 0.0},                       // one wavelength outside
      {800, 900, 0.0},                       // wholly outside
      {200, 379, 0.0},
      {500, 400, 0.0},  // first above last
      {370, 380, 0.0},  // a band that shrinks to the single point at the start
  };
  for (const auto& c : cases)
    EXPECT_NEAR(PhotonFluxBand(*record, c.first, c.last), c.expected, 2e-6 * c.expected + 1e-9)
        << c.first << "-" << c.last;
}

TEST(PhotonFluxBand, ReadsNoFurtherThanTheRecordsPoints) {
  // A damaged record: 201 points (380-580 nm) but an end of 780 nm, with stale values after
  // its count. Only the 201 points count.
  auto record = ResultWith(Flat(380, 580, 1, 1.0f));
  record->mainSpectrum->end = 780.0f;
  for (int i = 201; i < kSpectrumCapacity; ++i) record->mainSpectrum->values[i] = 1e6f;
  EXPECT_NEAR(PhotonFluxBand(*record, 380, 780), FlatBand(380, 580), 1e-6);

  record->mainSpectrum->count = 5000;  // held to the buffer
  EXPECT_TRUE(std::isfinite(PhotonFluxBand(*record, 380, 780)));

  record->mainSpectrum->start = std::numeric_limits<float>::quiet_NaN();
  PhotonFluxBands(*record);
  EXPECT_EQ(record->pfd, 0.0f);
  EXPECT_EQ(record->ppfd, 0.0f);
}

TEST(PhotonFluxBands, EachBandIsWhatTheBandAloneGives) {
  auto value = [](float nm) { return 50.0f + 40.0f * std::sin((nm - 380.0f) / 37.0f); };
  const struct {
    const char* name;
    SpectrumRecord spectrum;
  } lights[] = {
      {"380-780", Spectrum(380, 780, 1, value)},
      {"350-780", Spectrum(350, 780, 1, value)},
      {"390-650", Spectrum(390, 650, 1, value)},
      {"half-nanometre start", Spectrum(355.5f, 735.5f, 1, value)},
  };
  for (const auto& light : lights) {
    SCOPED_TRACE(light.name);
    auto record = ResultWith(light.spectrum);
    PhotonFluxBands(*record);
    const SpectrumRecord& s = *record->mainSpectrum;
    const struct {
      const char* name;
      float value;
      int first, last;
    } bands[] = {
        {"PFD", record->pfd, static_cast<int>(s.start), static_cast<int>(s.end)},
        {"PPFD", record->ppfd, 400, 700},
        {"PFD-B", record->pfdB, 400, 500},
        {"PFD-G", record->pfdG, 500, 600},
        {"PFD-R", record->pfdR, 600, 700},
        {"PFD-UV", record->pfdUv, 360, 400},
        {"PFD-FR", record->pfdFr, 700, 780},
    };
    for (const auto& band : bands)
      EXPECT_EQ(band.value, PhotonFluxBand(*record, band.first, band.last)) << band.name;
  }
}

TEST(PhotonFluxBands, EmptySpectrumGivesZeros) {
  auto record = ColourResultCreate();
  record->pfdR = 5.0f;
  PhotonFluxBands(*record);
  EXPECT_EQ(record->pfd, 0.0f);
  EXPECT_EQ(record->pfdR, 0.0f);
}

}  // namespace
}  // namespace orva
