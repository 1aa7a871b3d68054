#pragma once
// A user who is neither root nor the ordinary user a test runs as (core/testing/ordinary_user.h),
// for a file, a link or an access list entry of someone else's. No account needs to exist for
// a file to be theirs. Header-only.

#include <sys/types.h>

namespace umbrane::testing {

inline constexpr uid_t kStranger = 4242;

}  // namespace umbrane::testing
