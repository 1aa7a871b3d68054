#pragma once
// How the screenshot tools save their pictures: each one encoded in memory and saved through
// the shared picture save, whole or not at all, so a full disk or a file-size limit never
// leaves a cut picture over a good one from an earlier run. The first picture that cannot
// be saved ends the tool, with exit 1 and one line that names the file and gives the
// system's reason: a look by eye must not go on to pictures of a run that already failed,
// nor a later "saved" hide the failure. Header-only; a tool links safefile_picture.

#include <errno.h>

#include <QImage>
#include <QString>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "safefile/picture_save.h"

namespace umbrane::screenshots {

// A picture that was not saved; what() is the tool's line for it.
class PictureNotSaved : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Saves the picture at `path` in `format`, or throws PictureNotSaved.
inline void SaveWhole(const QImage& picture, const QString& path, const char* format = "PNG") {
  QString failure;
  if (!safefile::SavePicture(picture, path, format, &failure)) throw PictureNotSaved(failure.toLocal8Bit().toStdString());
}

// Makes the tool's output folder and the folders it is in (safefile::MakeOutputFolder). False
// once the tool's line "TOOL: cannot create NAME (REASON)" is said: the first picture's save
// would only find no folder there.
inline bool OutputFolderMade(const QString& folder) {
  QString failure;
  if (safefile::MakeOutputFolder(folder, &failure)) return true;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, failure.toLocal8Bit().constData());
  return false;
}

// Runs the tool's `body` and gives its exit code; a picture not saved ends it with
// "TOOL: cannot write NAME (REASON)" and exit 1, its windows closed on the way out.
inline int UntilAPictureIsNotSaved(const std::function<int()>& body) {
  try {
    return body();
  } catch (const PictureNotSaved& failure) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, failure.what());
    return 1;
  }
}

}  // namespace umbrane::screenshots
