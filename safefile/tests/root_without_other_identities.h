#pragma once
// Root that may no longer act as another user, as root in a container given no right to
// change its identities: for the tests of what root makes in a user's place when it cannot
// make it as the user. Header-only.

#include <linux/capability.h>
#include <sys/prctl.h>

namespace umbrane::testing {

// A set-up for a child process run as root: takes the right to change its user (CAP_SETUID)
// out of the child's bounding set, so the program it starts as root has it no more. False
// when it could not be taken out (without the right to change the bounding set itself).
inline bool WithoutTheRightToActAsAnotherUser() { return prctl(PR_CAPBSET_DROP, CAP_SETUID, 0, 0, 0) == 0; }

}  // namespace umbrane::testing
