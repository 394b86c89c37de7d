#include "instrument/sim/sim_file_store.h"

#include "instrument/sim/sim_firmware.h"
#include "instrument/sim/sim_sensor_model.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

constexpr std::uint16_t kLargestChunk = 0x4000;
constexpr std::uint16_t kOpenByName = 0x4002;
constexpr std::uint16_t kInformation = 0x4010;
constexpr std::uint16_t kStartTransfer = 0x4011;
constexpr std::uint16_t kData = 0x4013;
constexpr std::uint16_t kEndTransfer = 0x4014;

constexpr std::size_t kOpenPayloadBytes = 132;
constexpr std::size_t kStorageOffset = 2;
constexpr std::size_t kNameOffset = 4;
constexpr std::uint32_t kFromMeter = 1;
constexpr std::uint32_t kToMeter = 0;

// The UTF-16 name of an open-by-name payload; none when it has no terminator or leaves ASCII,
// which no file of the store's names does.
std::optional<std::string> nameOf(const std::vector<std::uint8_t>& payload) {
  std::string name;
  for (std::size_t offset = kNameOffset; offset + 1 < payload.size(); offset += 2) {
    const std::uint16_t unit = LoadLe16(payload, offset);
    if (unit == 0) return name;
    if (unit >= 0x80) return std::nullopt;
    name.push_back(static_cast<char>(unit));
  }
  return std::nullopt;
}

}  // namespace

std::optional<SimReply> SimFileStore::handle(const SimOpcode& opcode, const SimCommand& command) {
  switch (opcode.opcode) {
    case kLargestChunk: {
      SimReply reply;
      reply.data.assign(8, 0);
      StoreLe32(reply.data, 4, config_.files.largestChunk);
      return reply;
    }
    case kOpenByName:
      return openByName(command);
    case kInformation:
      return information();
    case kStartTransfer:
      return startTransfer(command);
    case kData:
      return chunk(command);
    case kEndTransfer:
      transfer_.reset();
      return SimReply{};
    default:
      return std::nullopt;
  }
}

void SimFileStore::powerUp() {
  open_.reset();
  transfer_.reset();
}

std::optional<SimFileBytes> SimFileStore::stored(std::uint16_t storage, std::string_view name) const {
  const auto found = written_.find(FileKey{storage, std::string(name)});
  if (found == written_.end()) return std::nullopt;
  return found->second;
}

void SimFileStore::loadFiles() {
  if (loaded_) return;
  loaded_ = true;
  if (config_.files.calibrationSet)
    for (auto& [name, bytes] : BuildCalibrationFiles(SimSensorModel(config_)))
      files_[name] = std::move(bytes);
  for (const auto& [name, bytes] : config_.files.extra) files_[name] = bytes;
}

const SimFileBytes* SimFileStore::openContents() const {
  if (!open_) return nullptr;
  if (open_->first != 0) {
    const auto written = written_.find(*open_);
    return written != written_.end() ? &written->second : nullptr;
  }
  const auto found = files_.find(open_->second);
  return found != files_.end() && found->second ? &*found->second : nullptr;
}

SimReply SimFileStore::openByName(const SimCommand& command) {
  loadFiles();
  open_.reset();
  transfer_.reset();
  if (command.payload.size() != kOpenPayloadBytes || LoadLe16(command.payload, 0) != kOpenByName)
    return SimFailure(kSimStatusBadParameter);
  const std::optional<std::string> name = nameOf(command.payload);
  if (!name || name->empty()) return SimFailure(kSimStatusBadParameter);
  const std::uint16_t storage = LoadLe16(command.payload, kStorageOffset);
  // A numbered storage opens a name it does not hold yet, to be written.
  if (storage == 0 && files_.find(*name) == files_.end()) return SimFailure(kSimStatusNoData);
  open_ = FileKey{storage, *name};
  return {};
}

SimReply SimFileStore::information() const {
  const SimFileBytes* contents = openContents();
  SimReply reply;
  reply.data.assign(12, 0);
  if (contents) {
    StoreLe32(reply.data, 4, 1);
    StoreLe32(reply.data, 8, static_cast<std::uint32_t>(contents->size()));
  }
  return reply;
}

SimReply SimFileStore::startTransfer(const SimCommand& command) {
  transfer_.reset();
  const std::uint32_t size = command.parameter(1);
  if (command.parameter(0) == kToMeter) {
    // The calibration files are the meter's own: only the numbered storages take files.
    if (!open_ || open_->first == 0) return SimFailure(kSimStatusBadParameter);
    if (size == 0) {
      written_[*open_].clear();
      return {};
    }
    transfer_ = Transfer{size, 0, true, {}};
    return {};
  }
  const SimFileBytes* contents = openContents();
  if (!contents || command.parameter(0) != kFromMeter || size > contents->size())
    return SimFailure(kSimStatusBadParameter);
  transfer_ = Transfer{size, 0, false, {}};
  return {};
}

SimReply SimFileStore::chunk(const SimCommand& command) {
  if (receiving()) return receiveChunk(command);
  const SimFileBytes* contents = openContents();
  if (!transfer_ || !contents) return SimFailure(kSimStatusNoData);
  const std::uint32_t length = command.payloadLength;
  if (length == 0 || length > config_.files.largestChunk || length > transfer_->size - transfer_->offset)
    return SimFailure(kSimStatusBadParameter);
  SimReply reply;
  const auto from = contents->begin() + transfer_->offset;
  reply.data.assign(from, from + length);
  transfer_->offset += length;
  if (transfer_->offset == transfer_->size) transfer_.reset();
  return reply;
}

SimReply SimFileStore::receiveChunk(const SimCommand& command) {
  const std::uint32_t length = command.payloadLength;
  if (length == 0 || length > config_.files.largestChunk || length > transfer_->size - transfer_->offset ||
      command.payload.size() != length)
    return SimFailure(kSimStatusBadParameter);
  transfer_->received.insert(transfer_->received.end(), command.payload.begin(), command.payload.end());
  transfer_->offset += length;
  if (transfer_->offset == transfer_->size) {
    written_[*open_] = std::move(transfer_->received);
    transfer_.reset();
  }
  return {};
}

}  // namespace orva
