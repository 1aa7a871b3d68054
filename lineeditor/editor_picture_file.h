#pragma once
// Decoding a photograph file for the editor. Only a regular file is opened (a named pipe
// would hold the window until some program wrote to it), its sides may be at most
// kLargestPictureSide, and the image decoder may allocate what a picture of those sides
// needs in 32-bit colour, a camera's 36 million pixels included.

#include <QImage>
#include <QString>

namespace umbrane {

struct EditorPicture {
  QImage picture;         // null when the file is refused
  bool tooLarge = false;  // refused for a side beyond the limit
};

EditorPicture DecodeEditorPicture(const QString& path);

}  // namespace umbrane
