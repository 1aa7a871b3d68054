#pragma once
// The grey levels the one-click roof reads: the unmarked photograph's pixels as the
// extraction sees them, floor((R + G + B) / 3) of each colour. Converted once per loaded
// photograph and kept, so every pick reads bytes and never the lines drawn on the view.

#include <QImage>

#include "autotrace/grey_picture.h"

namespace umbrane {

// The grey copy of a photograph; an empty one for no photograph.
GreyPicture GreyLevelsOfPhoto(const QImage& photo);

class PhotoGreyLevels {
 public:
  // The grey copy of this photograph, converted when it differs from the last one asked for.
  const GreyPicture& Of(const QImage& photo);

 private:
  GreyPicture grey_;
  qint64 photoKey_ = 0;  // the photograph the copy was taken from; 0 none yet
};

}  // namespace umbrane
