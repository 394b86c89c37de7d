/*
 * Every answered command passes through answerStatus(), which queues its status after the data
 * phase, if there is one, and writes the log entry. receive() either adds a transfer to the
 * command held in pending_ or parses it as a new frame with beginCommand(). A complete command
 * goes to finish(), which runs it on the firmware. available() and send() drain outgoing_ from the
 * front, with frontOffset_ marking how much of the front transfer has been read.
 */
#include "instrument/sim/sim_protocol_peer.h"

#include <algorithm>

#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

// The largest data phase the meter takes from the host.
constexpr std::uint32_t kLongestPayload = 1u << 24;

// A transfer that is a whole command frame by its magic and its length field.
bool looksLikeFrame(std::span<const std::uint8_t> t) {
  // The size test comes first so that the loads stay inside the transfer. Payload that merely
  // begins with the magic is still payload unless bytes 16 to 19 also equal the transfer's size.
  return t.size() >= kSimFrameHeaderBytes + 2 && LoadLe32(t, 0) == kSimCommandMagic &&
         LoadLe32(t, 16) == t.size();
}

bool wellFormed(std::span<const std::uint8_t> frame) {
  if (frame.size() < kSimFrameHeaderBytes + 2) return false;
  const std::uint32_t frameLength = LoadLe32(frame, 16);
  const std::uint32_t block = LoadLe32(frame, 20);
  // The block is what follows the 24-byte header: a frame with two parameters has a block of 2 + 2
  // + 8 = 12 bytes and a length of 36.
  if (LoadLe32(frame, 12) != 0 || frameLength != frame.size() || block > kSimLongestBlock ||
      frameLength != kSimFrameHeaderBytes + block)
    return false;
  // A block of 2 is a bare opcode, and the frame ends before the word at offset 26 that the next
  // line reads.
  if (block == 2) return true;
  return block >= 4 && block % 4 == 0 && LoadLe16(frame, 26) == 0;
}

}  // namespace

void SimCommandLog::record(SimCommandRecord command) {
  // Counts go on rising after latest_ has reached its limit, so they can exceed the number of
  // records kept.
  ++counts_[command.opcode];
  latest_.push(std::move(command));
}

void SimCommandLog::clear() {
  latest_.clear();
  counts_.clear();
}

std::size_t SimCommandLog::count(std::uint16_t opcode) const {
  const auto found = counts_.find(opcode);
  return found == counts_.end() ? 0 : found->second;
}

void SimProtocolPeer::receive(std::span<const std::uint8_t> transfer) {
  if (pending_ && !looksLikeFrame(transfer)) {
    SimCommand& command = pending_->command;
    // Bytes beyond the announced length are dropped: with 64 of 100 bytes received, a further
    // 64-byte transfer gives only its first 36.
    const std::size_t missing = command.payloadLength - command.payload.size();
    const auto take = transfer.first(std::min(missing, transfer.size()));
    command.payload.insert(command.payload.end(), take.begin(), take.end());
    if (command.payload.size() == command.payloadLength) {
      // The command reference points into pending_, so the contents move to a local before reset()
      // destroys them.
      const Pending done = std::move(*pending_);
      pending_.reset();
      finish(done.opcode, done.command);
    }
    return;
  }
  // A new command frame ends a data phase the host left unfinished. What the meter answered
  // and the host has not read stays on its way: the host's next reads get it, as from a real
  // meter whose answer came after the host gave up waiting.
  pending_.reset();
  beginCommand(transfer);
}

void SimProtocolPeer::beginCommand(std::span<const std::uint8_t> frame) {
  SimCommand command;
  // The id and opcode are read before the frame is checked, so that the log and error statuses
  // carry them whenever the frame is long enough.
  if (frame.size() >= 8) command.transactionId = LoadLe32(frame, 4);
  if (frame.size() >= kSimFrameHeaderBytes + 2) command.opcode = LoadLe16(frame, 24);
  if (frame.size() < kSimFrameHeaderBytes || LoadLe32(frame, 0) != kSimCommandMagic) {
    // Not a frame of this protocol: nothing to answer.
    log_.record({command.opcode, command.transactionId, {}, 0, {}, 0});
    return;
  }
  command.payloadLength = LoadLe32(frame, 8);
  // A frame of 24 or 25 bytes with the right magic also ends here, answered although it has no
  // opcode.
  if (!wellFormed(frame)) return answerStatus(command, kSimStatusBadFrame);
  const std::uint32_t block = LoadLe32(frame, 20);
  // A block of 2 gives no parameters, as 28 + 4 exceeds 26; a block of 12 gives those at offsets
  // 28 and 32.
  for (std::size_t offset = 28; offset + 4 <= kSimFrameHeaderBytes + block; offset += 4)
    command.parameters.push_back(LoadLe32(frame, offset));

  const std::optional<SimOpcode> opcode = firmware_.lookup(command.opcode);
  if (!opcode) return answerStatus(command, kSimStatusUnknownCommand);
  const bool dataPhase = command.payloadLength != 0;
  // This bound precedes both the reserve() below and the resize() in finish(), which take their
  // size from the host's length field.
  if ((dataPhase && opcode->phase == SimPhase::None) || command.payloadLength > kLongestPayload)
    return answerStatus(command, kSimStatusBadParameter);
  // With a length of 0 there is no data to wait for, so such a command runs at once.
  if (opcode->phase == SimPhase::FromHost && dataPhase) {
    command.payload.reserve(command.payloadLength);
    pending_ = Pending{*opcode, std::move(command)};
    return;
  }
  finish(*opcode, command);
}

void SimProtocolPeer::finish(const SimOpcode& opcode, const SimCommand& command) {
  SimReply reply = firmware_.handle(opcode, command);
  if (opcode.phase == SimPhase::ToHost && command.payloadLength != 0) {
    // The data phase runs to the length the host asked for, whatever the outcome.
    if (reply.status != kSimStatusOk) reply.data.clear();
    // A short reply is padded with zeros and a long one cut: for a length of 100, 60 bytes of data
    // get 40 zeros, and a failed command sends 100 zeros.
    reply.data.resize(command.payloadLength, 0);
    outgoing_.push_back(std::move(reply.data));
  }
  answerStatus(command, reply.status);
}

void SimProtocolPeer::answerStatus(const SimCommand& command, std::uint16_t statusWord) {
  std::uint32_t magic = kSimStatusMagic;
  std::uint32_t id = command.transactionId;
  // Each fault changes one field, so different kinds combine on one status, while two WrongMagic
  // faults cancel out.
  for (const SimStatusFault& fault : faults_.take(command.opcode)) {
    switch (fault.kind) {
      case SimStatusFaultKind::WrongMagic:
        magic ^= 0xFF;
        break;
      case SimStatusFaultKind::WrongId:
        // The id wraps within 16 bits: 0xFFFF becomes 0, and 0x12345 becomes 0x2346.
        id = (id + 1) & 0xFFFF;
        break;
      case SimStatusFaultKind::StatusWord:
        statusWord = fault.statusWord;
        break;
    }
  }
  std::vector<std::uint8_t> status(kSimStatusBytes, 0);
  StoreLe32(status, 0, magic);
  StoreLe32(status, 4, id);
  StoreLe16(status, 12, statusWord);
  outgoing_.push_back(std::move(status));
  // The log takes the command's real id, but the status word as a fault may have changed it.
  log_.record({command.opcode, command.transactionId, command.parameters, command.payloadLength,
               command.payload, statusWord});
}

std::size_t SimProtocolPeer::available(std::size_t requested) const {
  if (outgoing_.empty()) return 0;
  return std::min(requested, outgoing_.front().size() - frontOffset_);
}

std::size_t SimProtocolPeer::send(std::span<std::uint8_t> buffer) {
  const std::size_t count = available(buffer.size());
  // Queued transfers are never empty, since data phases have a nonzero length and a status has 16
  // bytes. A count of 0 therefore means that nothing is queued or the buffer is empty.
  if (count == 0) return 0;
  const std::vector<std::uint8_t>& front = outgoing_.front();
  std::copy_n(front.begin() + static_cast<std::ptrdiff_t>(frontOffset_), count, buffer.begin());
  frontOffset_ += count;
  // The next transfer waits for the next call, even if the buffer has room: with 64-byte reads, a
  // 100-byte data phase comes as 64 and 36 bytes, then the status.
  if (frontOffset_ == front.size()) {
    outgoing_.pop_front();
    frontOffset_ = 0;
  }
  return count;
}

}  // namespace orva
