#pragma once
// Lookups by name shared by the queues: names compare exactly and case-sensitively, and the
// first entry of the name in queue order is the one found.
#include <QStringView>
#include <algorithm>
#include <memory>
#include <vector>

namespace orva {

template <class Entry>
Entry* FindQueueEntry(const std::vector<std::unique_ptr<Entry>>& list, QStringView name) {
  for (const auto& entry : list) {
    if (QStringView(entry->name.text()) == name) return entry.get();
  }
  return nullptr;
}

// Takes the first entry of the name out of the list and hands it to the caller; null when there
// is none.
template <class Entry>
std::unique_ptr<Entry> RemoveQueueEntry(std::vector<std::unique_ptr<Entry>>& list, QStringView name) {
  const auto found = std::find_if(list.begin(), list.end(), [name](const auto& entry) {
    return QStringView(entry->name.text()) == name;
  });
  if (found == list.end()) return nullptr;
  std::unique_ptr<Entry> removed = std::move(*found);
  list.erase(found);
  return removed;
}

}  // namespace orva
