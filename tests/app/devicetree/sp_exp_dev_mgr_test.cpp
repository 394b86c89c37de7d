// The device tree on records made by hand: the node of each meter with its identity lines, the
// spectrum-gain line by protocol and model, the connected mark, and the meter of the selection.
#include "app/device_tree/sp_exp_dev_mgr.h"

#include <QFont>
#include <QMap>
#include <QTreeWidget>

#include "tests/app/support/app_test_support.h"

namespace orva::testing {
namespace {

// The tests fill this by position, so the order of the fields matters. The defaults describe a
// meter whose protocol version gives it a spectrum-gain line.
struct Meter {
  const char* serialNumber;
  const char* usbSerial;
  const char* model;
  std::uint16_t protocolVersion = 263;
  float spectrumGain = 1.0f;
  const char* firmware = "FWVer:2.1.0";
  std::int32_t startWavelength = 350;
  std::int32_t endWavelength = 780;
};

// Builds a device record from the plain values. The connected mark is not touched here; tests that
// need a connected meter set it on the finished record.
std::shared_ptr<DeviceContext> record(const Meter& meter) {
  auto device = std::make_shared<DeviceContext>();
  SetDeviceText(device->serialNumber, meter.serialNumber);
  SetDeviceText(device->usbSerial, meter.usbSerial);
  DeviceText model{};
  SetDeviceText(model, meter.model);
  device->modelName.set(model);
  SetDeviceText(device->firmwareVersion, meter.firmware);
  device->protocolVersion = meter.protocolVersion;
  device->startWavelength = meter.startWavelength;
  device->endWavelength = meter.endWavelength;
  device->settings.update([&](MeasureSettings& settings) { settings.spectrumGain = meter.spectrumGain; });
  return device;
}

// Reads the direct children in display order, so comparing the result checks both the wording and
// the order of the lines.
QStringList childLines(const QTreeWidgetItem* node) {
  QStringList lines;
  for (int i = 0; i < node->childCount(); ++i) lines << node->child(i)->text(0);
  return lines;
}

QStringList nodeTexts(const QTreeWidget& tree) {
  QStringList texts;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) texts << tree.topLevelItem(i)->text(0);
  return texts;
}

bool isBold(const QTreeWidgetItem* node) { return node->font(0).bold(); }

// Holds the widget, the device list and the messages that a test and its tree manager share. The
// manager fills the tree while it is being constructed, so a test sets devices_ before calling
// makeTree() if it wants nodes at once.
class DeviceTree : public ::testing::Test {
 protected:
  // Messages in a language of their own, so that a line shows where its text came from.
  TSpExpDevMgr makeTree() {
    // The lookup reads messages_ at the moment of the call, so a test can change a text after the
    // manager exists. An unknown key gives the placeholder sentence, which would show up in a
    // compared line.
    return TSpExpDevMgr(&tree_, devices_, [this](const QString& key) {
      return messages_.value(key, QStringLiteral("Put Right Message Here"));
    });
  }

  QTreeWidget tree_;
  DeviceList devices_;
  QMap<QString, QString> messages_{{"M_SERIAL_NUMBER", "Seriennummer"},
                                   {"M_MODEL", "Modell"},
                                   {"M_START_WAVELENGTH", "Startwellenlaenge"},
                                   {"M_END_WAVELENGTH", "Endwellenlaenge"},
                                   {"M_DEV_CONNECTED", "verbunden"}};
};

// The two meters differ in gain, firmware and wavelengths, so a node showing the other meter's
// values would fail. The node is named by serialNumber, while its "Seriennummer" line shows
// usbSerial. The firmware and "SPD gain" lines contain no translated word.
TEST_F(DeviceTree, EveryMeterIsANodeNamedBySerialWithItsIdentityLinesInOrder) {
  devices_ = {record({"ORVA0001", "SIMUSB0001", "ORVA ONE", 263, 1.0f, "FWVer:2.1.0", 380, 780}),
              record({"ORVA0002", "SIMUSB0002", "ORVA ONE", 263, 0.5f, "FWVer:1.1.7.B2", 360, 830})};
  TSpExpDevMgr tree = makeTree();
  EXPECT_EQ(tree.nodeCount(), 2);
  EXPECT_EQ(nodeTexts(tree_), (QStringList{"ORVA0001", "ORVA0002"}));
  EXPECT_EQ(childLines(tree_.topLevelItem(0)),
            (QStringList{"Seriennummer : SIMUSB0001", "Modell : ORVA ONE", "FWVer:2.1.0",
                         "Startwellenlaenge : 380", "Endwellenlaenge : 780", "SPD gain : 1.0000"}));
  EXPECT_EQ(childLines(tree_.topLevelItem(1)),
            (QStringList{"Seriennummer : SIMUSB0002", "Modell : ORVA ONE", "FWVer:1.1.7.B2",
                         "Startwellenlaenge : 360", "Endwellenlaenge : 830", "SPD gain : 0.5000"}));
  EXPECT_FALSE(isBold(tree_.topLevelItem(0)));
  EXPECT_TRUE(tree.rememberedSerial().empty());
}

TEST_F(DeviceTree, TheSpectrumGainLineFollowsProtocolVersionAndModel) {
  struct Case {
    std::uint16_t protocolVersion;
    const char* model;
    float gain;
    const char* line;  // null: no gain line
  };
  const Case cases[] = {
      {261, "TZ840A", 1.0f, nullptr},
      {262, "TZ840A", 1.0f, "SPD gain : 1.0000"},
      {263, "ORVA ONE", 1.23456f, "SPD gain : 1.2346"},
      {257, "TZ970G", 0.98766f, "SPD gain : 0.9877"},
      {261, "tz970g", 1.0f, nullptr},  // the model name is compared exactly
      {261, "TZ970G2", 1.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.protocolVersion << " " << c.model);
    devices_ = {record({"A1234567", "USB-A", c.model, c.protocolVersion, c.gain})};
    // A new manager fills the same widget on each pass and replaces the nodes of the case before,
    // so item 0 belongs to the current case.
    TSpExpDevMgr tree = makeTree();
    const QStringList lines = childLines(tree_.topLevelItem(0));
    if (c.line == nullptr) {
      EXPECT_EQ(lines.size(), 5);
    } else {
      // An assertion rather than an expectation, because last() must not be called on an empty
      // list.
      ASSERT_EQ(lines.size(), 6);
      EXPECT_EQ(lines.last(), QString::fromLatin1(c.line));
    }
  }
}

TEST_F(DeviceTree, AConnectedMeterReadsItsSerialAndTheConnectedTextInBold) {
  devices_ = {record({"ORVA0001", "SIMUSB0001", "ORVA ONE"}), record({"ORVA0002", "SIMUSB0002", "ORVA ONE"})};
  // Set before the tree is made, because the fill is what turns the mark into text and bold type.
  devices_[1]->connectedMark = 1;
  // The manager is a temporary and is gone after this line; the nodes belong to the widget and can
  // still be examined.
  makeTree();
  EXPECT_EQ(nodeTexts(tree_), (QStringList{"ORVA0001", "ORVA0002(verbunden)"}));
  EXPECT_FALSE(isBold(tree_.topLevelItem(0)));
  EXPECT_TRUE(isBold(tree_.topLevelItem(1)));
  // Only the node is bold, not its lines.
  EXPECT_FALSE(isBold(tree_.topLevelItem(1)->child(0)));
}

// Fill() returns the number of nodes it made. Going from three meters to one and then to none
// shows that old nodes are removed rather than added to.
TEST_F(DeviceTree, AnEmptyListEmptiesTheTreeAndEachFillReplacesTheLast) {
  TSpExpDevMgr tree = makeTree();
  EXPECT_EQ(tree_.topLevelItemCount(), 0);
  EXPECT_EQ(tree.nodeCount(), 0);

  DeviceList three{record({"A", "USB-A", "ORVA ONE"}), record({"B", "USB-B", "ORVA ONE"}),
                   record({"C", "USB-C", "ORVA ONE"})};
  EXPECT_EQ(tree.Fill(three), 3);
  // Holds the same record as the middle entry of the longer list, so the remaining node must be
  // "B".
  DeviceList one{three[1]};
  EXPECT_EQ(tree.Fill(one), 1);
  EXPECT_EQ(nodeTexts(tree_), QStringList{"B"});
  EXPECT_EQ(tree.Fill(DeviceList{}), 0);
  EXPECT_EQ(tree_.topLevelItemCount(), 0);
  EXPECT_EQ(tree.nodeCount(), 0);
}

// Labels are looked up during a fill, so a change of language reaches the tree with the next
// Fill(). Child 1 is the model line.
TEST_F(DeviceTree, FillingAgainFollowsTheLanguage) {
  devices_ = {record({"ORVA0001", "SIMUSB0001", "ORVA ONE"})};
  TSpExpDevMgr tree = makeTree();
  messages_[QStringLiteral("M_MODEL")] = QStringLiteral("Model");
  tree.Fill(devices_);
  EXPECT_EQ(tree_.topLevelItem(0)->child(1)->text(0), QStringLiteral("Model : ORVA ONE"));
}

// A selected meter node leads back to the very record in the list, compared by pointer. A detail
// line gives null, even though its parent node is a meter.
TEST_F(DeviceTree, TheSelectedNodeGivesItsMeterAndAChildLineGivesNone) {
  devices_ = {record({"ORVA0001", "SIMUSB0001", "ORVA ONE"}), record({"ORVA0002", "SIMUSB0002", "ORVA ONE"}),
              // Serial numbers of other lengths than eight characters are found as well.
              record({"ORVA12345", "SIMUSB12345", "ORVA ONE"}), record({"X9", "SIMUSBX9", "ORVA ONE"})};
  // The connected node reads "ORVA0002(verbunden)", so the loop also proves that a meter is found
  // when its node no longer shows the bare serial number.
  devices_[1]->connectedMark = 1;
  TSpExpDevMgr tree = makeTree();
  EXPECT_EQ(tree.GetSelectedDevice(), nullptr) << "nothing is selected";

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Making an item current in the widget also selects it, which stands in for the user's click.
    tree_.setCurrentItem(tree_.topLevelItem(i));
    EXPECT_EQ(tree.GetSelectedDevice(), devices_[i]);
  }
  for (int line = 0; line < tree_.topLevelItem(0)->childCount(); ++line) {
    SCOPED_TRACE(line);
    tree_.setCurrentItem(tree_.topLevelItem(0)->child(line));
    EXPECT_EQ(tree.GetSelectedDevice(), nullptr);
  }
  // Removes the selection but leaves the current item in place, so the answer has to be null
  // without a selected node.
  tree_.clearSelection();
  EXPECT_EQ(tree.GetSelectedDevice(), nullptr);
}

// The tree still shows node "B" after its record has left devices_. The expected null means the
// selection is matched against the list as it is at the time of the call, not as it was when the
// tree was filled.
TEST_F(DeviceTree, SelectingAMeterTheListNoLongerHoldsGivesNone) {
  devices_ = {record({"A", "USB-A", "ORVA ONE"}), record({"B", "USB-B", "ORVA ONE"})};
  TSpExpDevMgr tree = makeTree();
  tree_.setCurrentItem(tree_.topLevelItem(1));
  devices_.pop_back();
  EXPECT_EQ(tree.GetSelectedDevice(), nullptr);
}

// SetConnected() changes the text and font of the existing node without a new fill, and it does so
// although the record's own connectedMark was never set.
TEST_F(DeviceTree, SetConnectedMarksTheMetersNodeAndClearConnectedForgetsIt) {
  devices_ = {record({"ORVA0001", "SIMUSB0001", "ORVA ONE"}), record({"ORVA0002", "SIMUSB0002", "ORVA ONE"})};
  TSpExpDevMgr tree = makeTree();
  tree.SetConnected(*devices_[1]);
  EXPECT_EQ(tree.rememberedSerial(), "ORVA0002");
  EXPECT_EQ(nodeTexts(tree_), (QStringList{"ORVA0001", "ORVA0002(verbunden)"}));
  EXPECT_TRUE(isBold(tree_.topLevelItem(1)));
  EXPECT_FALSE(isBold(tree_.topLevelItem(0)));
  // The marked node's text is no longer the bare serial.
  EXPECT_EQ(tree.FindNode("ORVA0002"), nullptr);
  // FindNode() compares the whole node text: the bare serial finds the unmarked node, while the
  // prefix "ORVA000" finds nothing.
  EXPECT_EQ(tree.FindNode("ORVA0001"), tree_.topLevelItem(0));
  EXPECT_EQ(tree.FindNode("ORVA000"), nullptr);

  // The window refills the tree (the library's marks are clear) and then forgets the meter.
  tree.Fill(devices_);
  tree.ClearConnected();
  // The fill has already restored the plain texts from the unmarked records, so what is left for
  // ClearConnected() is the remembered serial number.
  EXPECT_TRUE(tree.rememberedSerial().empty());
  EXPECT_EQ(nodeTexts(tree_), (QStringList{"ORVA0001", "ORVA0002"}));
  EXPECT_FALSE(isBold(tree_.topLevelItem(1)));
}

// The serial number is remembered even when no node matches it, and the existing nodes keep their
// text and font.
TEST_F(DeviceTree, SetConnectedOfAMeterWithoutANodeOnlyRemembersIt) {
  devices_ = {record({"A", "USB-A", "ORVA ONE"})};
  TSpExpDevMgr tree = makeTree();
  const auto other = record({"B", "USB-B", "ORVA ONE"});
  tree.SetConnected(*other);
  EXPECT_EQ(tree.rememberedSerial(), "B");
  EXPECT_EQ(nodeTexts(tree_), QStringList{"A"});
  EXPECT_FALSE(isBold(tree_.topLevelItem(0)));
}

// MarkBold() has the same visible effect as the Bold state, and Plain undoes either one. The
// node's pointer stays usable throughout, because changing the state doesn't refill the tree.
TEST_F(DeviceTree, NodeStatesSwitchBoldOnAndOff) {
  devices_ = {record({"A", "USB-A", "ORVA ONE"})};
  TSpExpDevMgr tree = makeTree();
  QTreeWidgetItem* node = tree_.topLevelItem(0);
  tree.MarkBold(node);
  EXPECT_TRUE(isBold(node));
  tree.SetNodeState(node, TSpExpDevMgr::NodeState::Plain);
  EXPECT_FALSE(isBold(node));
  tree.SetNodeState(node, TSpExpDevMgr::NodeState::Bold);
  EXPECT_TRUE(isBold(node));
}

}  // namespace
}  // namespace orva::testing
