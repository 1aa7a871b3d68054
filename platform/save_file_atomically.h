#pragma once
// Saving a file the user chose so that the old file survives any failure: the bytes go to
// a temporary file in the same folder, "<name>.saving-XXXXXX", which replaces the target
// only once complete and flushed to disk; the folder is then flushed too, so that after a
// power cut the target is the whole old or the whole new file.
//
// A save killed before its rename leaves its temporary file behind. Such a leftover can
// only be ours, by its name, so the next save of the same target removes it.

#include <QByteArray>
#include <QString>

namespace umbrane {

// False when the file could not be written completely; the target is then unchanged.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes);

// "<name>.saving-" followed by the six letters or digits of one save.
bool IsLeftoverOfSaving(const QByteArray& entryName, const QByteArray& targetName);

}  // namespace umbrane
