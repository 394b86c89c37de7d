#pragma once
// Queue entries made by hand for the record table: a live measurement or a loaded file, with a
// few recognisable values.
#include <QString>
#include <memory>

#include "data/queues/queue_entry.h"
#include "data/queues/sp_tank_q_item.h"
#include "tests/app/support/app_test_support.h"

namespace orva::testing {

struct EntryFields {
  QString name;
  bool measured = true;
  bool shown = false;
  TColor colour = 0x0000FF;
  std::uint32_t cct = 5000;
  float x = 0.3456f;
  std::uint8_t extendedModel = 0;
};

inline std::unique_ptr<TSPTankQItem> MakeEntry(const EntryFields& fields) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  entry->name = fields.name;
  entry->measured = fields.measured ? 1 : 0;
  entry->flags = fields.shown ? 1 : 0;
  entry->color = fields.colour;
  entry->extendedModel = fields.extendedModel;
  entry->model = QStringLiteral("M-100");
  entry->serial = QStringLiteral("12345678");
  entry->timeText = fields.measured ? QStringLiteral("2024/01/02_10:11:12") : QStringLiteral("null");
  entry->memo = QStringLiteral("memo");
  entry->result->cct = fields.cct;
  entry->result->yxy[1] = fields.x;
  entry->result->illuminance = 456.75f;
  return entry;
}

}  // namespace orva::testing
