#pragma once
// Saving a picture file whole or not at all, for every program of the project that saves
// pictures outside the windows: the asset generator's pictures, pointer files and manual
// pages, and the developer tools' screenshots; and the folder they go in. The picture is encoded in memory first and
// written through the one atomic save, so a full disk, a file-size limit or a killed run
// leaves the earlier file as it was, never a cut picture with a fresh time stamp that a
// later build or a look by eye would take for done. Qt Gui: a library of its own beside
// safefile, which stays on Qt Core for the date picker.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace safefile {

// Each gives false when the file was not saved, with the tool's line for it in `failure`:
// "cannot write NAME (REASON)", the name spelled as NameInMessage spells it and the reason
// in the system's words ("File too large"), or the save's own when it refused by itself (a
// target that is not a regular file).

// The picture encoded in `format` ("PNG", "JPEG"); `quality` as QImage::save takes it.
bool SavePicture(const QImage& picture, const QString& path, const char* format, QString* failure, int quality = -1);
// A picture already encoded by the caller (an icon or cursor file).
bool SaveEncodedPicture(const QByteArray& encoded, const QString& path, QString* failure);

// The tool's line for a picture that could not be written: "cannot write NAME (WHY)".
QString CannotWritePicture(const QString& path, const QString& why);

// Makes the tools' output folder `path` and the folders it is in, as `mkdir -p` does, by the
// save's own walk (folder_walk.h): another user's link on the way is refused before anything
// is made, where the system would follow it and make the folders wherever it leads. False
// when the folder is not there after all, with the tool's line in `failure`: "cannot create
// NAME (WHY)", WHY the system's reason or the walk's own refusal.
bool MakeOutputFolder(const QString& path, QString* failure);

}  // namespace safefile
