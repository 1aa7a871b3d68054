// Checks what the build drew: the embedded pictures, the pointer files, the manual pages and
// the staged application folder, as the program will find them.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include "assets/builtin_pictures.h"
#include "assets/coastline_data.h"
#include "platform/pointer_file.h"

namespace umbrane {
namespace {

namespace pictures = builtin_pictures;

const QString kAppFolder = QStringLiteral(UMBRANE_APP_FOLDER);

class GeneratedAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pictures::InitBuiltinPictures(); }
};

TEST_F(GeneratedAssets, EveryBuiltinPictureLoadsAtTheSizeItsWindowShows) {
  struct Expected {
    const char* path;
    int width;
    int height;
  };
  const Expected expected[] = {
      {pictures::kSplash, 600, 455},           {pictures::kTitleOverlay, 600, 455},
      {pictures::kSun, 17, 18},                {pictures::kSunBehindObstacle, 17, 18},
      {pictures::kDemoMarkerFrame, 133, 37},   {pictures::kDemoMessageFrame, 509, 89},
      {pictures::kPanRight, 24, 24},           {pictures::kPanDown, 24, 24},
      {pictures::kPanUp, 24, 24},              {pictures::kPanLeft, 24, 24},
      {pictures::kDemoButton, 80, 42},         {pictures::kPopupMenuPoint, 281, 146},
      {pictures::kPopupMenuOneTime, 282, 145}, {pictures::kPopupMenuDailyMean, 281, 161},
      {pictures::kEditorFileMenu, 150, 139},   {pictures::kLargePointerArrow, 309, 249},
      {pictures::kMousePointer, 37, 49},       {pictures::kEllipseOutline, 201, 113},
      {pictures::kRedPen, 32, 32},             {pictures::kBluePen, 32, 32},
      {pictures::kYellowArrow, 32, 32},        {pictures::kHourglass, 32, 32},
      {pictures::kNorthDial, 180, 160},        {pictures::kNorthDialMarker, 14, 14},
  };
  for (const Expected& picture : expected) {
    const QImage image(QString::fromLatin1(picture.path));
    EXPECT_FALSE(image.isNull()) << picture.path;
    EXPECT_EQ(image.width(), picture.width) << picture.path;
    EXPECT_EQ(image.height(), picture.height) << picture.path;
  }
}

TEST_F(GeneratedAssets, SplashKeepsItsTopRightCornerPlainForTheVersionLabel) {
  // The yellow version label lies over the top right corner: it must stay dark and even.
  const QImage splash(QString::fromLatin1(pictures::kSplash));
  ASSERT_FALSE(splash.isNull());
  for (int y = 4; y < 60; y += 4) {
    for (int x = 440; x < 596; x += 4) {
      EXPECT_LT(qGray(splash.pixel(x, y)), 80) << x << "," << y;
    }
  }
}

TEST_F(GeneratedAssets, EmbeddedCoastlineParsesAndCoversTokyo) {
  QFile file(QString::fromLatin1(pictures::kJapanCoastline));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  const auto result = ParseCoastline(std::string_view(text.constData(), text.size()));
  ASSERT_TRUE(result.data.has_value()) << result.error;
  bool tokyoCovered = false;
  for (const CoastlinePolyline& polyline : result.data->polylines) {
    tokyoCovered = tokyoCovered || polyline.bounds.Contains({139.7, 35.7});
  }
  EXPECT_TRUE(tokyoCovered);
}

// Each tool takes its point at a fixed offset from the pointer's hot spot (screen pixels, y
// down); the picture must end exactly there.
TEST_F(GeneratedAssets, EveryPointerFilePutsItsTipAtItsToolsPenOffset) {
  struct Pointer {
    const char* file;
    int offsetX;   // pen point minus hot spot
    int offsetY;
    int pointsX;   // the direction the tip points, or 0, 0 for a cross or lens
    int pointsY;
  };
  const Pointer pointers[] = {
      {"RedPen.ICO", -14, -14, -1, -1},  {"BluePen.ICO", -14, -14, -1, -1},
      {"MovePen.ICO", -13, -13, -1, -1}, {"POINT14.ICO", -13, -13, -1, -1},
      {"AddPen.ICO", -1, 0, -1, 1},      {"Remove.ICO", -1, 0, -1, 1},
      {"ARW10NW2.ICO", -10, -10, -1, -1}, {"Push.Ico", 0, 0, 0, -1},
      {"Magnify.cur", 0, 0, 0, 0},       {"CROSS01.CUR", 0, 0, 0, 0},
  };
  for (const Pointer& pointer : pointers) {
    SCOPED_TRACE(pointer.file);
    const auto picture = ReadPointerFile(
        QDir(kAppFolder).filePath(QStringLiteral("ico/") + pointer.file).toStdString());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->height, 32);
    EXPECT_EQ(picture->hotSpotX, 16);
    EXPECT_EQ(picture->hotSpotY, 16);

    const int tipX = picture->hotSpotX + pointer.offsetX;
    const int tipY = picture->hotSpotY + pointer.offsetY;
    if (pointer.pointsX == 0 && pointer.pointsY == 0) {
      // Cross and lens: their drawing surrounds the hot spot symmetrically.
      for (int d : {-7, 7}) {
        EXPECT_TRUE(picture->IsOpaqueAt(tipX + d, tipY) || picture->IsOpaqueAt(tipX + d + 1, tipY));
        EXPECT_TRUE(picture->IsOpaqueAt(tipX, tipY + d) || picture->IsOpaqueAt(tipX, tipY + d + 1));
      }
      continue;
    }
    EXPECT_TRUE(picture->IsOpaqueAt(tipX, tipY));
    // Nothing beyond the tip in the direction it points (for a slanting pen, not even on
    // the two pixels beside that direction).
    EXPECT_FALSE(picture->IsOpaqueAt(tipX + pointer.pointsX, tipY + pointer.pointsY));
    EXPECT_FALSE(picture->IsOpaqueAt(tipX + 2 * pointer.pointsX, tipY + 2 * pointer.pointsY));
    if (pointer.pointsX != 0 && pointer.pointsY != 0) {
      EXPECT_FALSE(picture->IsOpaqueAt(tipX + pointer.pointsX, tipY));
      EXPECT_FALSE(picture->IsOpaqueAt(tipX, tipY + pointer.pointsY));
    }
    // The pen's body follows behind the tip.
    EXPECT_TRUE(picture->IsOpaqueAt(tipX - 2 * pointer.pointsX, tipY - 2 * pointer.pointsY));
  }
}

TEST_F(GeneratedAssets, ManualPagesExistUnderTheirExactNamesAtThePageAspect) {
  struct Page {
    const char* path;
    int pageHeight;
  };
  const Page pages[] = {
      {"Pic00/Manual20.jpg", 1193}, {"Pic00/Manual21.jpg", 1193}, {"Pic00/Manual22.jpg", 1193},
      {"Pic00/Manual23.jpg", 1193}, {"Pic00/Manual24.jpg", 1193}, {"Pic00/Manual25.jpg", 1193},
      {"Pic01/Manua40.jpg", 1193},  {"Pic01/Manua41.jpg", 1193},  {"Pic01/Manua42.jpg", 1193},
      {"Pic01/Manua43.jpg", 1109},  {"Pic01/Manua44.jpg", 1109},  {"Pic01/Manua45.jpg", 1193},
      {"Pic01/Manua46.jpg", 1193},  {"Pic01/Manua47.jpg", 1193},  {"Pic01/Manua60.jpg", 1193},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.path);
    QImageReader reader(QDir(kAppFolder).filePath(QString::fromLatin1(page.path)));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    // The viewer stretches a page to 850 x 1.2 x height units of a 753 x 657 pixel area that
    // spans 850 x 900 units; pages are drawn at twice that size.
    const double shownAspect = (1.2 * page.pageHeight * 657.0 / 900.0) / 753.0;
    EXPECT_EQ(image.width(), 1506);
    EXPECT_NEAR(static_cast<double>(image.height()) / image.width(), shownAspect, 0.001);
    // Not blank: the title band and the body carry dark text.
    int darkPixels = 0;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) darkPixels += qGray(image.pixel(x, y)) < 100;
    }
    EXPECT_GT(darkPixels, 2000);
  }
}

TEST_F(GeneratedAssets, ApplicationFolderHoldsTheRunTimeFolders) {
  const QDir app(kAppFolder);
  for (const char* folder : {"data0", "Sample1", "ico", "Pic00", "Pic01"}) {
    EXPECT_TRUE(app.exists(QString::fromLatin1(folder))) << folder;
  }
}

}  // namespace
}  // namespace umbrane
