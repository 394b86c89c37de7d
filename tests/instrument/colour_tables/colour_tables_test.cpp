// The compiled tables must hold the published numbers exactly as the CSV sources give them.
#include <gtest/gtest.h>

#include <cmath>

#include "orva_tables/cie133_tcs_5nm.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "orva_tables/cie1931_2deg_cmf_5nm.h"
#include "orva_tables/cie1964_10deg_cmf_1nm.h"
#include "orva_tables/cie_daylight_basis_5nm.h"
#include "orva_tables/nist_cqs74_vs_5nm.h"
#include "orva_tables/robertson_isotemperature.h"
#include "orva_tables/tm30_ces_1nm.h"

using namespace orva::tables;

TEST(ColourTables, RowCountsAndGrids) {
  struct Case {
    const ColourTable& table;
    int rows, columns;
    double first, last;
  };
  // On an even grid the row count follows from the ends, as in (830 - 360) / 5 + 1 = 95. The
  // Robertson keys are in mired and unevenly spaced, so its 31 rows have to be stated on their
  // own.
  const Case cases[] = {
      {cie1931_2deg_cmf_1nm, 471, 3, 360, 830},   {cie1931_2deg_cmf_5nm, 81, 3, 380, 780},
      {cie1964_10deg_cmf_1nm, 471, 3, 360, 830},  {cie_daylight_basis_5nm, 107, 3, 300, 830},
      {cie133_tcs_5nm, 95, 15, 360, 830},         {nist_cqs74_vs_5nm, 91, 15, 380, 830},
      {tm30_ces_1nm, 401, 99, 380, 780},          {robertson_isotemperature, 31, 3, 0, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table.name);
    EXPECT_EQ(c.table.rows, c.rows);
    EXPECT_EQ(c.table.columns, c.columns);
    EXPECT_EQ(c.table.firstKey(), c.first);
    EXPECT_EQ(c.table.lastKey(), c.last);
  }
}

TEST(ColourTables, PublishedSpotValues) {
  const auto& cmf = cie1931_2deg_cmf_1nm;
  EXPECT_EQ(cmf.at(cmf.rowOf(555), cmf.column("ybar")), 1.0);
  const auto& cmf5 = cie1931_2deg_cmf_5nm;
  // rowOf turns a wavelength into a row index, here (555 - 380) / 5 = 35, while the second
  // argument of at() is a column index.
  EXPECT_EQ(cmf5.at(cmf5.rowOf(555), 0), 0.5121);
  EXPECT_EQ(cmf5.at(cmf5.rowOf(555), 2), 0.0057);
  const auto& basis = cie_daylight_basis_5nm;
  EXPECT_EQ(basis.at(basis.rowOf(560), basis.column("S0")), 100.0);
  EXPECT_EQ(basis.at(basis.rowOf(560), basis.column("S1")), 0.0);
  const auto& robertson = robertson_isotemperature;
  EXPECT_EQ(robertson.at(robertson.rowOf(325), robertson.column("u")), 0.24792) << "the corrected row";
  EXPECT_EQ(nist_cqs74_vs_5nm.at(0, 0), 0.1086) << "VS1 of the 7.4 set, 7.5P 4/10";
}

TEST(ColourTables, LuminousSumOfTheObserver) {
  const auto& cmf = cie1931_2deg_cmf_1nm;
  double sum = 0;
  // Both ends are included, which makes 401 rows. The table runs on to 360 and 830 nm, and those
  // outer rows are not part of the expected sum.
  for (int r = cmf.rowOf(380); r <= cmf.rowOf(780); ++r) sum += cmf.at(r, 1);
  EXPECT_NEAR(sum, 106.856, 5e-4);
  EXPECT_NEAR(0.683 * sum, 72.983, 1e-3);
}

TEST(ColourTables, EmptyCellsAreMarkedNotZero) {
  const auto& tcs = cie133_tcs_5nm;
  const int r15 = tcs.column("TCS15");
  // NaN compares unequal even to itself, so an empty cell can be recognised with isnan but not
  // with EXPECT_EQ. Sums over this column have to skip such cells, since a single NaN turns the
  // total into NaN.
  EXPECT_TRUE(std::isnan(tcs.at(tcs.rowOf(360), r15)));
  EXPECT_EQ(tcs.at(tcs.rowOf(380), r15), 0.131);
  EXPECT_TRUE(std::isnan(tcs.at(tcs.rowOf(830), r15)));
}

// The compiler evaluates this, so a table that is no longer constexpr breaks the build instead of
// failing a test.
static_assert(cie1931_2deg_cmf_1nm.rows == 471, "tables are usable at compile time");
