#pragma once
// What the seed programs share: the folder they write into, from the command line.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string_view>

namespace orva::fuzz {

class SeedFolder {
 public:
  SeedFolder(int argc, char** argv) {
    if (argc == 2) folder_ = argv[1];
  }
  bool valid() const {
    if (folder_.empty()) std::cerr << "usage: <program> <seed folder>\n";
    return !folder_.empty();
  }

  // False, with a message, when the file could not be written whole.
  bool write(std::string_view name, std::span<const std::uint8_t> bytes) const {
    std::ofstream file(folder_ / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) std::cerr << "cannot write seed " << name << "\n";
    return static_cast<bool>(file);
  }
  bool write(std::string_view name, std::string_view text) const {
    return write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // Where a seed of this name goes, for the program's own writers that take a path.
  std::filesystem::path path(std::string_view name) const { return folder_ / name; }

 private:
  std::filesystem::path folder_;
};

}  // namespace orva::fuzz
