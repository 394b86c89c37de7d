/*
 * Holds the fixed tables behind the column setup and builds from them the list of items a page
 * offers. ColumnSetupSlotsOf looks up a page's settings section and defaults, while
 * ColumnSetupItems joins the name tables in the order wanted for that page. Names pass through
 * Append, the one place where "LUX" turns into "Lv".
 */
#include "view/record_table/column_setup_lists.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>

namespace orva {
namespace {

using namespace std::string_view_literals;

// The length of each default list is also the page's number of slots: eight for the checker page,
// five for the others.
constexpr std::array kBasicDefaults{"CCT"sv, "x"sv, "y"sv, "LambdaD"sv, "LambdaP"sv};
constexpr std::array kLogDefaults{"x"sv, "y"sv, "u'"sv, "v'"sv, "CCT"sv};
constexpr std::array kBinDefaults{"CCT"sv, "x"sv, "y"sv, "u'"sv, "v'"sv};
constexpr std::array kCheckerDefaults{"LUX"sv, "CCT"sv, "CRI"sv, "fc"sv, "x"sv, "y"sv, "u'"sv, "v'"sv};
constexpr std::array kPhotonFluxDefaults{"PPFD"sv, "PFD-UV"sv, "PFD-B"sv, "PFD-G"sv, "PFD-R"sv};

// The spans point into the constant arrays above, which last for the whole run, so pointers to
// these rows stay valid too.
constexpr std::array kSlots{
    ColumnSetupSlots{kColumnSetupBasic, "BASIC_INFO", kBasicDefaults},
    ColumnSetupSlots{kColumnSetupLog, "LOG_INFO", kLogDefaults},
    ColumnSetupSlots{kColumnSetupBin, "BIN_INFO", kBinDefaults},
    ColumnSetupSlots{kColumnSetupChecker, "CHK_INFO", kCheckerDefaults},
    ColumnSetupSlots{kColumnSetupPhotonFlux, "PFD_INFO", kPhotonFluxDefaults},
};

// The items after the first five of the general list, photon-flux items included.
constexpr std::array kGeneralRest{
    "CCT"sv,     "Duv"sv,     " X"sv,       " Y"sv,    "Z"sv,     "x"sv,       "y"sv,      "u'"sv,
    "v'"sv,      "x10"sv,     "y10"sv,      "u'10"sv,  "v'10"sv,  "LambdaD"sv, "deltax"sv, "deltay"sv,
    "deltau'"sv, "deltav'"sv, "Purity"sv,   "S/P"sv,   "fc"sv,    "CRI"sv,     "Rf"sv,     "Rg"sv,
    "TLCI"sv,    "GAI"sv,     "CQS"sv,      "R1"sv,    "R2"sv,    "R3"sv,      "R4"sv,     "R5"sv,
    "R6"sv,      "R7"sv,      "R8"sv,       "R9"sv,    "R10"sv,   "R11"sv,     "R12"sv,    "R13"sv,
    "R14"sv,     "R15"sv,     "PPFD"sv,     "PFD-B"sv, "PFD-G"sv, "PFD-R"sv,   "PFD-UV"sv, "PFD-FR"sv,
    "PFD"sv,     "LambdaP"sv, "LambdaPV"sv, "IRR"sv,
};
constexpr std::array kGeneralHead{"Pct Flicker"sv, "Flicker Idx"sv, "Gallilux"sv, "I-Time"sv, "LUX"sv};
// The same five items as kGeneralHead, with "Gallilux" moved to the end.
constexpr std::array kSpecialLogHead{"Pct Flicker"sv, "Flicker Idx"sv, "I-Time"sv, "LUX"sv, "Gallilux"sv};
constexpr std::array kPhotonFluxItems{"PPFD"sv,   "PFD-B"sv,  "PFD-G"sv, "PFD-R"sv,
                                      "PFD-UV"sv, "PFD-FR"sv, "PFD"sv};

constexpr int kFirstWavelengthItem = 350;
constexpr int kLastWavelengthItem = 780;

bool IsPhotonFluxItem(std::string_view name) {
  // Compares whole names, so an item added to the photon-flux table drops out of the logging list
  // by the same spelling.
  return std::find(kPhotonFluxItems.begin(), kPhotonFluxItems.end(), name) != kPhotonFluxItems.end();
}

bool IsFlickerItem(std::string_view name) { return name == "Pct Flicker" || name == "Flicker Idx"; }

void Append(QStringList& items, std::string_view name, int luxFlag) {
  if (name == "LUX" && luxFlag == 0) name = "Lv";
  items.append(QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace

const ColumnSetupSlots* ColumnSetupSlotsOf(int page) {
  const auto found = std::find_if(kSlots.begin(), kSlots.end(),
                                  [page](const ColumnSetupSlots& s) { return s.page == page; });
  // Points into the constant table; the caller does not own it.
  return found == kSlots.end() ? nullptr : &*found;
}

QStringList ColumnSetupItems(int page, int luxFlag, int specialModel, bool viewActive) {
  QStringList items;
  switch (page) {
    // These three pages offer the full general list, photon-flux items included, whatever the
    // model or the view shown.
    case kColumnSetupBasic:
    case kColumnSetupBin:
    case kColumnSetupChecker:
      for (std::string_view name : kGeneralHead) Append(items, name, luxFlag);
      for (std::string_view name : kGeneralRest) Append(items, name, luxFlag);
      break;
    case kColumnSetupLog: {
      const bool special = specialModel != 0;
      // Both heads must keep the same length: they are then of one array type, which this choice
      // between them needs to compile.
      for (std::string_view name : special ? kSpecialLogHead : kGeneralHead) {
        // A special model outside the measurement view thus starts with "I-Time", "LUX" and
        // "Gallilux".
        if (special && !viewActive && IsFlickerItem(name)) continue;
        Append(items, name, luxFlag);
      }
      for (std::string_view name : kGeneralRest) {
        if (!IsPhotonFluxItem(name)) Append(items, name, luxFlag);
      }
      // Both ends count, which adds 780 - 350 + 1 = 431 items.
      for (int nm = kFirstWavelengthItem; nm <= kLastWavelengthItem; ++nm)
        items.append(QString::number(nm) + QStringLiteral("nm"));
      break;
    }
    case kColumnSetupPhotonFlux:
      for (std::string_view name : kPhotonFluxItems) Append(items, name, luxFlag);
      break;
    default:
      break;
  }
  return items;
}

}  // namespace orva
