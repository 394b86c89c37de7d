#include "app/device_tree/sp_exp_dev_mgr.h"

#include <QFont>
#include <QTreeWidget>

#include "app/language/language_files.h"

namespace orva {
namespace {

// The serial number a top-level node stands for; child lines carry none.
constexpr int kSerialRole = Qt::UserRole;

// The spectrum gain is shown for the protocol versions that store it and for the one older
// model that has it.
constexpr std::uint16_t kFirstGainProtocolVersion = 262;
constexpr std::string_view kGainModel = "TZ970G";

QString text8(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString text8(const DeviceText& text) { return text8(DeviceTextView(text)); }

}  // namespace

TSpExpDevMgr::TSpExpDevMgr(QTreeWidget* treeView, const DeviceList& devices, MessageLookup message)
    : treeView_(treeView), devices_(&devices), message_(std::move(message)) {
  Fill(devices);
  rememberedSerial_ = {};
}

std::int32_t TSpExpDevMgr::Fill(const DeviceList& devices) {
  devices_ = &devices;
  treeView_->clear();
  nodeCount_ = 0;
  const QString separator = QStringLiteral(" : ");
  for (const std::shared_ptr<DeviceContext>& device : devices) {
    auto* node = new QTreeWidgetItem(treeView_, QStringList{text8(device->serialNumber)});
    node->setData(0, kSerialRole, text8(device->serialNumber));
    if (device->connectedMark != 0) {
      appendConnectedText(node);
      MarkBold(node);
    }
    const DeviceText model = device->modelName.get();
    const QStringList lines{
        message_(QStringLiteral("M_SERIAL_NUMBER")) + separator + text8(device->usbSerial),
        message_(QStringLiteral("M_MODEL")) + separator + text8(model),
        text8(device->firmwareVersion),
        message_(QStringLiteral("M_START_WAVELENGTH")) + separator + QString::number(device->startWavelength),
        message_(QStringLiteral("M_END_WAVELENGTH")) + separator + QString::number(device->endWavelength),
    };
    for (const QString& line : lines) new QTreeWidgetItem(node, QStringList{line});
    if (device->protocolVersion >= kFirstGainProtocolVersion || DeviceTextView(model) == kGainModel) {
      // Always with a point: the line is the meter's own figure, not a regional number.
      const float gain = device->settings.get().spectrumGain;
      QString gainText = message_(QStringLiteral("M_SPD_GAIN"));
      if (gainText == QLatin1String(kMissingMessage)) gainText = QStringLiteral("SPD gain");
      new QTreeWidgetItem(node, QStringList{gainText + separator + QString::number(gain, 'f', 4)});
    }
    ++nodeCount_;
  }
  treeView_->expandAll();
  return nodeCount_;
}

std::shared_ptr<DeviceContext> TSpExpDevMgr::GetSelectedDevice() const {
  const QTreeWidgetItem* node = treeView_->currentItem();
  if (node == nullptr || !node->isSelected()) return nullptr;
  // The node's own serial, not a fixed number of leading characters of its text: serial
  // numbers of other lengths, and nodes that carry the connected text, are found as well.
  const QVariant serial = node->data(0, kSerialRole);
  if (node->parent() != nullptr || !serial.isValid()) return nullptr;
  for (const std::shared_ptr<DeviceContext>& device : *devices_) {
    if (text8(device->serialNumber) == serial.toString()) return device;
  }
  return nullptr;
}

void TSpExpDevMgr::SetConnected(const DeviceContext& device) {
  rememberedSerial_ = device.serialNumber;
  if (QTreeWidgetItem* node = FindNode(DeviceTextView(device.serialNumber))) {
    appendConnectedText(node);
    MarkBold(node);
  }
}

void TSpExpDevMgr::ClearConnected() {
  if (QTreeWidgetItem* node = FindNode(rememberedSerial())) SetNodeState(node, NodeState::Plain);
  rememberedSerial_ = {};
}

QTreeWidgetItem* TSpExpDevMgr::FindNode(std::string_view serial) const {
  const QString text = text8(serial);
  for (int i = 0; i < treeView_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = treeView_->topLevelItem(i);
    if (node->text(0) == text) return node;
  }
  return nullptr;
}

void TSpExpDevMgr::MarkBold(QTreeWidgetItem* node) { SetNodeState(node, NodeState::Bold); }

void TSpExpDevMgr::SetNodeState(QTreeWidgetItem* node, NodeState state) {
  QFont font = node->font(0);
  font.setBold(state == NodeState::Bold);
  node->setFont(0, font);
}

void TSpExpDevMgr::appendConnectedText(QTreeWidgetItem* node) const {
  node->setText(
      0, node->text(0) + QLatin1Char('(') + message_(QStringLiteral("M_DEV_CONNECTED")) + QLatin1Char(')'));
}

}  // namespace orva
