/*
 * Turns a refusal to read a file into a sentence for the user. The code selects a message key, msg
 * supplies the text for it, and the refusal's fields fill the placeholders %1, %2 and so on. The
 * order of the arguments is therefore a contract with the language file: a translation may move
 * the placeholders about but not renumber them.
 */
#include "app/language/read_refusal_text.h"

#include <cmath>

namespace orva {
namespace {

// Rounds halves away from zero before formatting, so 380.5 gives "381"; the 'f' format keeps large
// values free of an exponent.
QString Nanometres(float nm) { return QString::number(static_cast<double>(std::round(nm)), 'f', 0); }

}  // namespace

QString ReadRefusalText(const ReadRefusal& refusal, const MessageOfKey& msg) {
  // Made into strings up front because arg() with two numbers would take the second as a field
  // width, not as the value of %2.
  const QString line = QString::number(refusal.line);
  const QString limit = QString::number(refusal.limit);
  switch (refusal.code) {
    case ReadRefusalCode::None:
      return {};
    case ReadRefusalCode::CannotRead:
      return msg("M_READ_CANNOT_READ");
    case ReadRefusalCode::TooLarge:
      return msg("M_READ_TOO_LARGE");
    case ReadRefusalCode::Workbook:
      return msg("M_READ_WORKBOOK");
    case ReadRefusalCode::NoLineEnd:
      return msg("M_READ_NO_LINE_END").arg(line);
    case ReadRefusalCode::LineTooLong:
      return msg("M_READ_LINE_TOO_LONG").arg(line, limit);
    case ReadRefusalCode::NotPoint:
      // Passing both strings in one arg() call fills the placeholders in a single pass, so a "%1"
      // inside the quoted file text stays as it is. Chained calls would substitute into it.
      return msg("M_READ_NOT_POINT").arg(line, refusal.text);
    case ReadRefusalCode::ValueTooLarge:
      return msg("M_READ_VALUE_TOO_LARGE").arg(line, refusal.text);
    case ReadRefusalCode::TooManyPoints:
      return msg("M_READ_TOO_MANY_POINTS").arg(limit);
    case ReadRefusalCode::NoPoint:
      return msg("M_READ_NO_POINT");
    case ReadRefusalCode::WavelengthsDisorder:
      return msg("M_READ_WAVELENGTH_ORDER").arg(limit);
    case ReadRefusalCode::NotFinite:
      return msg("M_READ_NOT_FINITE");
    case ReadRefusalCode::Absurd:
      return msg("M_READ_ABSURD");
    case ReadRefusalCode::Narrow: {
      const QString range = msg("M_READ_NARROW").arg(Nanometres(refusal.first), Nanometres(refusal.last));
      // A table names the row it refused.
      return refusal.line > 0 ? msg("M_READ_LINE").arg(line, range) : range;
    }
    case ReadRefusalCode::HeaderNotNumber:
      return msg("M_READ_HEADER_NOT_NUMBER").arg(line, refusal.text);
    case ReadRefusalCode::CellNotNumber:
      return msg("M_READ_CELL_NOT_NUMBER")
          .arg(line, QString::number(refusal.column), Nanometres(refusal.first), refusal.text);
    case ReadRefusalCode::NotMeasureFile:
      return msg("M_READ_NOT_MEASURE_FILE");
    case ReadRefusalCode::NoPeakKey:
      return msg("M_READ_NO_PEAK");
    case ReadRefusalCode::OutOfMemory:
      return msg("M_READ_OUT_OF_MEMORY");
    case ReadRefusalCode::TableWorkbook:
      return msg("M_READ_TABLE_WORKBOOK");
    case ReadRefusalCode::OtherSeparator:
      // Any text other than ";" selects the message for commas.
      return msg(refusal.text == QLatin1String(";") ? "M_READ_SEMICOLONS" : "M_READ_COMMAS");
    case ReadRefusalCode::SpectrumTitles:
      return msg("M_READ_SPECTRUM_TITLES")
          .arg(QString::number(refusal.column), refusal.text, Nanometres(refusal.first));
    case ReadRefusalCode::RowCells:
      return msg("M_READ_ROW_CELLS").arg(line, QString::number(refusal.column), limit);
    case ReadRefusalCode::QuantityNotNumber:
      // An empty cell has nothing to quote, so it gets a message of its own with three arguments
      // instead of four.
      if (refusal.text.isEmpty())
        return msg("M_READ_QUANTITY_EMPTY").arg(line, QString::number(refusal.column), refusal.title);
      return msg("M_READ_QUANTITY_NOT_NUMBER").arg(line, QString::number(refusal.column), refusal.title, refusal.text);
    case ReadRefusalCode::NotTransmitTable:
      return msg("M_READ_NOT_TRANSMIT_TABLE");
    case ReadRefusalCode::CellSeparator:
      return msg("M_READ_OTHER_SEPARATOR").arg(line, refusal.text);
    case ReadRefusalCode::BadWavelengthTitle:
      return msg("M_READ_WAVELENGTH_TITLE").arg(line, QString::number(refusal.column), refusal.text);
    case ReadRefusalCode::NoTableRow:
      return msg("M_READ_NO_TABLE_ROW").arg(refusal.text);
    case ReadRefusalCode::CellEmpty:
      return msg("M_READ_CELL_EMPTY").arg(line, QString::number(refusal.column), Nanometres(refusal.first));
    case ReadRefusalCode::RowLong:
      return msg("M_READ_ROW_LONG").arg(line, limit);
    case ReadRefusalCode::NoRangeEnd:
      return msg("M_READ_NO_RANGE_END").arg(Nanometres(refusal.first), Nanometres(refusal.last));
  }
  // Reached by a code that has no case above; it yields the same empty text as None, so a new code
  // needs both a case and a message key.
  return {};
}

}  // namespace orva
