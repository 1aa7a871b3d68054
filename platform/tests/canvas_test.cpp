/*
 * Checks Canvas by drawing on small images and reading pixels back. The tests cover the two draw
 * modes, user scales, text placement, clearing, pictures and resizing. Several use a y-up scale,
 * where the expected device pixel follows from the scale's origin and direction. Exact pixels are
 * compared for shapes, and bounds with some tolerance for text, whose glyphs depend on the
 * installed font.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/canvas.h"

namespace umbrane {
namespace {

// A background where every pixel differs from its neighbours, so a pixel toggled twice
// or missed by the second draw cannot hide.
void PaintNoise(Canvas& canvas) {
  // Copy mode makes the noise independent of what the canvas held. It stays set afterwards, so a
  // caller that wants XOR must select it after this.
  canvas.SetDrawMode(DrawMode::kCopyPen);
  for (int y = 0; y < canvas.PixelHeight(); ++y)
    for (int x = 0; x < canvas.PixelWidth(); ++x)
      canvas.PSet(x, y, Rgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x ^ y) & 0xFF));
}

// The name identifies the shape in a failure message. The closure sets its own width but not the
// draw mode, so the same call can both draw and erase.
struct Primitive {
  std::string name;
  std::function<void(Canvas&)> draw;
};

// Builds 22 shapes for each of four widths, 88 in all: 16 lines, two boxes, two circles, a point
// and a line that leaves the canvas.
std::vector<Primitive> PrimitivesToErase() {
  std::vector<Primitive> all;
  const OleColor pen = Rgb(0, 255, 200);
  for (int width : {1, 2, 3, 6}) {
    const std::string w = " width " + std::to_string(width);
    // Lines from the centre into every octant, and the same lines drawn the other way.
    const int ends[][2] = {{37, 25}, {25, 37}, {15, 37}, {3, 25}, {3, 15}, {15, 3}, {25, 3}, {37, 15}};
    for (const auto& e : ends) {
      const std::string at = std::to_string(e[0]) + "," + std::to_string(e[1]);
      // Captured by value, since the closures run after the loop variables and the table of end
      // points are gone.
      all.push_back({"line to " + at + w, [=](Canvas& c) { c.SetDrawWidth(width); c.Line(20, 20, e[0], e[1], pen); }});
      all.push_back({"line from " + at + w, [=](Canvas& c) { c.SetDrawWidth(width); c.Line(e[0], e[1], 20, 20, pen); }});
    }
    all.push_back({"box" + w, [=](Canvas& c) { c.SetDrawWidth(width); c.Box(5, 30, 33, 8, Rgb(200, 200, 200)); }});
    all.push_back({"filled box" + w, [=](Canvas& c) { c.SetDrawWidth(width); c.FilledBox(4, 4, 14, 12, kWhite); }});
    all.push_back({"circle" + w, [=](Canvas& c) { c.SetDrawWidth(width); c.Circle(20, 20, 2, Rgb(0, 200, 60)); }});
    all.push_back({"big circle" + w, [=](Canvas& c) { c.SetDrawWidth(width); c.Circle(20, 20, 15, pen); }});
    // Pixel 39 is the last row and column of the 40 pixel canvas, so without a scale a wide point
    // is clipped at the corner.
    all.push_back({"point" + w, [=](Canvas& c) { c.SetDrawWidth(width); c.PSet(39, 39, pen); }});
    all.push_back({"partly outside" + w, [=](Canvas& c) { c.SetDrawWidth(width); c.Line(-10, 5, 50, 30, pen); }});
  }
  return all;
}

TEST(Canvas, XorDrawnTwiceRestoresEveryPixel) {
  for (const Primitive& primitive : PrimitivesToErase()) {
    for (bool yUp : {false, true}) {
      Canvas canvas(40, 40);
      // A user point (x, y) lands on device (x - 0.5, 39.5 - y), so the centre (20, 20) falls on
      // 19.5, 19.5. Rounding must choose the same pixels in both draws.
      PaintNoise(canvas);
      // The same shapes under a y-up scale with a fractional origin.
      if (yUp) canvas.Scale(0.5, 39.5, 40, -40);
      // A deep copy, so later drawing cannot reach the image it is compared with.
      const QImage before = canvas.Image().copy();
      canvas.SetDrawMode(DrawMode::kXorPen);
      primitive.draw(canvas);
      // Without this check a shape that draws nothing would pass as perfectly erased.
      EXPECT_NE(canvas.Image(), before) << primitive.name;
      primitive.draw(canvas);
      EXPECT_EQ(canvas.Image(), before) << primitive.name << (yUp ? " (y up)" : "");
    }
  }
}

TEST(Canvas, XorShowsThePenXoredWithTheBackgroundOncePerPixel) {
  // XOR with white inverts each channel of the pen: 200 becomes 255 - 200 = 55, and 0 becomes 255.
  const struct { OleColor pen; QColor overWhite; } cases[] = {
      {Rgb(0, 255, 200), QColor(255, 0, 55)},
      {Rgb(200, 200, 200), QColor(55, 55, 55)},
      {Rgb(0, 200, 60), QColor(255, 55, 195)},
      {Rgb(0, 150, 60), QColor(255, 105, 195)},
  };
  for (const auto& c : cases) {
    Canvas canvas(30, 30);
    canvas.SetDrawMode(DrawMode::kXorPen);
    canvas.SetDrawWidth(2);
    canvas.Box(3, 3, 20, 20, c.pen);  // corners and joins are where a pixel could toggle twice
    // At width 2 the edges at 3 and 20 also cover 4 and 21, so these points are two opposite
    // corners, the second row of the top edge and the top right join. A pixel toggled twice would
    // be white again.
    for (const QPoint p : {QPoint(3, 3), QPoint(21, 21), QPoint(10, 4), QPoint(20, 3)})
      EXPECT_EQ(canvas.Image().pixelColor(p), c.overWhite) << p.x() << "," << p.y();
    // The inside of an outlined box stays untouched.
    EXPECT_EQ(canvas.Image().pixelColor(10, 10), QColor(255, 255, 255));
  }
}

TEST(Canvas, CopyModeSetsThePenColourAndStateStaysAsLastSet) {
  Canvas canvas(20, 20);
  canvas.SetDrawMode(DrawMode::kXorPen);
  canvas.SetDrawWidth(2);
  canvas.SetForeColor(Rgb(1, 2, 3));
  canvas.Line(0, 0, 5, 5, kWhite);
  canvas.Cls();
  // Cls clears the drawing but keeps the draw mode, the width and the pen colour.
  EXPECT_EQ(canvas.GetDrawMode(), DrawMode::kXorPen);
  EXPECT_EQ(canvas.DrawWidth(), 2);
  EXPECT_EQ(canvas.ForeColor(), Rgb(1, 2, 3));
  canvas.SetDrawMode(DrawMode::kCopyPen);
  canvas.Line(2, 10, 12, 10, Rgb(255, 0, 200));
  EXPECT_EQ(canvas.Point(7, 10), static_cast<int>(Rgb(255, 0, 200)));
  EXPECT_EQ(canvas.Point(7, 11), static_cast<int>(Rgb(255, 0, 200)));  // width 2
  // A line leaves the current position at its end point.
  EXPECT_DOUBLE_EQ(canvas.CurrentX, 12);
  EXPECT_DOUBLE_EQ(canvas.CurrentY, 10);
}

TEST(Canvas, FilledBoxCoversBothCornersWhateverTheWidthAndScale) {
  Canvas canvas(100, 100);
  // A user point (x, y) maps to device (x + 50, 50 - y), so the box from (-2, -2) to (2, 2) covers
  // columns and rows 48 to 52.
  canvas.Scale(-50, 50, 100, -100);  // origin in the middle, y up
  canvas.SetDrawWidth(5);
  canvas.FilledBox(-2, -2, 2, 2, Rgb(0xC0, 0, 0));
  int painted = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) painted += canvas.Image().pixel(x, y) != 0xFFFFFFFFu;
  // 5 by 5 pixels. The draw width of 5 must not add an outline around them.
  EXPECT_EQ(painted, 25);
  EXPECT_EQ(canvas.Image().pixelColor(48, 48), QColor(0xC0, 0, 0));
  EXPECT_EQ(canvas.Image().pixelColor(52, 52), QColor(0xC0, 0, 0));
}

TEST(Canvas, PointReadsBackAndIsMinusOneOutside) {
  Canvas canvas(10, 10, Rgb(1, 2, 3));
  canvas.PSet(4, 5, Rgb(9, 8, 7));
  EXPECT_EQ(canvas.Point(4, 5), static_cast<int>(Rgb(9, 8, 7)));
  EXPECT_EQ(canvas.Point(0, 0), static_cast<int>(Rgb(1, 2, 3)));
  EXPECT_EQ(canvas.Point(-1, 0), -1);
  // Column 10 is the first one outside a canvas 10 pixels wide.
  EXPECT_EQ(canvas.Point(10, 3), -1);
}

// Smallest rectangle around all pixels that differ from the background, found by uniting 1 by 1
// rectangles. It is empty when nothing was drawn, which is why callers assert on that first.
QRect InkBounds(const QImage& image, QRgb background) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST(Canvas, TextIsAnchoredAtItsTopLeftAndAlwaysCopied) {
  Canvas canvas(120, 60);
  canvas.SetDrawMode(DrawMode::kXorPen);  // text must ignore it
  canvas.SetFont(FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 14, true});
  canvas.SetForeColor(Rgb(128, 128, 128));
  canvas.CurrentX = 8;
  canvas.CurrentY = 8;
  canvas.Print(QStringLiteral("30m"));
  const QRect ink = InkBounds(canvas.Image(), 0xFFFFFFFFu);
  ASSERT_FALSE(ink.isEmpty());
  // The ink may start a little right of and below the anchor, because a glyph has its own margins,
  // but never before it.
  EXPECT_GE(ink.left(), 8);
  EXPECT_LE(ink.left(), 10);
  EXPECT_GE(ink.top(), 8);
  EXPECT_LE(ink.top(), 14);
  // Drawing the same text again in "XOR" does not erase it.
  canvas.CurrentX = 8;
  canvas.CurrentY = 8;
  canvas.Print(QStringLiteral("30m"));
  // Real XOR drawing would have cleared the first text and left no ink.
  EXPECT_EQ(InkBounds(canvas.Image(), 0xFFFFFFFFu), ink);
  // Print moved down one line and back to the left edge.
  EXPECT_DOUBLE_EQ(canvas.CurrentX, 0);
  EXPECT_GT(canvas.CurrentY, 8);
}

TEST(Canvas, TextPositionFollowsAYUpScale) {
  Canvas canvas(200, 200);
  canvas.Scale(-100, 100, 200, -200);
  canvas.CurrentX = 10;
  canvas.CurrentY = 20;  // 20 units above the middle: device row 80
  canvas.Print(QStringLiteral("緯度：35.5°"));
  const QRect ink = InkBounds(canvas.Image(), 0xFFFFFFFFu);
  ASSERT_FALSE(ink.isEmpty());
  // The scale puts x 10 at device column 10 + 100 = 110.
  EXPECT_NEAR(ink.left(), 110, 2);
  EXPECT_GE(ink.top(), 80);
  EXPECT_LE(ink.top(), 86);
  EXPECT_LT(canvas.CurrentY, 20);  // the next line lies below, at a smaller y
  EXPECT_GT(canvas.TextWidth(QStringLiteral("日照")), 0);
}

TEST(Canvas, ClsClearsToBackColourOrPictureAndResetsThePosition) {
  Canvas canvas(20, 10, Rgb(0xD0, 0xD0, 0xFF));
  canvas.Line(0, 0, 19, 9, kBlack);
  canvas.CurrentX = 5;
  canvas.Cls();
  EXPECT_EQ(canvas.Point(10, 5), static_cast<int>(Rgb(0xD0, 0xD0, 0xFF)));
  EXPECT_DOUBLE_EQ(canvas.CurrentX, 0);
  // Smaller than the canvas, so the picture covers only the top left 4 by 4 pixels: (1, 0) shows
  // it and (10, 0) still shows the back colour.
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(QColor(10, 20, 30));
  canvas.SetPicture(picture);
  canvas.Line(0, 0, 19, 0, kBlack);
  canvas.Cls();
  EXPECT_EQ(canvas.Point(1, 0), static_cast<int>(Rgb(10, 20, 30)));
  EXPECT_EQ(canvas.Point(10, 0), static_cast<int>(Rgb(0xD0, 0xD0, 0xFF)));
  // A null image removes the picture, and the back colour returns without a call to Cls.
  canvas.SetPicture(QImage());
  EXPECT_EQ(canvas.Point(1, 0), static_cast<int>(Rgb(0xD0, 0xD0, 0xFF)));
}

// A picture that covers the whole canvas is shown without a second copy of its pixels,
// whatever form and resolution it came in; drawing over it, in either draw mode, leaves
// the picture itself as it was, and Cls shows it clean again.
TEST(Canvas, APictureCoveringTheCanvasIsSharedUntilDrawnOver) {
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
    SCOPED_TRACE(format);
    QImage picture(20, 10, format);
    picture.fill(QColor(10, 20, 30));
    picture.setDotsPerMeterX(2835);  // 72 DPI, as a camera's file may say
    picture.setDotsPerMeterY(2835);
    Canvas canvas(20, 10);
    canvas.SetPicture(std::move(picture));
    // Equal addresses prove that both images share one buffer, which a comparison of pixels could
    // not show.
    EXPECT_EQ(canvas.Image().constBits(), canvas.Picture().constBits());
    // 3780 dots per metre is 96 DPI, in place of the picture's own 72.
    EXPECT_EQ(canvas.Image().dotsPerMeterY(), 3780);  // text keeps its size on the canvas
    Canvas twin(20, 10);
    twin.SetPicture(canvas.Picture());
    EXPECT_EQ(twin.Image().constBits(), canvas.Picture().constBits());

    // Each drawing must detach the canvas from the shared buffer. The picture and the twin canvas
    // are read afterwards to show that neither changed.
    canvas.SetDrawMode(DrawMode::kXorPen);
    canvas.Line(0, 0, 19, 0, kWhite);
    canvas.SetDrawMode(DrawMode::kCopyPen);
    canvas.Line(0, 5, 19, 5, kBlack);
    EXPECT_NE(canvas.Point(1, 0), static_cast<int>(Rgb(10, 20, 30)));
    EXPECT_EQ(canvas.Point(1, 5), static_cast<int>(kBlack));
    EXPECT_EQ(canvas.Picture().pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(canvas.Picture().pixel(1, 5), qRgb(10, 20, 30));
    EXPECT_EQ(twin.Point(1, 0), static_cast<int>(Rgb(10, 20, 30)));
    canvas.Cls();
    EXPECT_EQ(canvas.Point(1, 0), static_cast<int>(Rgb(10, 20, 30)));
    EXPECT_EQ(canvas.Point(1, 5), static_cast<int>(Rgb(10, 20, 30)));
  }
}

TEST(Canvas, PaintPictureStretchesIntoTheUserRectangle) {
  Canvas canvas(40, 40);
  canvas.Scale(0, 40, 40, -40);  // y up
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.fill(QColor(0, 0, 255));
  canvas.PaintPicture(picture, 10, 30, 20, -20);  // from (10,30) down to (30,10)
  // The picture fills device columns and rows 10 to 30. The next two points lie to its left and
  // above it.
  EXPECT_EQ(canvas.Point(20, 20), static_cast<int>(Rgb(0, 0, 255)));
  EXPECT_EQ(canvas.Point(5, 20), static_cast<int>(kWhite));
  EXPECT_EQ(canvas.Point(20, 35), static_cast<int>(kWhite));
}

TEST(Canvas, ResizeKeepsTheDrawingAndTheUnitSize) {
  Canvas canvas(20, 20);
  canvas.Scale(0, 0, 10, 10);  // 2 px per unit
  canvas.FilledBox(1, 1, 2, 2, kBlack);
  canvas.Resize(40, 30);
  EXPECT_EQ(canvas.Point(1.5, 1.5), static_cast<int>(kBlack));
  // At 2 pixels per unit, 40 by 30 pixels are 20 by 15 units: resizing extends the scale and does
  // not stretch it.
  EXPECT_DOUBLE_EQ(canvas.ScaleWidth(), 20);
  EXPECT_DOUBLE_EQ(canvas.ScaleHeight(), 15);
  // Device pixel (30, 24), in the area that the resize added.
  EXPECT_EQ(canvas.Point(15, 12), static_cast<int>(kWhite));
}

}  // namespace
}  // namespace umbrane
