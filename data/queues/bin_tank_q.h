#pragma once
// The binning page's result queue. The page keeps one entry: before filing a new result it takes
// the first entry out. User-interface thread only.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/queues/bin_tank_q_item.h"
#include "data/queues/queue_services.h"

namespace orva {

class TBinTankQMgr {
 public:
  explicit TBinTankQMgr(QueueServices services = {});
  TBinTankQMgr(const TBinTankQMgr&) = delete;
  TBinTankQMgr& operator=(const TBinTankQMgr&) = delete;

  // A live result: a copy of source, named by the sequence counter ("%04d"), which then goes up.
  // Null, with the queue unchanged, when memory runs out.
  TBinTankQItem* AddMeasurement(const ColourResult& source, QStringView model, QStringView serial);
  // A result loaded from a single-measurement file, named by the path itself (the counter is not
  // used, so names may repeat); null when the file is refused, with why in refusal when one is
  // given.
  TBinTankQItem* AddFromFile(const QString& path, ReadRefusal* refusal = nullptr);

  TBinTankQItem* First() const { return entries_.empty() ? nullptr : entries_.front().get(); }
  // Takes the first entry of the name out of the queue and hands it, with its result, to the
  // caller; null when there is none.
  std::unique_ptr<TBinTankQItem> Remove(QStringView name);

  const std::vector<std::unique_ptr<TBinTankQItem>>& Entries() const { return entries_; }
  std::int32_t SequenceCounter() const { return sequenceCounter_; }

  // The main window's model-mask option, stored by the page; nothing here depends on it.
  void SetModelMask(const std::uint8_t* option) { modelMask_ = option; }
  const std::uint8_t* ModelMask() const { return modelMask_; }

 private:
  QueueServices services_;
  std::int32_t sequenceCounter_ = 0;
  std::vector<std::unique_ptr<TBinTankQItem>> entries_;
  const std::uint8_t* modelMask_ = nullptr;
};

}  // namespace orva
