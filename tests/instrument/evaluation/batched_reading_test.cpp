// The batched readers that the evaluation's speed rests on give bit for bit what the
// one-point readers give, whatever the spectrum.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "instrument/colour/reference_tables.h"
#include "instrument/colour/sample_rows.h"
#include "instrument/colour/spectrum_interpolation.h"
#include "instrument/colour/tristimulus.h"

namespace orva {
namespace {

// Compares the stored bytes, not the numbers: a NaN matches a NaN of the same pattern, which ==
// would deny, and -0.0 does not match 0.0, which == would accept.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The wave runs between -0.5 and 1.5, so the plain cases hold negative values too. Span and step
// are filled in last, once count, start and end are set; a case that needs a contradictory step
// has to overwrite it afterwards.
SpectrumRecord Spectrum(int count, float start, float end, float scale) {
  SpectrumRecord s;
  s.count = count;
  s.start = start;
  s.end = end;
  s.scale = scale;
  // Fills the whole buffer whatever the count is. A reader that runs past count therefore finds
  // believable values and not zeros, and a count of 5000 can be set up without writing outside the
  // array.
  for (int i = 0; i < kSpectrumCapacity; ++i) s.values[i] = std::sin(0.05f * static_cast<float>(i)) + 0.5f;
  SpectrumFillSpanStep(s);
  return s;
}

struct ReadCase {
  const char* name;
  SpectrumRecord spectrum;
};

std::vector<ReadCase> ReadCases() {
  std::vector<ReadCase> cases = {
      {"1 nm 380-780, scale 1", Spectrum(401, 380, 780, 1.0f)},
      {"1 nm 360-830, scale 2.5", Spectrum(471, 360, 830, 2.5f)},
      {"scale 0", Spectrum(401, 380, 780, 0.0f)},
      {"starts at 400", Spectrum(381, 400, 780, 1.0f)},
      {"ends at 700", Spectrum(321, 380, 700, 3.0f)},
      {"half-nanometre start", Spectrum(401, 380.5f, 780.5f, 1.0f)},
      {"0.5 nm grid", Spectrum(801, 380, 780, 1.0f)},
      {"5 nm grid", Spectrum(81, 380, 780, 1.0f)},
      {"10 nm grid", Spectrum(41, 380, 780, 1.0f)},
      {"count short of its range", Spectrum(300, 380, 780, 1.0f)},
      {"one point", Spectrum(1, 550, 550, 1.0f)},
      {"no points", Spectrum(0, 380, 780, 1.0f)},
      {"damaged count", Spectrum(5000, 380, 780, 1.0f)},
  };
  // At 1 nm the special values sit exactly on grid points: 380, 390, 400, 410 and 420 nm. Reads
  // from 380 nm hit them directly, and reads from 400.5 nm fall between two points.
  SpectrumRecord odd = Spectrum(401, 380, 780, 1.0f);
  odd.values[0] = -1.0f;
  odd.values[10] = std::numeric_limits<float>::quiet_NaN();
  odd.values[20] = std::numeric_limits<float>::infinity();
  odd.values[30] = -0.0f;
  odd.values[40] = FLT_MAX;
  cases.push_back({"negative, NaN, infinite", odd});
  // 161 points over 400 nm lie 2.5 nm apart, so index 3 is 387.5 nm and index 17 is 422.5 nm. Most
  // whole-nanometre reads fall between points and blend a special value with its neighbour. The
  // two adjacent FLT_MAX values put that blend at the edge of the float range, where the order of
  // the arithmetic shows in the result.
  SpectrumRecord oddBetween = Spectrum(161, 380, 780, 1.0f);
  oddBetween.values[3] = -1.0f;
  oddBetween.values[17] = std::numeric_limits<float>::quiet_NaN();
  oddBetween.values[40] = std::numeric_limits<float>::infinity();
  oddBetween.values[60] = FLT_MAX;
  oddBetween.values[61] = FLT_MAX;
  cases.push_back({"2.5 nm grid, negative, NaN, infinite", oddBetween});
  cases.push_back({"2 nm grid ending at 600", Spectrum(111, 380, 600, 1.0f)});
  // The grid ends at 400 nm, so reads from 380 nm meet only the last entries of the array, where
  // looking one point too far would leave it.
  cases.push_back({"full buffer at 2 nm", Spectrum(kSpectrumCapacity, -1600, 400, 1.0f)});
  cases.push_back({"reversed range", Spectrum(81, 780, 380, 1.0f)});
  // Start equals end, so the range gives no distance between points, while the step claims 2 nm.
  // The step is set after Spectrum, which would overwrite it.
  SpectrumRecord flatRange = Spectrum(81, 500, 500, 1.0f);
  flatRange.step = 2.0f;
  cases.push_back({"no span", flatRange});
  // 401 points over 400 nm are 1 nm apart, but the record says 5. Both readers must settle the
  // contradiction in the same way.
  SpectrumRecord stale = Spectrum(401, 380, 780, 1.0f);
  stale.step = 5.0f;
  cases.push_back({"stale step", stale});
  return cases;
}

using Reader = std::int32_t (*)(const SpectrumRecord&, float&, float);
using BatchReader = void (*)(const SpectrumRecord&, float*, float, int);

TEST(SpectrumValuesAtAndRelative, EqualTheOnePointReaders) {
  const struct {
    const char* name;
    BatchReader batch;
    Reader single;
  } readers[] = {{"at", SpectrumValuesAt, SpecValueAt},
                 {"relative", SpectrumValuesRelative, SpecValueRelative}};
  for (const auto& reader : readers) {
    for (const ReadCase& c : ReadCases()) {
      SCOPED_TRACE(std::string(reader.name) + ", " + c.name);
      // The starts cover a grid point, a wavelength below most of the spectra, and a half
      // nanometre that falls between the points of a 1 nm grid.
      for (float first : {380.0f, 360.0f, 400.5f}) {
        float batched[kTristimulusPoints];
        reader.batch(c.spectrum, batched, first, kTristimulusPoints);
        for (int i = 0; i < kTristimulusPoints; ++i) {
          // The -1 is replaced by the one-point reader; if it wrote nothing, the stale -1 would
          // show up as a difference.
          float single = -1.0f;
          reader.single(c.spectrum, single, first + static_cast<float>(i));
          ASSERT_TRUE(SameBits(batched[i], single))
              << first << " + " << i << ": " << batched[i] << " " << single;
        }
      }
    }
  }
}

TEST(SpectrumValuesAlong, EqualsTheOnePointReaderAtAccumulatedWavelengths) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    // 0.7 has no exact float, so its sum drifts from first + i * step as the points go on. A step
    // of 5 from 380 nm is past 780 nm after 81 steps.
    for (float step : {1.0f, 0.7f, 5.0f}) {
      for (float first : {300.0f, 380.0f, 401.3f}) {
        float batched[kTristimulusPoints];
        SpectrumValuesAlong(c.spectrum, batched, first, step, kTristimulusPoints);
        float wavelength = first;
        // The wavelength is added up, not multiplied out, because the batch is held to the
        // rounding of repeated addition; first + i * step would differ in the last bits.
        for (int i = 0; i < kTristimulusPoints; ++i, wavelength += step) {
          float single = -1.0f;
          SpecValueAt(c.spectrum, single, wavelength);
          ASSERT_TRUE(SameBits(batched[i], single)) << step << " " << first << " + " << i;
        }
      }
    }
  }
}

TEST(TristimulusCalcConvertEach, EqualsConvertOfEachSample) {
  const ColourTables& tables = ColourTablesGet();
  SpectrumRecord light = Spectrum(401, 380, 780, 1.7f);
  const struct {
    std::int32_t illuminantKind;
    std::int32_t observer;
    std::uint32_t mode;
  } calculators[] = {{kIlluminantGiven, kObserverCie1931, XyzModeCri},
                     {kIlluminantGiven, kObserverCie1964, XyzModeUnscaled},
                     {kIlluminantGiven, kObserverCamera, XyzModeCamera},
                     {kIlluminantEmissive, kObserverCie1931, XyzModeStandard}};
  // The TM-30 samples come first and the awkward spectra last, so the small sets hold ordinary
  // samples and the full set brings in the NaN, infinite and damaged ones.
  std::vector<SpectrumRecord> records(tables.tm30Samples, tables.tm30Samples + kTm30Samples);
  for (const ReadCase& c : ReadCases()) records.push_back(c.spectrum);
  // Sets of one group of eight up to several passes of groups, odd and even counts of groups, the
  // last group full or part-filled.
  const int all = static_cast<int>(records.size());
  // In groups of eight, 9 makes two groups with one sample in the last, 20 makes three with four
  // in the last, and 48 makes six full ones.
  for (const int count : {1, 9, 20, 25, 33, 48, 56, all}) {
    SCOPED_TRACE(count);
    // The rows are read once per set and serve all four calculators, so converting must not depend
    // on which observer or mode came before.
    const SampleRows samples = ReadSampleRows(records.data(), count);
    for (const auto& k : calculators) {
      SCOPED_TRACE(k.mode);
      const auto calc = TristimulusCalcCreate(k.illuminantKind, &light, k.observer, k.mode);
      ASSERT_NE(calc, nullptr);
      std::vector<float[3]> batched(static_cast<std::size_t>(count));
      calc->ConvertEach(batched.data(), samples);
      for (int s = 0; s < count; ++s) {
        // Convert works on a copy, so nothing it may write into the spectrum reaches the records,
        // which later calculators and larger sets read again.
        SpectrumRecord copy = records[static_cast<std::size_t>(s)];
        float single[3];
        calc->Convert(single, copy);
        for (int ch = 0; ch < 3; ++ch) ASSERT_TRUE(SameBits(batched[s][ch], single[ch])) << s << " " << ch;
      }
    }
  }
}

// Two calculators converting one spectrum over one reading of it give what each gives alone, bit
// for bit, whether they sum the same wavelengths (side by side) or not (the camera's stop at
// 760 nm), whatever the spectrum.
TEST(TristimulusCalcConvertWith, EqualsEachCalculatorsOwnConvert) {
  const struct {
    std::int32_t observer;
    std::uint32_t mode;
  } kinds[] = {{kObserverCie1931, XyzModeStandard}, {kObserverCie1964, XyzModeStandard},
               {kObserverCie1964, XyzModeUnscaled}, {kObserverCamera, XyzModeCamera}};
  for (const ReadCase& c : ReadCases()) {
    for (const auto& first : kinds) {
      // All sixteen ordered pairs are run, including a calculator paired with itself and both
      // orders of two different ones.
      for (const auto& second : kinds) {
        SCOPED_TRACE(testing::Message() << c.name << ": " << first.mode << " with " << second.mode);
        const TristimulusCalc* one = TristimulusCalcEmissive(first.observer, first.mode);
        const TristimulusCalc* other = TristimulusCalcEmissive(second.observer, second.mode);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(other, nullptr);
        SpectrumRecord together = c.spectrum;
        float xyz[3];
        float otherXyz[3];
        one->ConvertWith(*other, xyz, otherXyz, together);
        SpectrumRecord alone = c.spectrum;
        float xyzAlone[3];
        float otherAlone[3];
        // The same copy goes through both conversions in turn, so it ends in the state that the
        // single joint call has to leave behind.
        one->Convert(xyzAlone, alone);
        other->Convert(otherAlone, alone);
        for (int ch = 0; ch < 3; ++ch) {
          EXPECT_TRUE(SameBits(xyz[ch], xyzAlone[ch])) << ch;
          EXPECT_TRUE(SameBits(otherXyz[ch], otherAlone[ch])) << ch;
        }
        // The joint call must also leave the same span and step in the spectrum, which matters for
        // the case whose step starts out stale.
        EXPECT_EQ(together.span, alone.span);
        EXPECT_EQ(together.step, alone.step);
      }
    }
  }
}

}  // namespace
}  // namespace orva
