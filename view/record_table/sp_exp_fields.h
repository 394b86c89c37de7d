#pragma once
// The columns of the measurement view's record table: eleven bookkeeping columns, then one per
// quantity. A column's position is its field index; the view relies on State at 0, Color at 1
// and Memo at 10.
#include <QStringView>
#include <array>
#include <cstdint>
#include <string_view>

namespace orva {

enum class SpExpFieldType : std::uint8_t {
  Boolean,
  Integer,
  String,      // 8-bit text
  WideString,  // UTF-16 text
};

struct TSpExpFieldDef {
  std::uint32_t id;  // 0x7001.. for bookkeeping, else the quantity's value code
  std::string_view name;
  SpExpFieldType type;
  std::int32_t size;  // characters; 0 for Boolean and Integer
  std::string_view label;
  std::int32_t width;  // display width in characters
  bool required;
};

inline constexpr int kSpExpFieldCount = 70;
inline constexpr int kSpExpStateField = 0;
inline constexpr int kSpExpColorField = 1;
inline constexpr int kSpExpRemoveField = 2;
inline constexpr int kSpExpSaveField = 3;
inline constexpr int kSpExpSavedField = 4;
inline constexpr int kSpExpTypeField = 5;
inline constexpr int kSpExpNameField = 6;
inline constexpr int kSpExpModelField = 7;
inline constexpr int kSpExpSnField = 8;
inline constexpr int kSpExpTimeField = 9;
inline constexpr int kSpExpMemoField = 10;
// The quantity columns run from here to the last.
inline constexpr int kSpExpFirstValueField = 11;

namespace sp_exp_field_detail {
using T = SpExpFieldType;
constexpr TSpExpFieldDef Value(std::uint32_t id, std::string_view name, std::string_view label,
                               bool required = true, std::int32_t size = 8) {
  return {id, name, T::String, size, label, size, required};
}
}  // namespace sp_exp_field_detail

// The X and Y field names have a leading blank (their labels have none); Z has none.
inline constexpr std::array<TSpExpFieldDef, kSpExpFieldCount> kSpExpFields = [] {
  using namespace sp_exp_field_detail;
  return std::array<TSpExpFieldDef, kSpExpFieldCount>{{
      {0x7001, "State", T::Boolean, 0, "State", 1, true},
      {0x7002, "Color", T::Integer, 0, "Color", 4, true},
      {0x7003, "Remove", T::Integer, 0, "Remove", 7, true},
      {0x7004, "Save", T::Integer, 0, "Save", 5, true},
      {0x7005, "Saved", T::String, 4, "Saved", 5, true},
      {0x7006, "Type", T::String, 4, "Type", 5, true},
      {0x7007, "Name", T::WideString, 256, "Name", 5, true},
      {0x7008, "Model", T::String, 16, "Model", 16, false},
      {0x7009, "SN", T::String, 8, "SN", 8, false},
      {0x700A, "Time", T::String, 19, "Time", 18, true},
      {0x700B, "Memo", T::WideString, 256, "Memo", 16, false},
      Value(0x8001, "I-Time", "I-Time", false, 12),
      Value(0x8007, "LUX", "LUX"),
      Value(0x8006, "CCT", "CCT"),
      Value(0x8009, "Duv", "Duv"),
      Value(0x802C, " X", "X"),
      Value(0x802D, " Y", "Y"),
      Value(0x802E, "Z", "Z"),
      Value(0x8002, "x", "x"),
      Value(0x8003, "y", "y"),
      Value(0x8004, "u'", "u'"),
      Value(0x8005, "v'", "v'"),
      Value(0x8035, "x10", "x10"),
      Value(0x8036, "y10", "y10"),
      Value(0x8037, "u'10", "u'10"),
      Value(0x8038, "v'10", "v'10"),
      Value(0x800A, "deltax", "deltax"),
      Value(0x800B, "deltay", "deltay"),
      Value(0x800C, "deltau'", "deltau'"),
      Value(0x800D, "deltav'", "deltav'"),
      Value(0x8008, "LambdaD", "LambdaD"),
      Value(0x800E, "Purity", "Purity", false),
      Value(0x800F, "fc", "fc"),
      Value(0x8029, "Lux-Photopic", "Lux-Photopic"),
      Value(0x802A, "Lux-Scotopic", "Lux-Scotopic"),
      Value(0x802B, "S/P", "S/P"),
      Value(0x8010, "CRI", "CRI"),
      Value(0x8033, "Rf", "Rf"),
      Value(0x8034, "Rg", "Rg"),
      Value(0x8031, "GAI", "GAI"),
      Value(0x8030, "CQS", "CQS"),
      Value(0x802F, "TLCI", "TLCI"),
      Value(0x8011, "R1", "R1"),
      Value(0x8012, "R2", "R2"),
      Value(0x8013, "R3", "R3"),
      Value(0x8014, "R4", "R4"),
      Value(0x8015, "R5", "R5"),
      Value(0x8016, "R6", "R6"),
      Value(0x8017, "R7", "R7"),
      Value(0x8018, "R8", "R8"),
      Value(0x8019, "R9", "R9"),
      Value(0x801A, "R10", "R10"),
      Value(0x801B, "R11", "R11"),
      Value(0x801C, "R12", "R12"),
      Value(0x801D, "R13", "R13"),
      Value(0x801E, "R14", "R14"),
      Value(0x801F, "R15", "R15"),
      Value(0x8020, "LambdaP", "LambdaP"),
      Value(0x8021, "LambdaPV", "LambdaPV"),
      Value(0x8022, "PPFD", "PPFD"),
      Value(0x8023, "PFD-UV", "PFD-UV"),
      Value(0x8024, "PFD-B", "PFD-B"),
      Value(0x8025, "PFD-G", "PFD-G"),
      Value(0x8026, "PFD-R", "PFD-R"),
      Value(0x8027, "PFD-FR", "PFD-FR"),
      Value(0x8039, "PFD", "PFD"),
      Value(0x8032, "Pct Flicker", "Pct Flicker"),
      Value(0x8042, "Flicker Idx", "Flicker Idx"),
      Value(0x8043, "Gallilux", "Gallilux"),
      Value(0x803A, "IRR", "IRR", true, 12),
  }};
}();

// The field index of a field name compared without case; -1 when there is none.
int SpExpFieldIndex(QStringView name);

}  // namespace orva
