/*
 * Gathers logging results in one queue, from live measurements or from a log table file. A live
 * entry is filled first, then appended, and only then does the counter advance. Colours follow the
 * queue's length while names follow the counter, so after Clear the colours start over and the
 * names go on.
 */
#include "data/queues/log_tank_q.h"

#include <array>
#include <utility>

namespace orva {
namespace {

constexpr std::array<TColor, TLogTankQMgr::kPaletteSize> kLogPalette{
    ColorFromRgb(143, 195, 31),  ColorFromRgb(211, 104, 119), ColorFromRgb(255, 244, 92),
    ColorFromRgb(136, 171, 218), ColorFromRgb(243, 152, 0),
};

}  // namespace

TColor TLogTankQMgr::PaletteColor(std::int32_t n) {
  const std::int32_t position = n % kPaletteSize;
  // The remainder keeps the sign of n in C++, so -1 gives -1 and is moved to 4, the last colour.
  return kLogPalette[static_cast<std::size_t>(position < 0 ? position + kPaletteSize : position)];
}

TLogTankQMgr::TLogTankQMgr(QueueServices services) : services_(std::move(services)) {}

TLogTankQItem* TLogTankQMgr::AddMeasurement(const ColourResult& source, QStringView model,
                                            QStringView serial) {
  std::unique_ptr<TLogTankQItem> entry = NewQueueEntry<TLogTankQItem>();
  if (!entry) return nullptr;
  entry->shown = 1;
  entry->extendedModel = source.extendedModel != 0 ? 1 : 0;
  ColourResultCopy(*entry->result, source);
  entry->memo = u"";
  entry->model = model;
  entry->serial = serial;
  entry->timeText = TimeStampText(services_.localNow());
  // With seven entries already queued, 7 % 5 picks position 2, the third colour.
  entry->color = PaletteColor(static_cast<std::int32_t>(entries_.size() % kPaletteSize));
  entry->measured = 1;
  entry->name = QString::asprintf("%04d", sequenceCounter_);
  TLogTankQItem* added = AppendQueueEntry(entries_, std::move(entry));
  if (!added) return nullptr;
  ++sequenceCounter_;
  return added;
}

void TLogTankQMgr::Clear() { entries_.clear(); }

std::int32_t TLogTankQMgr::LoadFile(const QString& path, TLogTankQMgr* target,
                                    const ShowKeyedMessage& showMessage, std::vector<ReadRefusal>* refused) {
  if (!target) return 0;
  // Rows go into target's queue, which may belong to another manager; this object lends only its
  // reader.
  const std::int32_t code = services_.loadLogTableFile(path, target->entries_, refused);
  // An empty showMessage would throw here, after the rows were read, so callers must pass a
  // callable one.
  showMessage(code == kLogTableRead ? QStringLiteral("M_LOG_LOAD_SUCCESS")
                                    : QStringLiteral("M_LOG_LOAD_WRONG_FILE"));
  return code;
}

}  // namespace orva
