// A user id the password database has no account for, as a program may run under in a
// container or through sudo -u '#N': there is no home to be found for it either. Only root
// may become such a user. Header-only.
#pragma once

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>

#include "core/testing/ordinary_user.h"

namespace dayplate {

// Nothing when the test does not run as root, or every id tried has an account.
inline std::optional<umbrane::testing::OrdinaryUser> UserWithoutAccount() {
  if (geteuid() != 0) return std::nullopt;
  for (uid_t id = 2000000000; id < 2000000100; ++id) {
    if (getpwuid(id) == nullptr) return umbrane::testing::OrdinaryUser{id, static_cast<gid_t>(id)};
  }
  return std::nullopt;
}

inline constexpr char kUserWithoutAccountNeedsRoot[] =
    "only root may run as a user id without an account (or every id tried had one)";

// The line that says there is no registry without a home.
inline constexpr char kNoConfigurationFolder[] =
    "no configuration folder is known (HOME is not an absolute path and the account has no home), so no registry is "
    "kept";

}  // namespace dayplate
