#pragma once
// Running a piece of a test as an ordinary user. Tests run as root on the build machines,
// and root may write any file and create in any folder, so what a user meets with a
// read-only file or folder can only be seen from a process that is no longer root: the
// piece runs in a child process that drops to the user "nobody" first. Run by an ordinary
// user, the child stays that user. Header-only.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/child_process.h"

namespace umbrane::testing {

struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
};

// Who the child runs as; nothing when the test runs as root and there is no "nobody" to
// become (the test then skips).
inline std::optional<OrdinaryUser> TakeOrdinaryUser() {
  if (geteuid() != 0) return OrdinaryUser{geteuid(), getegid()};
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
  return OrdinaryUser{nobody->pw_uid, nobody->pw_gid};
}

// Gives a file or folder the test made to the user, so the child may reach it as its owner.
inline bool GiveTo(const OrdinaryUser& user, const std::string& path) {
  return geteuid() != 0 || chown(path.c_str(), user.uid, user.gid) == 0;
}

// Runs `work` in a child process as the user, a member of `otherGroups` besides its own;
// its result is the child's exit code and what it printed on standard output. Nothing when
// the child could not be started or could not become the user. Run by an ordinary user, the
// child keeps that user's groups.
inline std::optional<ChildOutcome> RunAs(const OrdinaryUser& user, const std::function<int()>& work,
                                         const std::vector<gid_t>& otherGroups = {}) {
  return RunInChild(
      [&user, &otherGroups] {
        return geteuid() != 0 || (setgroups(otherGroups.size(), otherGroups.data()) == 0 && setgid(user.gid) == 0 &&
                                  setuid(user.uid) == 0);
      },
      work);
}

}  // namespace umbrane::testing
