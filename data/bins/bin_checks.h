#pragma once
// The bin editor's checks of a new or changed record and the repair of a crossed corner order.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/bins/bin_records.h"

namespace orva {

// The eight corner texts in record order: P1 x, P1 y, P2 x ... P4 y.
using CornerTexts = std::array<std::string, 8>;
// The five number texts of an ellipse: centre x, centre y, a, b, angle.
using EllipseTexts = std::array<std::string, 5>;

// The corners of the texts; none when one is not a plain number.
std::optional<BinQuad> ReadCornerTexts(const CornerTexts& texts);

enum class CornerCheck { Fine = 0, Overlap = 1, NotNumber = 2 };

// NotNumber when a text is not a plain number or its value is above 1.0 (there is no lower
// bound). Unless overlapping is allowed, Overlap when the corners, in their repaired order,
// overlap a bin of the list; the bin named `excluded` (the one being changed) is not tested.
CornerCheck CheckBinCorners(const CornerTexts& texts, bool allowOverlap, std::span<const TBinRecord> bins,
                            std::optional<std::string_view> excluded);

// When two corners that follow each other are a diagonal of the quadrangle (the line through them
// separates the other two), the order that runs round the same corners; otherwise none. A
// repaired order runs clockwise.
std::optional<BinQuad> RepairCornerOrder(const BinQuad& corners);
BinQuad RepairedOrSame(const BinQuad& corners);

enum class EllipseCheck {
  Fine = 0,
  SameCentre = 1,
  NotNumber = 2,
  CentreOutOfRange = 3,
  AxisOutOfRange = 4,
  AngleOutOfRange = 5
};

// In this order: every text a plain number; centre x and y from 0 to 1; a and b above 0 and at
// most 1; angle from 0 to 360; no ellipse named other than `name` with exactly this centre.
EllipseCheck CheckEllipseTexts(const EllipseTexts& texts, std::string_view name,
                               std::span<const TEllipseRecord> ellipses);

// An ellipse name is a colour temperature: digits only, from 2700 to 8000; the result is its
// plain decimal form ("03000" gives "3000"), none for any other text.
std::optional<std::string> NormalisedCctName(std::string_view text);

// Removes every record with its delete mark set; the number removed.
template <class Record>
int RemoveMarkedRecords(std::vector<Record>& records) {
  const auto before = records.size();
  std::erase_if(records, [](const Record& record) { return record.deleteMark != 0; });
  return static_cast<int>(before - records.size());
}

}  // namespace orva
