/*
 * Holds the constant table behind the item dictionary and the search through it. Each row ties a
 * name to a function that reads one quantity from a result, with its formats, unit and suffix. The
 * name and the alias carry separate sets of uses, and a search succeeds only when both the text
 * and the wanted use match. Callers get pointers into the table, which never changes, so rows can
 * be kept and shared freely.
 */
#include "data/items/item_table.h"

#include <QLatin1String>
#include <array>

namespace orva {
namespace {

// For items that can be shown but not asked for as a number: a numeric search for "Lux-Photopic"
// finds nothing.
constexpr std::uint8_t kDisplayOnly = kItemUseText | kItemUseBinText | kItemUseUnit;
// Both kinds of display text and nothing else; units are left out as well as numbers. The aliases
// " X" and " Y" have these uses.
constexpr std::uint8_t kAllButNumbers = kItemUseText | kItemUseBinText;
// Lets "lambdaP" give a text or a number, while its unit is found only under "LambdaP".
constexpr std::uint8_t kAllButUnits = kItemUseText | kItemUseBinText | kItemUseNumber;

using F = ItemFormat;
using S = ItemSuffix;

// Samples count from 1 and the array from 0, so R9 reads ri[8]. As a template it gives each sample
// a plain function of its own, which needs no captured index and fits the same field as the
// lambdas. Sample must not be below 1.
template <int Sample>
float RenderingIndex(const ColourResult& r) {
  return r.ri[Sample - 1];
}

// The two formats in a row are for the normal text and the binning text, in that order; they
// differ for the photon flux items, where only binning has a fixed three decimals. Names are
// case-sensitive: "x" reads the chromaticity from yxy, "X" the tristimulus value from xyz. "LUX"
// and "Lv" read the same field. The short unit and the suffix are independent, so "LUX" has an
// empty unit and still gets a suffix.
constexpr std::array kRows{
    ItemRow{"I-Time", [](const ColourResult& r) { return static_cast<float>(r.integrationTime); },
            F::Exposure, F::Exposure, "", S::None},
    ItemRow{"x", [](const ColourResult& r) { return r.yxy[1]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"y", [](const ColourResult& r) { return r.yxy[2]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"u'", [](const ColourResult& r) { return r.yuvPrime[1]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"v'", [](const ColourResult& r) { return r.yuvPrime[2]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"x10", [](const ColourResult& r) { return r.yxy10[1]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"y10", [](const ColourResult& r) { return r.yxy10[2]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"u'10", [](const ColourResult& r) { return r.yuvPrime10[1]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"v'10", [](const ColourResult& r) { return r.yuvPrime10[2]; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"CCT", [](const ColourResult& r) { return static_cast<float>(r.cct); }, F::Fixed0, F::Fixed0, "K",
            S::Kelvin},
    ItemRow{"LUX", [](const ColourResult& r) { return r.illuminance; }, F::BySize, F::BySize, "",
            S::Illuminance},
    ItemRow{"Lv", [](const ColourResult& r) { return r.illuminance; }, F::BySize, F::BySize, "",
            S::Illuminance},
    ItemRow{"Lux-Photopic", [](const ColourResult& r) { return r.photopic; }, F::BySize, F::BySize, "",
            S::Illuminance, kDisplayOnly},
    ItemRow{"Lux-Scotopic", [](const ColourResult& r) { return r.scotopic; }, F::BySize, F::BySize, "",
            S::Illuminance, kDisplayOnly},
    ItemRow{"CRI", [](const ColourResult& r) { return r.ra; }, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R1", RenderingIndex<1>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R2", RenderingIndex<2>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R3", RenderingIndex<3>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R4", RenderingIndex<4>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R5", RenderingIndex<5>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R6", RenderingIndex<6>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R7", RenderingIndex<7>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R8", RenderingIndex<8>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R9", RenderingIndex<9>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R10", RenderingIndex<10>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R11", RenderingIndex<11>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R12", RenderingIndex<12>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R13", RenderingIndex<13>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R14", RenderingIndex<14>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"R15", RenderingIndex<15>, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"LambdaP", [](const ColourResult& r) { return r.peakWavelength; }, F::Fixed0, F::Fixed0, "nm",
            S::Nanometre, kItemUseAll, "lambdaP", kAllButUnits},
    ItemRow{"LambdaPV", [](const ColourResult& r) { return r.peakValue; }, F::BySize, F::BySize, "",
            S::MilliwattPerSquareMetre, kItemUseAll, "lambdaPV", kAllButUnits},
    ItemRow{"LambdaD", [](const ColourResult& r) { return r.dominantWavelength; }, F::Fixed0, F::Fixed0, "nm",
            S::Nanometre, kItemUseAll, "lambdaD", kAllButUnits},
    ItemRow{"Duv", [](const ColourResult& r) { return r.duv; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"deltax", [](const ColourResult& r) { return r.deltaX; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"deltay", [](const ColourResult& r) { return r.deltaY; }, F::Fixed4, F::Fixed4, "", S::None},
    ItemRow{"deltau'", [](const ColourResult& r) { return r.deltaUPrime; }, F::Fixed4, F::Fixed4, "",
            S::None},
    ItemRow{"deltav'", [](const ColourResult& r) { return r.deltaVPrime; }, F::Fixed4, F::Fixed4, "",
            S::None},
    ItemRow{"Purity",
            [](const ColourResult& r) { return r.purity == NotMeasured ? NotMeasured : r.purity * 100.0f; },
            F::Fixed2, F::Fixed2, "%", S::Percent},
    ItemRow{"fc", [](const ColourResult& r) { return r.footCandles; }, F::BySize, F::BySize, "", S::None},
    ItemRow{"PPFD", [](const ColourResult& r) { return r.ppfd; }, F::BySize, F::Fixed3, "", S::PhotonFlux},
    ItemRow{"PFD-UV", [](const ColourResult& r) { return r.pfdUv; }, F::BySize, F::Fixed3, "", S::PhotonFlux},
    ItemRow{"PFD-B", [](const ColourResult& r) { return r.pfdB; }, F::BySize, F::Fixed3, "", S::PhotonFlux},
    ItemRow{"PFD-G", [](const ColourResult& r) { return r.pfdG; }, F::BySize, F::Fixed3, "", S::PhotonFlux},
    ItemRow{"PFD-R", [](const ColourResult& r) { return r.pfdR; }, F::BySize, F::Fixed3, "", S::PhotonFlux},
    ItemRow{"PFD-FR", [](const ColourResult& r) { return r.pfdFr; }, F::BySize, F::Fixed3, "", S::PhotonFlux},
    ItemRow{"PFD", [](const ColourResult& r) { return r.pfd; }, F::BySize, F::Fixed3, "", S::PhotonFlux},
    ItemRow{"X", [](const ColourResult& r) { return r.xyz[0]; }, F::Fixed2, F::Fixed2, "", S::None,
            kItemUseAll, " X", kAllButNumbers},
    ItemRow{"Y", [](const ColourResult& r) { return r.xyz[1]; }, F::Fixed2, F::Fixed2, "", S::None,
            kItemUseAll, " Y", kAllButNumbers},
    ItemRow{"Z", [](const ColourResult& r) { return r.xyz[2]; }, F::Fixed2, F::Fixed2, "", S::None},
    ItemRow{"TLCI", [](const ColourResult& r) { return r.tlci; }, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"CQS", [](const ColourResult& r) { return r.cqs; }, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"GAI", [](const ColourResult& r) { return r.gai; }, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"S/P", [](const ColourResult& r) { return r.spRatio; }, F::Fixed2, F::Fixed2, "", S::None,
            kItemUseAll, "SP-ratio", kItemUseText},
    ItemRow{"Rf", [](const ColourResult& r) { return r.tm30.rf; }, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"Rg", [](const ColourResult& r) { return r.tm30.rg; }, F::Fixed1, F::Fixed1, "", S::None},
    ItemRow{"IRR", [](const ColourResult& r) { return r.irradiance; }, F::BySize, F::BySize, "",
            S::WattPerSquareMetre},
    // A percentage not measured reads as such, not as a hundred times it.
    ItemRow{"Pct Flicker",
            [](const ColourResult& r) {
              // The stored value is a fraction: 0.032 becomes 3.2. The marker has to be tested
              // before the multiplication, because the product would no longer equal it and later
              // code could not recognise it. Purity follows the same rule.
              return r.percentFlicker == NotMeasured ? NotMeasured : r.percentFlicker * 100.0f;
            },
            F::Fixed2, F::Fixed2, "%", S::Percent},
    ItemRow{"Flicker Idx", [](const ColourResult& r) { return r.flickerIndex; }, F::Fixed4, F::Fixed4, "",
            S::None},
    ItemRow{"Gallilux", [](const ColourResult& r) { return r.gallilux; }, F::Fixed2, F::Fixed2, "", S::None},
};

// The comparison is passed in so that both string types share one search and cannot drift apart in
// how they treat uses and aliases.
template <class Equal>
const ItemRow* Find(ItemUse use, Equal equal) {
  // Rows are tried in table order, the name before the alias, and the first match wins. A new name
  // or alias must therefore not repeat an earlier one with the same use, or its row would never be
  // reached.
  for (const ItemRow& row : kRows) {
    // One shared bit is enough. Searching "SP-ratio" for text passes the alias test of the "S/P"
    // row, but for binning text the bit is not set there and the search ends with null.
    if ((row.nameUses & use) && equal(row.name)) return &row;
    if ((row.aliasUses & use) && equal(row.alias)) return &row;
  }
  return nullptr;
}

}  // namespace

// The span looks at the static table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const ItemRow> ItemRows() { return kRows; }

// The table text is wrapped as Latin-1 and compared in place, so no QString is built for each row.
// The length is given explicitly, as the view need not end in a NUL.
const ItemRow* FindItemRow(QStringView name, ItemUse use) {
  return Find(use, [name](std::string_view text) {
    return name == QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
  });
}

// The overload for byte strings, used by the numeric lookups; lengths and bytes must both agree,
// so a trailing blank is enough to miss.
const ItemRow* FindItemRow(std::string_view name, ItemUse use) {
  return Find(use, [name](std::string_view text) { return name == text; });
}

}  // namespace orva
