#pragma once
// The fixed row layout of the logging page's in-memory log table.
#include <QString>
#include <QStringView>
#include <vector>

namespace orva {

enum class LogFieldType { Integer, Text, Float };

struct LogField {
  QString name;
  LogFieldType type = LogFieldType::Float;
  int size = 0;  // text fields only
  bool required = true;
};

inline constexpr int kLogFirstWavelength = 350;
inline constexpr int kLogLastWavelength = 780;
// Id to Gallilux; the wavelength fields follow.
inline constexpr int kLogScalarFieldCount = 66;
inline constexpr int kLogFieldCount = kLogScalarFieldCount + kLogLastWavelength - kLogFirstWavelength + 1;

// The 497 fields in table order: Id, Type, Name, ..., Gallilux, then "350nm" to "780nm".
const std::vector<LogField>& LogFields();
// The position of the field with exactly that name, or -1.
int LogFieldIndex(QStringView name);

}  // namespace orva
