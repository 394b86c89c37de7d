#pragma once
// The logging page's result queue: every result of the runs in arrival order. User-interface
// thread only.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/queues/log_tank_q_item.h"
#include "data/queues/queue_services.h"
#include "data/queues/t_color.h"

namespace orva {

// Shows the message of a language-file key in a message box, in the main window's language.
using ShowKeyedMessage = std::function<void(const QString& key)>;

class TLogTankQMgr {
 public:
  static constexpr int kPaletteSize = 5;

  // Colour n of the logging palette, repeating every kPaletteSize.
  static TColor PaletteColor(std::int32_t n);

  explicit TLogTankQMgr(QueueServices services = {});
  TLogTankQMgr(const TLogTankQMgr&) = delete;
  TLogTankQMgr& operator=(const TLogTankQMgr&) = delete;

  // A live result: a copy of source, coloured by the number of entries before it and named by the
  // sequence counter ("%04d"), which then goes up. Null, with the queue unchanged, when memory
  // runs out.
  TLogTankQItem* AddMeasurement(const ColourResult& source, QStringView model, QStringView serial);
  // Frees every entry with its result; the counter keeps counting.
  void Clear();

  // Reads a log table file into target's queue and shows "M_LOG_LOAD_SUCCESS" when the reader
  // says it was read, "M_LOG_LOAD_WRONG_FILE" otherwise; returns the reader's code, or 0 without
  // reading when there is no target. The refusals of rows refused go to refused when it is given.
  std::int32_t LoadFile(const QString& path, TLogTankQMgr* target, const ShowKeyedMessage& showMessage,
                        std::vector<ReadRefusal>* refused = nullptr);

  const std::vector<std::unique_ptr<TLogTankQItem>>& Entries() const { return entries_; }
  std::int32_t SequenceCounter() const { return sequenceCounter_; }

  // The main window's model-mask option, stored by the page; nothing here depends on it.
  void SetModelMask(const std::uint8_t* option) { modelMask_ = option; }
  const std::uint8_t* ModelMask() const { return modelMask_; }

 private:
  QueueServices services_;
  std::int32_t sequenceCounter_ = 0;
  std::vector<std::unique_ptr<TLogTankQItem>> entries_;
  const std::uint8_t* modelMask_ = nullptr;
};

}  // namespace orva
