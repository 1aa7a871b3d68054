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
  // No file may be made in the target's folder: the file itself may be writable, but a save
  // puts a new file in its place, which the folder's permissions forbid.
  kFolderMayNotBeWritten = -5,
  // What the target's name holds changed between the save's check and its rename (another
  // file, a link, or a file where there was none): the save takes away nothing it did not
  // check.
  kReplacedWhileSaved = -6,
};

}  // namespace safefile
