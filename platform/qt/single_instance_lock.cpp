/*
 * Wraps one QLockFile so that taking and releasing the lock can each be repeated, and releases it
 * on destruction.
 */
#include "platform/qt/single_instance_lock.h"

#include "platform/qt/app_data_folder.h"

namespace orva::platform {

SingleInstanceLock::SingleInstanceLock(const QString& lockFilePath)
    : lock_(std::make_unique<QLockFile>(lockFilePath)) {
  lock_->setStaleLockTime(0);  // stale only when the owning process is gone
}

SingleInstanceLock::~SingleInstanceLock() { unlock(); }

// A lock already held answers true without a second attempt; otherwise a single try is made, with
// no waiting.
bool SingleInstanceLock::tryLock() { return lock_->isLocked() || lock_->tryLock(0); }

bool SingleInstanceLock::isLocked() const { return lock_->isLocked(); }

void SingleInstanceLock::unlock() {
  if (lock_->isLocked()) lock_->unlock();
}

QString SingleInstanceLock::defaultPath() { return appDataFolder() + QStringLiteral("/orva-one.lock"); }

}  // namespace orva::platform
