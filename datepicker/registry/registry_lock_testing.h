// What the tests of the registry's lock reach that no change of the registry needs: where the
// lock file is, and the lock taken from the registry's path alone, as another program holding
// it would. Defined with the lock (registry_lock.cpp).
#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "datepicker/registry/registry_lock.h"

namespace dayplate {

// The lock file beside the registry at `registryPath`.
QString LockPathOf(const QString& registryPath);

// RegistryLock::Take with the registry's folder, which exists, reached from its path.
std::optional<RegistryLock> TakeLockOfRegistryAt(const QString& registryPath, QString* failure,
                                                 std::chrono::milliseconds patience = kLockPatience);

}  // namespace dayplate
