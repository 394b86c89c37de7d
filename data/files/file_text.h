#pragma once
// The 8-bit texts of the data files. Files are written as UTF-8; a file read back is taken as
// UTF-8 when all of it is valid UTF-8, and as Windows-1252 otherwise (a file written on Windows).
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace orva {

bool IsValidUtf8(std::string_view bytes);

// The text of a field read from a file whose whole text was (utf8) or was not valid UTF-8.
QString DecodeFileText(std::string_view bytes, bool utf8);

// A field for writing: UTF-8, with every TAB, CR and LF turned into a blank so that a field can
// never start a line or a cell of its own.
std::string EncodeFieldText(QStringView text);

// A cell's text as a spreadsheet writes it when it begins with a quote: quoted, its quotes
// doubled. The readers take a cell that begins with a quote for a quoted one; any other text is
// written as it is.
std::string QuotedCellText(std::string text);
// A text that a spreadsheet opening the file would take for a formula (its first character "=",
// "+", "-" or "@") gets an apostrophe before it, as spreadsheets mark a text that stays text. So
// that every text comes back as it was, a text of apostrophes before such a character gets one
// more; no other text changes.
std::string FormulaSafeText(std::string text);
// The text a cell so written stands for: one apostrophe fewer before such a character.
QString TextOfFormulaSafeCell(QString cell);

// A field for a cell: EncodeFieldText, then FormulaSafeText and QuotedCellText.
std::string EncodeCellText(QStringView text);

}  // namespace orva
