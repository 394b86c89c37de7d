// The .xls back end, through FreeXL. FreeXL runs in a child process of its own: on some damaged
// workbooks it reads past its own buffers (a string longer than its record) and can fall over, so
// a workbook it cannot survive is refused instead of ending the program.
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "data/files/general_float_text.h"
#include "data/files/workbook_sheet.h"

namespace orva {
namespace {

// unique_ptr calls this only for a handle that is not null, so each early return in WriteCells
// closes an opened workbook.
struct FreeXlCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};
using FreeXlHandle = std::unique_ptr<const void, FreeXlCloser>;

// A grid this large is a damaged dimension record, not a sheet of data.
constexpr unsigned long long kXlsCellLimit = 65536ULL * 256ULL;
// A child that has not answered by then is taken as fallen over.
constexpr auto kChildTimeLimit = std::chrono::seconds(20);

// The value crosses the pipe as a number in the closing record. Read is the only outcome that lets
// the parent keep the cells.
enum class XlsOutcome : std::uint8_t { Read, Unreadable, Password, NoSheet, Damaged, TooLarge };

// Dates and times arrive from FreeXL as strings and pass through as text. Null cells and unknown
// types give an empty text, which WriteCells leaves out.
std::string CellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return GeneralFloatText(cell.value.double_value, '.');
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
      return {};
  }
}

// The child's side: every cell as row, column, length and text, then the outcome.
class CellWriter {
 public:
  explicit CellWriter(int fd) : fd_(fd) {}
  // A record is a 12-byte head in the machine's own byte order, then the text without a
  // terminator. "Lux" at row 1, column 2 goes out as 1, 2, 3 and three bytes. The row must be at
  // least 1, because row 0 marks the closing record.
  void cell(std::uint32_t row, std::uint32_t column, const std::string& text) {
    const std::uint32_t head[3] = {row, column, static_cast<std::uint32_t>(text.size())};
    put(head, sizeof head);
    put(text.data(), text.size());
  }
  void end(XlsOutcome outcome) {
    const std::uint32_t head[3] = {0, 0, static_cast<std::uint32_t>(outcome)};
    put(head, sizeof head);
  }

 private:
  void put(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      // A pipe may take only part of the bytes, so the rest is offered again.
      const ssize_t written = ::write(fd_, bytes, size);
      // The non-zero status makes the parent refuse the workbook. _exit skips the exit handlers
      // and stdio buffers inherited from the parent.
      if (written <= 0) ::_exit(2);
      bytes += written;
      size -= static_cast<std::size_t>(written);
    }
  }
  int fd_;
};

XlsOutcome WriteCells(const char* path, CellWriter& out) {
  const void* raw = nullptr;
  const int opened = freexl_open(path, &raw);
  FreeXlHandle handle(raw);
  if (opened != FREEXL_OK || !handle) return XlsOutcome::Unreadable;
  unsigned int password = 0;
  if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED)
    return XlsOutcome::Password;
  unsigned int sheets = 0;
  // The dimension and cell calls below work on the selected sheet, so index 0, the first one, is
  // selected before them.
  if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
      freexl_select_active_worksheet(handle.get(), 0) != FREEXL_OK)
    return XlsOutcome::NoSheet;
  unsigned int rows = 0;
  unsigned short columns = 0;
  // The product is taken in 64 bits: 70000 rows by 65535 columns make 4587450000 cells, which
  // would wrap in 32 bits and could slip under the limit.
  if (freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK ||
      static_cast<unsigned long long>(rows) * columns > kXlsCellLimit)
    return XlsOutcome::Damaged;
  std::size_t textBytes = 0;
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell;
      if (freexl_get_cell_value(handle.get(), r, c, &cell) != FREEXL_OK) return XlsOutcome::Damaged;
      const std::string text = CellText(cell);
      textBytes += text.size();
      // The sum runs over the whole sheet. Cells already sent do no harm, since the parent drops
      // them on any outcome but Read.
      if (textBytes > kWorkbookPartLimit) return XlsOutcome::TooLarge;
      // FreeXL counts from 0 and the records from 1, which keeps row 0 free for the end.
      if (!text.empty()) out.cell(r + 1, c + 1, text);
    }
  }
  return XlsOutcome::Read;
}

SheetCells Refused(XlsOutcome outcome) {
  switch (outcome) {
    case XlsOutcome::Password:
      return {{}, QStringLiteral("The workbook is protected by a password.")};
    case XlsOutcome::NoSheet:
      return {{}, QStringLiteral("The workbook has no sheet.")};
    case XlsOutcome::Damaged:
      return {{}, QStringLiteral("The workbook's sheet is damaged.")};
    case XlsOutcome::TooLarge:
      return {{}, QStringLiteral("The workbook is too large.")};
    case XlsOutcome::Read:
    case XlsOutcome::Unreadable:
      break;
  }
  return {{}, QStringLiteral("The workbook cannot be read (it is damaged or no workbook).")};
}

// Everything the child wrote until it closed its end, or none when it took too long.
std::optional<std::string> ReadAll(int fd) {
  std::string bytes;
  // One deadline covers the whole answer, so a child that trickles bytes cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + kChildTimeLimit;
  char buffer[65536];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // This must come before poll, which takes a negative timeout as waiting for ever.
    if (left.count() <= 0) return std::nullopt;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 means that every write end is closed, whether the child finished or fell over;
    // Parse and the exit status tell which.
    if (got <= 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(got) > 2 * kWorkbookPartLimit) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

SheetCells Parse(const std::string& bytes) {
  SheetCells sheet;
  std::size_t at = 0;
  // at never passes the size, so the subtraction cannot wrap.
  while (bytes.size() - at >= 12) {
    std::uint32_t head[3];
    // A text of odd length leaves the next head unaligned, hence the copy.
    std::memcpy(head, bytes.data() + at, sizeof head);
    at += sizeof head;
    if (head[0] == 0) {
      const auto outcome = static_cast<XlsOutcome>(head[2]);
      // The closing record must also be the last thing in the stream; bytes after it make the
      // workbook unreadable.
      if (outcome == XlsOutcome::Read && at == bytes.size()) return sheet;
      return Refused(outcome == XlsOutcome::Read ? XlsOutcome::Unreadable : outcome);
    }
    if (head[2] > bytes.size() - at) break;
    sheet.cells.push_back(
        {static_cast<std::int32_t>(head[0]), static_cast<std::int32_t>(head[1]), bytes.substr(at, head[2])});
    at += head[2];
  }
  // A stream that stops without a closing record is refused, even when whole cells came before.
  return Refused(XlsOutcome::Unreadable);
}

}  // namespace

SheetCells ReadXlsSheet(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  int ends[2];
  if (::pipe(ends) != 0) return Refused(XlsOutcome::Unreadable);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return Refused(XlsOutcome::Unreadable);
  }
  if (child == 0) {
    // A fall inside FreeXL ends the child quietly; the parent sees it and refuses the workbook.
    for (const int fatal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) ::signal(fatal, SIG_DFL);
    ::close(ends[0]);
    CellWriter out(ends[1]);
    // The argument is evaluated first, so all the cells are written before the outcome.
    out.end(WriteCells(name.constData(), out));
    ::_exit(0);
  }
  ::close(ends[1]);
  // The parent's own write end has to be closed by now, or the read would never see the end of the
  // stream.
  const std::optional<std::string> bytes = ReadAll(ends[0]);
  ::close(ends[0]);
  // Without an answer the child may still be running, and the wait below would last as long as it
  // does.
  if (!bytes) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal fails WIFEXITED, so its bytes are not parsed even if they look
  // complete.
  if (!bytes || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return Refused(XlsOutcome::Unreadable);
  return Parse(*bytes);
}

}  // namespace orva
