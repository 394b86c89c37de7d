#pragma once
// The main window's device tree: one top-level node per detected meter, named by its serial
// number, with its identity lines beneath; the connected meter's node in bold with the
// connected text; and the meter of the node the user selected.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "instrument/device/device_context.h"
#include "instrument/device/device_manager.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace orva {

// The text of a message key in the main window's language.
using MessageLookup = std::function<QString(const QString& key)>;

class TSpExpDevMgr {
 public:
  enum class NodeState { Plain, Bold };

  // Keeps the tree view and the device list (neither owned) and fills the tree from the list.
  TSpExpDevMgr(QTreeWidget* treeView, const DeviceList& devices, MessageLookup message);

  // Rebuilds the tree from devices, which it keeps as its device list; the node count.
  std::int32_t Fill(const DeviceList& devices);
  // The meter of the selected top-level node; null when nothing or a child line is selected.
  // The record is the one the list held: find the open meter again by its USB serial before
  // working with it.
  std::shared_ptr<DeviceContext> GetSelectedDevice() const;
  // Remembers the meter as the connected one and marks its node, when the tree has one.
  void SetConnected(const DeviceContext& device);
  // Takes the bold state from the node whose text is the remembered serial, then forgets it. A
  // node that carries the connected text does not match: refill the tree first.
  void ClearConnected();
  // The first top-level node whose whole text is serial; null when none.
  QTreeWidgetItem* FindNode(std::string_view serial) const;
  void MarkBold(QTreeWidgetItem* node);
  void SetNodeState(QTreeWidgetItem* node, NodeState state);

  std::int32_t nodeCount() const { return nodeCount_; }
  std::string_view rememberedSerial() const { return DeviceTextView(rememberedSerial_); }

 private:
  void appendConnectedText(QTreeWidgetItem* node) const;

  std::int32_t nodeCount_ = 0;
  QTreeWidget* treeView_;
  const DeviceList* devices_;
  DeviceText rememberedSerial_{};
  MessageLookup message_;
};

}  // namespace orva
