#pragma once
// Saving a file the user chose so that the old file survives any failure: the bytes go to
// a temporary file in the same folder, which replaces the target only once complete.

#include <QByteArray>
#include <QString>

namespace umbrane {

// False when the file could not be written completely; the target is then unchanged.
bool SaveFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace umbrane
