// Whether a file the program takes code from (a control library), or learns which code to
// take from (the control registry), may have been changed by another user. Root may run the
// program with a user's configuration (sudo keeps HOME and XDG_CONFIG_HOME), and a library
// loaded runs its code with the program's rights: what someone else may change must not be
// loaded, as a privileged program treats its configuration.
//
// The file and every folder on the way to it, from the root folder on, must be the
// effective user's or root's, and writable by no one else:
// - not by others, except in a folder of root's or the user's own with the sticky bit (such
//   as /tmp), where nobody else may remove or rename an entry that is not theirs: the next
//   part of the path is checked as the user's or root's;
// - by the group only when it is root's or the effective user's private group
//   (private_group.h), or, as above, in such a sticky folder;
// - nor through an access control list by a user or group it names, other than those.
// A symbolic link on the way is followed only when it is the effective user's or root's,
// the one rule for links (safefile/link_rule.h), and the folders on the way to what it
// leads to are checked as well. Since nothing on the way may then be changed by anyone but
// the user and root, the file checked is the file the caller opens or loads by the same path
// afterwards. Without Qt's GUI.
#pragma once

#include <QByteArray>
#include <QString>

namespace umbrane {

struct TrustForLoading {
  enum class Verdict {
    kTrusted,
    kNotReached,            // a part of the path cannot be looked at (missing, a loop, ...)
    kAnotherUserMayChange,  // a part of the path is another user's, or others may write it
  };
  Verdict verdict = Verdict::kTrusted;
  // kNotReached: the system's reason; kAnotherUserMayChange: which part and how, the file
  // itself called "it" ("the folder /srv/x may be written by anyone", "it is another
  // user's (uid 1001)").
  QString why;
};

// Checks the absolute `path` (a relative one is read from the working folder's path) and the
// way to it, without opening anything on it: a pipe or a device is only looked at.
TrustForLoading CheckTrustForLoading(const QByteArray& path);

}  // namespace umbrane
