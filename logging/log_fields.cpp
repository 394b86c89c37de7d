#include "logging/log_fields.h"

#include <QHash>

namespace orva {
namespace {

std::vector<LogField> MakeFields() {
  std::vector<LogField> fields = {
      {"Id", LogFieldType::Integer, 0, true},   {"Type", LogFieldType::Text, 4, true},
      {"Name", LogFieldType::Text, 256, true},  {"Model", LogFieldType::Text, 16, true},
      {"SN", LogFieldType::Text, 8, true},      {"Time", LogFieldType::Text, 19, true},
      {"Memo", LogFieldType::Text, 256, false}, {"I-Time", LogFieldType::Integer, 0, true},
  };
  for (const char* name : {"x", "y", "u'", "v'", "x10", "y10", "u'10", "v'10", "CCT", "LUX", "LambdaD", "Duv",
                           "deltax", "deltay", "deltau'", "deltav'", "Purity", "S/P", "fc", "CRI", "Rf", "Rg", "IRR"}) {
    fields.push_back({QString::fromLatin1(name)});
  }
  for (int i = 1; i <= 15; ++i) fields.push_back({QStringLiteral("R") + QString::number(i)});
  for (const char* name : {"LambdaP", "LambdaPV", "PPFD", "PFD-UV", "PFD-B", "PFD-G", "PFD-R", "PFD-FR", "PFD"}) {
    fields.push_back({QString::fromLatin1(name)});
  }
  fields.push_back({QStringLiteral("Short"), LogFieldType::Integer});
  fields.push_back({QStringLiteral("Long"), LogFieldType::Integer});
  for (const char* name : {"XX", "YY", "Z", "TLCI", "CQS", "GAI", "MEL", "M/P", "Gallilux"}) {
    fields.push_back({QString::fromLatin1(name)});
  }
  for (int w = kLogFirstWavelength; w <= kLogLastWavelength; ++w) {
    fields.push_back({QString::number(w) + QStringLiteral("nm"), LogFieldType::Float, 0, false});
  }
  return fields;
}

QHash<QString, int> MakeIndex(const std::vector<LogField>& fields) {
  QHash<QString, int> index;
  for (int i = 0; i < static_cast<int>(fields.size()); ++i) index.insert(fields[i].name, i);
  return index;
}

}  // namespace

const std::vector<LogField>& LogFields() {
  static const std::vector<LogField> fields = MakeFields();
  return fields;
}

int LogFieldIndex(QStringView name) {
  static const QHash<QString, int> index = MakeIndex(LogFields());
  return index.value(name.toString(), -1);
}

}  // namespace orva
