#pragma once
// Why a save refused on its own, where no system call failed. A save gives these in the
// place of the system's code of the step that failed (errno), as negative numbers, which no
// errno value is: one code tells a window what to say, whichever way the save failed.

namespace safefile {

enum SaveRefusal : int {
  kNoFileName = -1,
  // The target, or what its links lead to, is a pipe, a device node, a folder: renaming a
  // regular file over it would take it away from every program that uses it.
  kNotARegularFile = -2,
  // A loop of symbolic links, or more links in a row than the system itself follows.
  kLinkLoop = -3,
  // A symbolic link that is neither the saver's nor root's: whoever made it chose which
  // file the save would write.
  kAnotherUsersLink = -4,
};

}  // namespace safefile
