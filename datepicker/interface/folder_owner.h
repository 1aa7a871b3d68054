// What root makes in a user's folder on the user's behalf (a registration run with sudo keeps
// the user's configuration folder): the registry's folder and its lock file. Left root's,
// the folder would refuse the user's own registry and the lock file every later change the
// user makes, for good. So each takes the owner and group of the folder it is made in, as a
// new registry does through the registry's save. Anyone else makes what is theirs anyway.
#pragma once

#include <QByteArray>

namespace dayplate {

// Gives what `descriptor` opens, made at `path`, the owner and group of the folder it is in,
// when run as root and they differ; true when done or there was nothing to do, else false
// with errno.
bool GiveItsFolderOwner(int descriptor, const QByteArray& path);

// Makes the folder and every missing one above it, as mkdir -p does, each taking the owner
// and group of the folder it is made in; true when the folder is there.
bool MakeFolderWithItsParentsOwner(const QByteArray& folder);

}  // namespace dayplate
