#include "data/files/file_signature.h"

namespace orva {

bool IsWorkbookFile(std::string_view firstBytes) {
  const std::string_view head = firstBytes.substr(0, 3);
  const std::string_view bytes = head.substr(0, head.find('\0'));
  return bytes == std::string_view("\xD0\xCF\x11", 3) || bytes == std::string_view("\x50\x4B\x03", 3) ||
         bytes.starts_with("\xFF\xFE");
}

}  // namespace orva
