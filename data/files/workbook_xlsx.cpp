// The .xlsx back end: the first sheet's part found through the workbook and its relations, the
// shared strings, and the sheet's cells, read with minizip and Qt's XML stream reader.
#include <minizip/unzip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <memory>
#include <optional>
#include <string>

#include "data/files/general_float_text.h"
#include "data/files/workbook_sheet.h"

namespace orva {
namespace {

// unzOpen64 gives null on failure, and unique_ptr does not call the closer for that.
struct UnzipCloser {
  void operator()(void* archive) const { unzClose(archive); }
};
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

// The part's bytes; none when it is missing, encrypted, damaged or larger than the limit (also
// when its declared size lies).
std::optional<QByteArray> ReadPart(void* archive, const std::string& name) {
  // Locating moves the archive's one current file, on which all the calls below work, so parts are
  // read one after another. The 0 leaves upper and lower case to minizip's default for the
  // platform.
  if (unzLocateFile(archive, name.c_str(), 0) != UNZ_OK) return std::nullopt;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
  // Bit 0 of the flags marks an encrypted entry in the zip format.
  if ((info.flag & 1) != 0 || info.uncompressed_size > kWorkbookPartLimit) return std::nullopt;
  if (unzOpenCurrentFile(archive) != UNZ_OK) return std::nullopt;
  QByteArray bytes;
  char chunk[65536];
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(archive, chunk, sizeof chunk);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    // The unpacked bytes are counted before they are added, so the buffer never grows past the
    // limit.
    if (static_cast<std::size_t>(bytes.size()) + static_cast<std::size_t>(n) > kWorkbookPartLimit) {
      ok = false;
      break;
    }
    bytes.append(chunk, n);
  }
  // The failed reads come through here too, so the part is closed before the next one is located.
  // minizip compares the CRC only after the part was read to its end.
  if (unzCloseCurrentFile(archive) != UNZ_OK) ok = false;  // also a CRC that does not match
  if (!ok) return std::nullopt;
  return bytes;
}

// The first sheet's relation id in the workbook part.
QString FirstSheetRelation(const QByteArray& workbook) {
  // Names are compared without their prefix, so r:id matches "id" while sheetId does not: a sheet
  // with sheetId="1" and r:id="rId3" gives "rId3". Only the first sheet element is looked at; if
  // it has no such attribute the result is empty.
  QXmlStreamReader xml(workbook);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
      for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == QLatin1String("id")) return attribute.value().toString();
      }
      return {};
    }
  }
  return {};
}

// The part name that the relation id points to, relative to "xl/".
std::string RelationTarget(const QByteArray& relations, const QString& id) {
  QXmlStreamReader xml(relations);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
        xml.attributes().value(QLatin1String("Id")) == id) {
      const QString target = xml.attributes().value(QLatin1String("Target")).toString();
      // Names inside the archive have no leading slash. "/xl/worksheets/sheet2.xml" loses it,
      // while "worksheets/sheet1.xml" gets "xl/" in front.
      if (target.startsWith(u'/')) return target.mid(1).toStdString();
      return "xl/" + target.toStdString();
    }
  }
  return {};
}

// The texts of the shared-string items, the runs of each joined; phonetic runs left out.
std::optional<std::vector<std::string>> SharedStrings(const QByteArray& part) {
  std::vector<std::string> strings;
  QXmlStreamReader xml(part);
  QString current;
  // While this is above 0 the reader is inside a phonetic run, whose t elements are otherwise like
  // those of the real text.
  int phonetic = 0;
  bool inText = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("si")) current.clear();
      if (xml.name() == QLatin1String("rPh")) ++phonetic;
      if (xml.name() == QLatin1String("t")) inText = true;
    } else if (xml.isEndElement()) {
      // Cells refer to these strings by position, so an empty item is kept too; skipping it would
      // shift all later indexes. Two runs "Lu" and "x" in one item end up as the single string
      // "Lux".
      if (xml.name() == QLatin1String("si")) strings.push_back(current.toStdString());
      if (xml.name() == QLatin1String("rPh")) --phonetic;
      if (xml.name() == QLatin1String("t")) inText = false;
    } else if (xml.isCharacters() && inText && phonetic == 0) {
      // The reader may deliver one text in several pieces, so they are appended.
      current += xml.text();
    }
  }
  if (xml.hasError()) return std::nullopt;
  return strings;
}

// "B12" as row 12, column 2; false for anything else.
bool CellReference(QStringView reference, std::int32_t& row, std::int32_t& column) {
  qsizetype i = 0;
  std::int64_t c = 0;
  // The letters are a base-26 number with A as 1: "AB" is 1 * 26 + 2 = 28, and "XFD" is 16384, the
  // last column allowed. The bound in the loop stops a long run of letters before c can overflow.
  for (; i < reference.size() && reference[i] >= u'A' && reference[i] <= u'Z' && c <= 16384; ++i) {
    c = c * 26 + (reference[i].unicode() - u'A' + 1);
  }
  std::int64_t r = 0;
  const qsizetype digits = i;
  for (; i < reference.size() && reference[i].isDigit() && r <= 1048576; ++i) r = r * 10 + reference[i].digitValue();
  // A loop stopped by its bound leaves characters over or a number out of range, and both fail
  // here. So do a lower-case letter, a "$", and a reference without letters or without digits.
  if (digits == 0 || i != reference.size() || i == digits || c < 1 || c > 16384 || r < 1 || r > 1048576) return false;
  // The outputs are written only on success, so a caller's defaults survive a failure.
  row = static_cast<std::int32_t>(r);
  column = static_cast<std::int32_t>(c);
  return true;
}

// ok is only ever set to false here, never back to true, so the caller can pass the same flag for
// each cell.
std::string ValueText(const QString& type, const QString& value, const QString& inlineText,
                      const std::vector<std::string>& shared, bool& ok) {
  if (type == QLatin1String("s")) {
    bool isIndex = false;
    const qulonglong index = value.trimmed().toULongLong(&isIndex);
    // With three shared strings the indexes 0 to 2 are good. Any other index, or a value that is
    // no number, fails the whole sheet rather than leaving a wrong cell.
    if (!isIndex || index >= shared.size()) {
      ok = false;
      return {};
    }
    return shared[index];
  }
  if (type == QLatin1String("inlineStr")) return inlineText.toStdString();
  if (type == QLatin1String("b")) return value.trimmed() == QLatin1String("1") ? "TRUE" : "FALSE";
  if (type == QLatin1String("str") || type == QLatin1String("e")) return value.toStdString();
  // Cells without a type, and those of a type not handled above, are tried as numbers. Text that
  // is no number, such as an ISO date, is passed on trimmed.
  const QString number = value.trimmed();
  if (number.isEmpty()) return {};
  bool isNumber = false;
  const double v = number.toDouble(&isNumber);
  return isNumber ? GeneralFloatText(v, '.') : number.toStdString();
}

// Walks the sheet once, collecting the text of v and t elements and storing a cell at its end tag,
// when type and text are both known. Row and cell references are optional in the XML, so position
// is counted on from the previous element when they are left out.
std::optional<std::vector<SheetCell>> SheetPartCells(const QByteArray& part, const std::vector<std::string>& shared) {
  std::vector<SheetCell> cells;
  QXmlStreamReader xml(part);
  std::int32_t row = 0;
  std::int32_t column = 0;
  QString type;
  QString value;
  QString inlineText;
  enum class In { Nothing, Value, InlineText } in = In::Nothing;
  bool ok = true;
  while (!xml.atEnd() && ok) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto name = xml.name();
      if (name == QLatin1String("row")) {
        bool isNumber = false;
        const int r = xml.attributes().value(QLatin1String("r")).toInt(&isNumber);
        row = isNumber ? r : row + 1;
        // The next cell without a reference then lands in column 1.
        column = 0;
        if (row < 1 || row > 1048576) ok = false;
      } else if (name == QLatin1String("c")) {
        const auto reference = xml.attributes().value(QLatin1String("r"));
        std::int32_t r = row;
        std::int32_t c = column + 1;
        // r and c already hold the counted position, which stays when there is no reference. After
        // "B12" a cell without one goes to column 3.
        if (!reference.isEmpty() && !CellReference(reference, r, c)) ok = false;
        // Only a cell met before any row element takes its row from its reference; otherwise the
        // row element decides.
        if (row == 0) row = r;
        column = c;
        type = xml.attributes().value(QLatin1String("t")).toString();
        // Without this a cell that has no value would repeat the text of the one before.
        value.clear();
        inlineText.clear();
        if (column > 16384) ok = false;
      } else if (name == QLatin1String("v")) {
        in = In::Value;
      } else if (name == QLatin1String("t")) {
        in = In::InlineText;
      }
    } else if (xml.isEndElement()) {
      const auto name = xml.name();
      if (name == QLatin1String("v") || name == QLatin1String("t")) {
        in = In::Nothing;
      } else if (name == QLatin1String("c")) {
        std::string text = ValueText(type, value, inlineText, shared, ok);
        if (!text.empty()) cells.push_back({row, column, std::move(text)});
      }
    } else if (xml.isCharacters()) {
      if (in == In::Value) value += xml.text();
      if (in == In::InlineText) inlineText += xml.text();
    }
  }
  if (!ok || xml.hasError()) return std::nullopt;
  return cells;
}

SheetCells Refused(const QString& why) { return SheetCells{{}, why}; }

}  // namespace

SheetCells ReadXlsxSheet(const QString& path) {
  UnzipHandle archive(unzOpen64(QFile::encodeName(path).constData()));
  const QString damaged = QStringLiteral("The workbook cannot be read (it is damaged, too large or no workbook).");
  if (!archive) return Refused(damaged);
  // Failing to read either of these two parts is not fatal; the usual name of the first sheet is
  // tried instead.
  const std::optional<QByteArray> workbook = ReadPart(archive.get(), "xl/workbook.xml");
  const std::optional<QByteArray> relations = ReadPart(archive.get(), "xl/_rels/workbook.xml.rels");
  std::string sheetName = "xl/worksheets/sheet1.xml";
  if (workbook && relations) {
    const std::string target = RelationTarget(*relations, FirstSheetRelation(*workbook));
    if (!target.empty()) sheetName = target;
  }
  std::vector<std::string> shared;
  // ReadPart gives the same empty result for an absent part and a damaged one, so absence is
  // checked first. A workbook without shared strings is fine, but one whose strings cannot be read
  // is refused.
  if (unzLocateFile(archive.get(), "xl/sharedStrings.xml", 0) == UNZ_OK) {
    const std::optional<QByteArray> part = ReadPart(archive.get(), "xl/sharedStrings.xml");
    std::optional<std::vector<std::string>> strings = part ? SharedStrings(*part) : std::nullopt;
    if (!strings) return Refused(damaged);
    shared = std::move(*strings);
  }
  const std::optional<QByteArray> sheetPart = ReadPart(archive.get(), sheetName);
  if (!sheetPart) return Refused(damaged);
  std::optional<std::vector<SheetCell>> cells = SheetPartCells(*sheetPart, shared);
  if (!cells) return Refused(damaged);
  return SheetCells{std::move(*cells), {}};
}

}  // namespace orva
