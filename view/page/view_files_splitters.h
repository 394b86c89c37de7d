#pragma once
// The sizes of the measurement view's four panels, kept in [FRVIEW_SPLITTER] of the settings
// file between runs.
#include <optional>

namespace orva {

struct ViewSplitterSizes {
  static constexpr int kDefault = 300;
  int upperHeight = kDefault;     // SPLITTER1_MINSIZE: spectrum chart and diagrams
  int diagramWidth = kDefault;    // SPLITTER2_MINSIZE
  int lowerWidth = kDefault;      // SPLITTER3_MINSIZE
  int quickViewWidth = kDefault;  // SPLITTER6_MINSIZE
};

// The sizes in the settings file, each one that is missing, no whole number or below 0 at its
// default; none when the application-data folder cannot be had (the panels then keep theirs).
std::optional<ViewSplitterSizes> LoadViewSplitterSizes();
// False when the folder cannot be had or the file cannot be written.
bool SaveViewSplitterSizes(const ViewSplitterSizes& sizes);

}  // namespace orva
