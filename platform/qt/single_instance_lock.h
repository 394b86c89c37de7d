#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

namespace orva::platform {

// Held for the life of the running program; a second instance fails to take it and ends.
// A lock left by a crashed instance is recognised as stale and taken over.
class SingleInstanceLock {
 public:
  explicit SingleInstanceLock(const QString& lockFilePath);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  bool tryLock();
  bool isLocked() const;
  void unlock();

  // The lock file of this program in its application-data folder.
  static QString defaultPath();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace orva::platform
