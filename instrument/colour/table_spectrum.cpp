/*
 * Copies the column in one forward pass that carries the last value over gaps, then returns to the
 * leading gap.
 */
#include "instrument/colour/table_spectrum.h"

#include <algorithm>
#include <cmath>

namespace orva {

void SpectrumFromTable(SpectrumRecord& spectrum, const tables::ColourTable& table, int column) {
  const int count = std::min(table.rows, kSpectrumCapacity);
  int firstPublished = -1;
  for (int r = 0; r < count; ++r) {
    const double cell = table.at(r, column);
    if (!std::isnan(cell)) {
      if (firstPublished < 0) firstPublished = r;
      spectrum.values[r] = static_cast<float>(cell);
    } else {
      spectrum.values[r] = r > 0 ? spectrum.values[r - 1] : 0.0f;
    }
  }
  // Cells empty, empty, 3, empty, 5 become 3, 3, 3, 3, 5. With no published value firstPublished
  // stays -1, so this loop does not run and the zeros remain.
  for (int r = 0; r < firstPublished; ++r) spectrum.values[r] = spectrum.values[firstPublished];
  spectrum.count = count;
  spectrum.start = static_cast<float>(table.firstKey());
  spectrum.end = static_cast<float>(table.key(count - 1));
  spectrum.scale = 1.0f;
  SpectrumFillSpanStep(spectrum);
}

}  // namespace orva
