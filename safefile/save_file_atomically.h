#pragma once
// Saving a file the user chose so that the old file survives any failure: the bytes go to
// a temporary file in the same folder, "<name>.saving-XXXXXX", which replaces the target
// only once complete and flushed to disk; the folder is then flushed too, so that after a
// power cut the target is the whole old or the whole new file. A name too long for that
// form in its folder gets "<its first bytes>.saving-<hash of the whole name>XXXXXX"
// instead, so any name the folder takes can be saved.
//
// A save killed before its rename leaves its temporary file behind. A later save of the
// same target removes such a leftover once it is clearly abandoned (unchanged for a
// minute): a younger one may be the live temporary file of another instance saving the same
// file at this moment. Only the saver's own leftovers go: in a folder others may write too,
// another user's file under such a name is theirs, whatever it looks like.
//
// A target that is a symbolic link stays a link: the file it points to is written, created
// when it is not there yet (a dangling link). Every link on the way meets one rule, the
// folders' as the file's (folder_walk.h): only a link of the saver's own or of root's is
// followed; another user's is refused, whoever saves: its maker would choose which file the
// save writes (a file of root's, for a save by root in a shared folder). The folder is
// reached once, and every later step is made relative to it.
//
// Only a regular file the user may write is ever replaced. The rename needs nothing but the
// folder's permission, so without that check a save would put a regular file in the place
// of a pipe or a device node (for every process on the machine, when run as root) or of a
// file its owner made read-only. Such a target is refused and left as it is. Root may write
// any file, and so replaces a read-only one too. The new file takes the old one's read,
// write and execute permissions, never its set-user-ID, set-group-ID or sticky bit, its
// access control list, and its owner and group where the saver may give them: root saving
// a user's file leaves it the user's; anyone else keeps the old group when they belong to
// it, and otherwise their own group, which is no failure, and which then gets what its
// members had before (no more than others had, or what the list gave that group); a list
// keeps its mask and what it gives the users and groups it names. Until it has them, the
// temporary file is readable by its maker alone. They are read from the very file the save
// checked, or from another regular file with the same owner, group and permissions that
// another save of the same file put in its place meanwhile; anything else found under the
// name by then is refused as replaced while it was saved.
//
// Whichever way a save ends, a failure or an exception (memory that runs out, passed on to
// the caller), it leaves no temporary file and no open descriptor behind.
//
// As every save that replaces a file by renaming another over it, a save makes the name a
// file of its own: a hard link that shared the old file with another name no longer does,
// and the other name keeps the old bytes.

#include <QByteArray>
#include <QString>

#include "safefile/folder_walk.h"
#include "safefile/new_file_owner.h"
#include "safefile/save_refusal.h"

namespace safefile {

// False when the file could not be written completely, with why in `failure` when one is
// given (a short English phrase for a log or a command line, one line, which spells each
// file name as NameInMessage does); the target is then unchanged. `systemError` gets the
// system's code (errno) of the step that failed, for a reason in the user's language, or,
// when the save refused on its own (a target that is not a regular file, a loop of links,
// another user's link, a folder no file may be made in), that refusal as a negative
// SaveRefusal (save_refusal.h). A save that succeeds leaves `failure` empty and
// `systemError` 0.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* failure = nullptr,
                        int* systemError = nullptr, NewFileOwner newFileOwner = NewFileOwner::Saver);
// The same for a path given as the file system's bytes, which need not be valid text.
bool SaveFileAtomicallyAtPathBytes(const QByteArray& path, const QByteArray& bytes,
                                   QString* failure = nullptr, int* systemError = nullptr,
                                   NewFileOwner newFileOwner = NewFileOwner::Saver);
// The same for the file `name` in a folder already reached (folder_walk.h), every later step
// made in that folder whatever its path holds by then; a link at `name` is followed under the
// usual rule, also into another folder.
bool SaveFileAtomicallyIn(const ReachedFolder& folder, const QByteArray& name, const QByteArray& bytes,
                          QString* failure = nullptr, int* systemError = nullptr,
                          NewFileOwner newFileOwner = NewFileOwner::Saver);

}  // namespace safefile
