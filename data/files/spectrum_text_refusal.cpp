/*
 * Translates an import fault into a refusal: the place, wavelength and cell text are copied first,
 * then the kind selects the code and, for some kinds, a limit or another text.
 */
#include "data/files/spectrum_text_refusal.h"

namespace orva {

ReadRefusal SpectrumTextRefusal(const SpectrumTextFault& fault) {
  using Kind = SpectrumTextFault::Kind;
  ReadRefusal refusal;
  refusal.line = fault.line;
  refusal.column = fault.column;
  refusal.first = fault.wavelength;
  if (!fault.cell.empty()) refusal.text = RefusedText(fault.cell);
  switch (fault.kind) {
    case Kind::None:
      // A fresh refusal is returned, so the fields copied above don't reach the caller; NotVisible
      // likewise hands over only what NarrowRefusal builds.
      return {};
    case Kind::CannotRead:
      refusal.code = ReadRefusalCode::CannotRead;
      break;
    case Kind::NoLineEnd:
      refusal.code = ReadRefusalCode::NoLineEnd;
      break;
    case Kind::OtherSeparator:
      refusal.code = ReadRefusalCode::CellSeparator;
      // The separator replaces any cell text set above.
      refusal.text = QString(QLatin1Char(fault.separator));
      break;
    case Kind::NotWavelength:
      refusal.code = ReadRefusalCode::BadWavelengthTitle;
      break;
    case Kind::Disorder:
      refusal.code = ReadRefusalCode::WavelengthsDisorder;
      refusal.limit = kSpectrumCapacity;
      break;
    case Kind::NotVisible:
      return NarrowRefusal(fault.first, fault.last);
    case Kind::TooManyCells:
      refusal.code = ReadRefusalCode::TooManyPoints;
      refusal.limit = kImportCapacity;
      break;
    case Kind::NotNumber:
      refusal.code = ReadRefusalCode::CellNotNumber;
      break;
    case Kind::TooLarge:
      refusal.code = ReadRefusalCode::ValueTooLarge;
      break;
    case Kind::MissingValue:
      refusal.code = ReadRefusalCode::CellEmpty;
      break;
    case Kind::ExtraValue:
      refusal.code = ReadRefusalCode::RowLong;
      // The limit follows from the faulty column: 403 gives 401.
      refusal.limit = fault.column - 2;
      break;
  }
  return refusal;
}

}  // namespace orva
