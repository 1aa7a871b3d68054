#pragma once
// Which file a save writes for the path it was given, and whether it may put its own file in
// that one's place. Inside the save only.

#include <QByteArray>

#include "safefile/save_failure.h"

namespace safefile {

// The file a save writes: a symbolic link is followed, so the link stays a link, also when
// what it points to is not there yet. Only a link of the saver's own or of root's is
// followed. Anyone else's is refused: its maker chose the file it leads to, and the save
// would write a file of their choosing with the saver's rights (one of root's, for a save by
// root in a shared folder or in a user's own). The system's guard against such links never applies here,
// since the save reads links itself. False, with why, for such a link, a loop of links or
// a link that cannot be read.
bool ResolveTarget(const QByteArray& given, QByteArray* target, SaveFailure* failure);

// True when the save may put its file in the target's place: nothing is there yet, or a
// regular file the user may write (checked as the user who runs the program, so root may
// write any). What cannot even be looked at is left for the temporary file's creation to
// report. `oldFileThere`, when given, says which of the two it was.
bool MayReplace(const QByteArray& target, SaveFailure* failure, bool* oldFileThere = nullptr);

}  // namespace safefile
