#pragma once
// Files replaced whole or not at all. The new bytes go to a temporary file beside the target,
// reach the disk, and only then take the target's name, so a failed or killed save leaves the old
// file as it was. The temporary file's name carries a mark of the program's own, so the leftover
// of a killed save can be told from any file a person keeps beside the target.
#include <filesystem>
#include <string_view>

namespace orva::platform {

// The mark between the target's name and the temporary file's six random letters or digits.
inline constexpr std::string_view kSaveMark = ".orva-save.";

// Whether name is that of a temporary file of a save of the file named target.
bool IsSaveLeftoverName(std::string_view name, std::string_view target);

// Removes the regular files beside target that earlier saves of it left when they were ended
// before their rename; nothing else (links, folders, any other name) is touched.
void RemoveSaveLeftovers(const std::filesystem::path& target);

// True only when target now holds exactly these bytes, written and synced to the disk. On any
// failure (create, write, sync, close, rename) the target is as it was and no temporary file is
// left. A link is followed: the file it names is replaced. The target keeps its permissions.
bool ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes);

}  // namespace orva::platform
