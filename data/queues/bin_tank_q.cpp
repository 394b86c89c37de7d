/*
 * Builds queue entries from a live result or a measurement file. Each entry is filled completely
 * before it is appended, so a failure on the way leaves no half-filled entry behind. Only live
 * results draw on the sequence counter.
 */
#include "data/queues/bin_tank_q.h"

#include <utility>

#include "data/queues/queue_lookup.h"

namespace orva {

TBinTankQMgr::TBinTankQMgr(QueueServices services) : services_(std::move(services)) {}

TBinTankQItem* TBinTankQMgr::AddMeasurement(const ColourResult& source, QStringView model,
                                            QStringView serial) {
  std::unique_ptr<TBinTankQItem> entry = NewQueueEntry<TBinTankQItem>();
  if (!entry) return nullptr;
  entry->shown = 1;
  entry->extendedModel = source.extendedModel != 0 ? 1 : 0;
  ColourResultCopy(*entry->result, source);
  entry->model = model;
  entry->serial = serial;
  entry->memo = u"";
  entry->timeText = TimeStampText(services_.localNow());
  entry->color = 0;
  entry->measured = 1;
  // Four digits are a minimum: 7 gives "0007", 10000 gives "10000".
  entry->name = QString::asprintf("%04d", sequenceCounter_);
  TBinTankQItem* added = AppendQueueEntry(entries_, std::move(entry));
  if (!added) return nullptr;
  // Counted only after the append succeeded, so a failed attempt does not use up a number.
  ++sequenceCounter_;
  return added;
}

TBinTankQItem* TBinTankQMgr::AddFromFile(const QString& path, ReadRefusal* refusal) {
  const auto refuse = [refusal](ReadRefusal why) -> TBinTankQItem* {
    if (refusal) *refusal = std::move(why);
    return nullptr;
  };
  ReadRefusal outOfMemory;
  outOfMemory.code = ReadRefusalCode::OutOfMemory;
  std::unique_ptr<TBinTankQItem> entry = NewQueueEntry<TBinTankQItem>();
  if (!entry) return refuse(outOfMemory);
  // Defaults go in before the load, so a field the reader leaves alone keeps its placeholder.
  entry->model = u"ORVA ONE";
  entry->serial = u" ";
  entry->memo = u" ";
  entry->timeText = u"null";
  if (const ReadRefusal why = services_.loadMeasureFileForBin(path, *entry, 0); why.refused())
    return refuse(why);
  // Set after the load, so these fields hold whatever the reader did to them.
  entry->shown = 1;
  entry->color = 0;
  entry->measured = 0;
  entry->name = path;
  TBinTankQItem* added = AppendQueueEntry(entries_, std::move(entry));
  // The append can fail as well, and is reported as out of memory like the failed allocation
  // above.
  return added ? added : refuse(outOfMemory);
}

std::unique_ptr<TBinTankQItem> TBinTankQMgr::Remove(QStringView name) {
  return RemoveQueueEntry(entries_, name);
}

}  // namespace orva
