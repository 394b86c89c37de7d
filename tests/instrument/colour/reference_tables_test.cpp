/*
 * Compares the shared colour tables with the published data they are built from. ColourTablesInit
 * prepares them and ColourTablesGet returns the one shared set, whose records sit on a 1 nm grid
 * whatever the spacing of the published table. One test walks all groups of records through a
 * common description; the others look at the flat extension of one sample, the chromaticity locus,
 * and repeated or concurrent initialisation.
 */
#include "instrument/colour/reference_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "orva_tables/cie133_tcs_5nm.h"
#include "orva_tables/cie_s026_melanopic_5nm.h"
#include "orva_tables/ebu3355_camera_5nm.h"
#include "orva_tables/ebu3355_colorchecker_5nm.h"
#include "orva_tables/nist_cqs74_vs_5nm.h"
#include "orva_tables/tm30_ces_1nm.h"

namespace orva {
namespace {

// Pairs a run of records with its published table and the grid expected of it. The records are
// borrowed from the ColourTables passed to Groups, so that object has to outlive the group.
struct Group {
  const char* name;
  const SpectrumRecord* records;
  int size;
  const tables::ColourTable& published;
  int count;
  float start, end;
};

// Each count is end - start + 1 at 1 nm, for example 830 - 360 + 1 = 471. A changed range needs
// its count changed too.
std::vector<Group> Groups(const ColourTables& t) {
  return {
      {"rendering samples", t.renderingSamples, kRenderingSamples, tables::cie133_tcs_5nm, 471, 360, 830},
      {"quality-scale samples", t.qualityScaleSamples, kQualityScaleSamples, tables::nist_cqs74_vs_5nm, 451,
       380, 830},
      {"camera channels", t.cameraChannels, kCameraChannels, tables::ebu3355_camera_5nm, 381, 380, 760},
      {"patches", t.consistencyPatches, kConsistencyPatches, tables::ebu3355_colorchecker_5nm, 381, 380, 760},
      {"TM-30 samples", t.tm30Samples, kTm30Samples, tables::tm30_ces_1nm, 401, 380, 780},
      {"melanopic", &t.melanopic, 1, tables::cie_s026_melanopic_5nm, 401, 380, 780},
  };
}

TEST(ColourTables, PointCountsGridsAndPublishedValues) {
  ColourTablesInit();
  const ColourTables& t = ColourTablesGet();
  for (const Group& g : Groups(t)) {
    SCOPED_TRACE(g.name);
    // Column i is compared with record i, so a size mismatch has to stop the test before the loop
    // reads past either one.
    ASSERT_EQ(g.published.columns, g.size);
    for (int i = 0; i < g.size; ++i) {
      const SpectrumRecord& s = g.records[i];
      EXPECT_EQ(s.count, g.count);
      EXPECT_EQ(s.start, g.start);
      EXPECT_EQ(s.end, g.end);
      EXPECT_EQ(s.scale, 1.0f);
      EXPECT_EQ(s.step, 1.0f);
      // Every published point below the end (the last one is read by the end-wavelength rule).
      for (int r = 0; r + 1 < g.published.rows; ++r) {
        const double published = g.published.at(r, i);
        // A NaN cell has no published value to compare with.
        if (std::isnan(published)) continue;
        // Wavelength becomes index because the records step by 1 nm: 385 nm in a group starting at
        // 380 is point 5. A start above the table's first published row would make the index
        // negative.
        const int point = static_cast<int>(g.published.key(r) - g.start);
        ASSERT_FLOAT_EQ(s.values[point], static_cast<float>(published))
            << g.published.columnNames[i] << " " << g.published.key(r) << " nm";
      }
    }
  }
}

// TCS15 is published for 380-780 nm only; its end values carry on flat to 360 and 830 nm.
TEST(ColourTables, FifteenthSampleIsExtendedFlat) {
  const SpectrumRecord& r15 = ColourTablesGet().renderingSamples[14];
  for (int nm = 360; nm <= 380; ++nm) EXPECT_FLOAT_EQ(r15.values[nm - 360], 0.131f) << nm;
  for (int nm = 780; nm <= 830; ++nm) EXPECT_FLOAT_EQ(r15.values[nm - 360], 0.611f) << nm;
}

// CIE 15:2004 Table T.1 chromaticity coordinates of the 1931 observer at each wavelength.
TEST(ColourTables, DominantWavelengthLocus) {
  const DominantWavelengthLocus& locus = ColourTablesGet().locus;
  EXPECT_EQ(locus.count, 401);
  EXPECT_EQ(locus.first, 380);
  EXPECT_EQ(locus.last, 780);
  struct Point {
    int nm;
    float x, y;
  };
  const Point published[] = {{380, 0.1741f, 0.0050f}, {480, 0.0913f, 0.1327f}, {520, 0.0743f, 0.8338f},
                             {550, 0.3016f, 0.6923f}, {600, 0.6270f, 0.3725f}, {700, 0.7347f, 0.2653f}};
  for (const Point& p : published) {
    // The published coordinates have four decimals, so their rounding alone can account for
    // 0.00005.
    EXPECT_NEAR(locus.x[p.nm - 380], p.x, 1e-4) << p.nm;
    EXPECT_NEAR(locus.y[p.nm - 380], p.y, 1e-4) << p.nm;
  }
}

// Eight threads call Init and Get at once, and each must get the same address as before. The value
// at point 110, which is 380 + 110 = 490 nm, must not change either. Each thread writes only its
// own slot of seen, and the slots are read after the joins, so no lock is needed.
TEST(ColourTables, InitIsSafeToRepeatAndToRace) {
  const ColourTables* first = &ColourTablesGet();
  const float before = first->melanopic.values[110];
  std::vector<const ColourTables*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&seen, i] {
      ColourTablesInit();
      seen[i] = &ColourTablesGet();
    });
  for (auto& thread : threads) thread.join();
  ColourTablesInit();
  for (const ColourTables* t : seen) EXPECT_EQ(t, first);
  EXPECT_EQ(first->melanopic.values[110], before);
  EXPECT_FLOAT_EQ(before, 1.0f) << "the melanopic peak at 490 nm";
}

}  // namespace
}  // namespace orva
