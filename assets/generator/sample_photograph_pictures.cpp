// The sample photographs as pictures: the drawn surfaces in their flat colours, pixel for
// pixel, so the PNG keeps exactly the grey levels the one-click extraction expects.

#include "assets/generator/generated_pictures.h"
#include "assets/generator/new_picture.h"
#include "assets/generator/sample_photographs.h"

namespace umbrane::generator {

QImage DrawSamplePhotographPicture(int set) {
  const std::optional<SamplePhotograph> photo = DrawSamplePhotograph(set);
  if (!photo) return {};
  QImage image = NewPicture(QSize(photo->width, photo->height), QImage::Format_RGB32);
  for (int row = 0; row < photo->height; ++row) {
    auto* const line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int column = 0; column < photo->width; ++column) {
      line[column] = 0xFF000000u | SurfaceColour(photo->SurfaceAt(column, row));
    }
  }
  return image;
}

}  // namespace umbrane::generator
