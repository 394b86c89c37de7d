#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace orva::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsLetterOrDigit(char c) { return kLetters.find(c) != std::string_view::npos; }

// A temporary file beside its target, created exclusively under a name of the save's own. Until
// it has taken the target's name it is closed and removed when it goes out of scope.
class TemporaryFile {
 public:
  TemporaryFile(const fs::path& target, const struct stat* old) {
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < 32 && fd_ < 0; ++attempt) {
      std::string name = target.filename().native();
      name += kSaveMark;
      for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[pick(entropy)];
      fs::path candidate = target.parent_path() / name;
      // A new file gets the permissions the user's mask allows; a replacement those of the old one.
      const mode_t mode = old != nullptr ? S_IRUSR | S_IWUSR : 0666;
      fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ >= 0) path_ = std::move(candidate);
      else if (errno != EEXIST) return;
    }
    if (fd_ >= 0 && old != nullptr && ::fchmod(fd_, old->st_mode & 07777) != 0) discard();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { discard(); }

  bool isOpen() const { return fd_ >= 0; }

  bool write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // Syncs and closes the file, then gives it the target's name.
  bool replace(const fs::path& target) {
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || ::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  void discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
  }

  int fd_ = -1;
  fs::path path_;
};

// The folder's entry of the rename reaches the disk too; a folder that can't be synced keeps the
// save, which has been made.
void SyncFolderOf(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The file a save of target replaces: the file a link names, else target itself.
fs::path FileOf(const fs::path& target) {
  std::error_code error;
  if (!fs::is_symlink(target, error)) return target;
  fs::path resolved = fs::canonical(target, error);
  return error ? target : resolved;
}

}  // namespace

bool IsSaveLeftoverName(std::string_view name, std::string_view target) {
  if (target.empty() || name.size() != target.size() + kSaveMark.size() + kRandomLetters ||
      !name.starts_with(target) || name.substr(target.size(), kSaveMark.size()) != kSaveMark)
    return false;
  for (const char c : name.substr(target.size() + kSaveMark.size()))
    if (!IsLetterOrDigit(c)) return false;
  return true;
}

void RemoveSaveLeftovers(const fs::path& target) {
  const std::string name = target.filename().native();
  if (name.empty()) return;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kind;
    if (!entry->is_symlink(kind) && entry->is_regular_file(kind) &&
        IsSaveLeftoverName(entry->path().filename().native(), name))
      fs::remove(entry->path(), kind);
  }
}

bool ReplaceFileWhole(const fs::path& target, std::string_view bytes) {
  const fs::path file = FileOf(target);
  if (file.filename().empty()) return false;
  RemoveSaveLeftovers(file);
  struct stat old {};
  const bool replaces = ::stat(file.c_str(), &old) == 0;
  if (replaces && !S_ISREG(old.st_mode)) return false;
  TemporaryFile temporary(file, replaces ? &old : nullptr);
  if (!temporary.isOpen() || !temporary.write(bytes) || !temporary.replace(file)) return false;
  SyncFolderOf(file);
  return true;
}

}  // namespace orva::platform
