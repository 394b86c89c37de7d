/*
 * Turns the compiled colour tables into the form the metrics read: a chromaticity locus computed
 * from the 1 nm observer, and spectra resampled to 1 nm. Build fills the one shared set, and
 * ColourTablesGet runs it through a once-flag before handing out the reference, so its callers see
 * a finished set.
 */
#include "instrument/colour/reference_tables.h"

#include <mutex>

#include "instrument/colour/spectrum_resample.h"
#include "instrument/colour/table_spectrum.h"
#include "orva_tables/cie133_tcs_5nm.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "orva_tables/cie_s026_melanopic_5nm.h"
#include "orva_tables/ebu3355_camera_5nm.h"
#include "orva_tables/ebu3355_colorchecker_5nm.h"
#include "orva_tables/nist_cqs74_vs_5nm.h"
#include "orva_tables/tm30_ces_1nm.h"

namespace orva {

namespace {

// ResampleColumns takes its column count from the destination array, so a table of another width
// would be read past its columns or cut short; these checks stop compilation instead.
static_assert(tables::cie133_tcs_5nm.columns == kRenderingSamples);
static_assert(tables::nist_cqs74_vs_5nm.columns == kQualityScaleSamples);
static_assert(tables::ebu3355_camera_5nm.columns == kCameraChannels);
static_assert(tables::ebu3355_colorchecker_5nm.columns == kConsistencyPatches);
static_assert(tables::tm30_ces_1nm.columns == kTm30Samples);
// The locus reads kLocusPoints rows of the 1 nm observer from 380 nm on.
static_assert(tables::cie1931_2deg_cmf_1nm.rowOf(780) - tables::cie1931_2deg_cmf_1nm.rowOf(380) ==
              kLocusPoints - 1);

constexpr float kResampleStepNm = 1.0f;

std::once_flag gBuildOnce;
ColourTables gTables;  // written only inside gBuildOnce

// Index i holds 380 + i nm, so 560 nm sits at 180. Only x and y are kept, since z is 1 - x - y.
void BuildLocus(DominantWavelengthLocus& locus) {
  const auto& cmf = tables::cie1931_2deg_cmf_1nm;
  const int first = cmf.rowOf(380);
  locus.count = kLocusPoints;
  locus.first = 380;
  locus.last = 780;
  for (int i = 0; i < kLocusPoints; ++i) {
    const double xBar = cmf.at(first + i, 0);
    const double yBar = cmf.at(first + i, 1);
    const double sum = xBar + yBar + cmf.at(first + i, 2);
    locus.x[i] = static_cast<float>(xBar / sum);
    locus.y[i] = static_cast<float>(yBar / sum);
  }
}

void ResampleColumn(SpectrumRecord& destination, const tables::ColourTable& table, int column) {
  SpectrumRecord published;
  SpectrumFromTable(published, table, column);
  SpectrumResampleStep(destination, published, kResampleStepNm);
}

template <int N>
void ResampleColumns(SpectrumRecord (&destinations)[N], const tables::ColourTable& table) {
  for (int c = 0; c < N; ++c) ResampleColumn(destinations[c], table, c);
}

void Build() {
  BuildLocus(gTables.locus);
  ResampleColumns(gTables.renderingSamples, tables::cie133_tcs_5nm);
  ResampleColumns(gTables.qualityScaleSamples, tables::nist_cqs74_vs_5nm);
  ResampleColumns(gTables.cameraChannels, tables::ebu3355_camera_5nm);
  ResampleColumns(gTables.consistencyPatches, tables::ebu3355_colorchecker_5nm);
  ResampleColumns(gTables.tm30Samples, tables::tm30_ces_1nm);
  ResampleColumn(gTables.melanopic, tables::cie_s026_melanopic_5nm, 0);
}

}  // namespace

// Threads that arrive during the build wait for it to finish. If Build throws, the flag stays
// unset and the next call tries again.
void ColourTablesInit() { std::call_once(gBuildOnce, Build); }

const ColourTables& ColourTablesGet() {
  ColourTablesInit();
  return gTables;
}

}  // namespace orva
