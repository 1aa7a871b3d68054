// The photograph's grey copy that the one-click roof reads.
#include "lineeditor/photo_grey_levels.h"

#include <gtest/gtest.h>

#include <QImage>

namespace umbrane {
namespace {

TEST(PhotoGreyLevels, EachPixelIsTheWholePartOfItsChannelsMean) {
  QImage photo(3, 2, QImage::Format_RGB32);
  const struct {
    int x, y;
    QRgb colour;
    // The three channels are summed, divided by 3 and cut, not rounded: (200, 201, 201) sums to
    // 602, a mean of 200.67, and must give 200.
    int grey;
  } pixels[] = {{0, 0, qRgb(255, 0, 0), 85},   {1, 0, qRgb(10, 20, 31), 20}, {2, 0, qRgb(255, 255, 255), 255},
                {0, 1, qRgb(0, 0, 0), 0},       {1, 1, qRgb(1, 1, 2), 1},     {2, 1, qRgb(200, 201, 201), 200}};
  for (const auto& pixel : pixels) photo.setPixel(pixel.x, pixel.y, pixel.colour);
  const GreyPicture grey = GreyLevelsOfPhoto(photo);
  ASSERT_EQ(grey.width(), 3);
  ASSERT_EQ(grey.height(), 2);
  for (const auto& pixel : pixels) {
    // Levels lie row by row with no padding between rows, so pixel (1, 1) of this 3-wide picture
    // is at index 1 * 3 + 1 = 4.
    EXPECT_EQ(grey.levels()[static_cast<std::size_t>(pixel.y * 3 + pixel.x)], pixel.grey) << pixel.x << "," << pixel.y;
  }
}

TEST(PhotoGreyLevels, ANewPhotographGivesANewCopyAndNoneAnEmptyOne) {
  // One object serves every call below, so a grey copy wrongly kept from the previous picture
  // would show.
  PhotoGreyLevels greys;
  QImage dark(4, 4, QImage::Format_RGB32);
  dark.fill(qRgb(30, 30, 30));
  QImage light(6, 2, QImage::Format_RGB32);
  light.fill(qRgb(210, 210, 210));
  EXPECT_EQ(greys.Of(dark).levels().front(), 30);
  EXPECT_EQ(greys.Of(light).width(), 6);
  EXPECT_EQ(greys.Of(light).levels().front(), 210);
  EXPECT_EQ(greys.Of(QImage()).width(), 0);
  // Returning to the first picture after the empty one must give its grey again.
  EXPECT_EQ(greys.Of(dark).levels().front(), 30);
}

}  // namespace
}  // namespace umbrane
