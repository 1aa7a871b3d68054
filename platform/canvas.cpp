#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/coverage_mask.h"
#include "platform/units.h"

namespace umbrane {
namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780;

QImage MakeOpaqueImage(int width, int height, OleColor fill) {
  QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
  image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
  image.fill(ToQRgb(fill));
  return image;
}

}  // namespace

Canvas::Canvas(int pixelWidth, int pixelHeight, OleColor backColor)
    : image_(MakeOpaqueImage(pixelWidth, pixelHeight, backColor)),
      scale_(pixelWidth, pixelHeight),
      backColor_(backColor) {}

void Canvas::Resize(int pixelWidth, int pixelHeight) {
  if (pixelWidth == image_.width() && pixelHeight == image_.height()) return;
  QImage resized = MakeOpaqueImage(pixelWidth, pixelHeight, backColor_);
  {
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
  }
  image_ = resized;
  scale_.ResizeKeepingUnitSize(pixelWidth, pixelHeight);
  NotifyChanged();
}

void Canvas::Scale(double left, double top, double width, double height) {
  scale_.Set(left, top, width, height);
}

void Canvas::ScalePixels() { scale_.SetPixels(); }

QPoint Canvas::ToDevice(double x, double y) const {
  return QPoint(scale_.ToDeviceX(x), scale_.ToDeviceY(y));
}

void Canvas::NotifyChanged() {
  if (Changed) Changed();
}

void Canvas::Apply(const CoverageMask& mask, OleColor color) {
  const QRgb pen = ToQRgb(color);
  if (drawMode_ == DrawMode::kXorPen) {
    const QRgb xorBits = pen & 0x00FFFFFFu;  // the image stays opaque
    mask.ForEachCovered([&](int x, int y) {
      auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
      row[x] ^= xorBits;
    });
  } else {
    mask.ForEachCovered([&](int x, int y) {
      reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = pen;
    });
  }
  NotifyChanged();
}

void Canvas::Cls() {
  if (!picture_.isNull() && picture_.size() == image_.size() && picture_.format() == image_.format() &&
      picture_.dotsPerMeterX() == image_.dotsPerMeterX() && picture_.dotsPerMeterY() == image_.dotsPerMeterY()) {
    // The picture covers the whole image: the image shares its pixels until the first
    // drawing over it, so a large photograph is not held twice by a canvas that only shows
    // it (a camera's picture takes 145 MB, the largest the editor opens 382 MB).
    image_ = picture_;
  } else {
    image_.fill(ToQRgb(backColor_));
    if (!picture_.isNull()) {
      QPainter painter(&image_);
      painter.drawImage(0, 0, picture_);
    }
  }
  CurrentX = 0.0;
  CurrentY = 0.0;
  NotifyChanged();
}

template <class Cover>
void Canvas::DrawPrimitive(Cover cover, OleColor color, double endX, double endY) {
  CoverageMask mask(image_.rect());
  cover(mask);
  Apply(mask, color);
  CurrentX = endX;
  CurrentY = endY;
}

void Canvas::PSet(double x, double y, OleColor color) {
  const QPoint p = ToDevice(x, y);
  DrawPrimitive([&](CoverageMask& mask) { mask.CoverPen(p.x(), p.y(), drawWidth_); }, color, x, y);
}

void Canvas::Line(double x1, double y1, double x2, double y2, OleColor color) {
  DrawPrimitive(
      [&](CoverageMask& mask) { mask.CoverLine(ToDevice(x1, y1), ToDevice(x2, y2), drawWidth_); },
      color, x2, y2);
}

void Canvas::Box(double x1, double y1, double x2, double y2, OleColor color) {
  DrawPrimitive(
      [&](CoverageMask& mask) {
        mask.CoverBoxOutline(ToDevice(x1, y1), ToDevice(x2, y2), drawWidth_);
      },
      color, x2, y2);
}

void Canvas::FilledBox(double x1, double y1, double x2, double y2, OleColor color) {
  DrawPrimitive(
      [&](CoverageMask& mask) { mask.CoverFilledBox(ToDevice(x1, y1), ToDevice(x2, y2)); }, color,
      x2, y2);
}

void Canvas::Circle(double x, double y, double radius, OleColor color) {
  const int radiusPixels = RoundToDevicePixel(std::fabs(radius) * scale_.PixelsPerUnitX());
  DrawPrimitive(
      [&](CoverageMask& mask) { mask.CoverCircle(ToDevice(x, y), radiusPixels, drawWidth_); },
      color, x, y);
}

void Canvas::DrawText(const QString& text) {
  if (text.isEmpty() || image_.isNull()) return;
  QPainter painter(&image_);
  // Text ignores the draw mode: it is always painted over what is there.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QFont font = MakeFont(font_);
  painter.setFont(font);
  painter.setPen(ToQColor(foreColor_));
  const QFontMetricsF metrics(font, &image_);
  const double left = scale_.ToDeviceXExact(CurrentX);
  const double top = scale_.ToDeviceYExact(CurrentY);
  painter.drawText(QPointF(RoundToDevicePixel(left), RoundToDevicePixel(top) + metrics.ascent()),
                   text);
}

void Canvas::Print(const QString& text) {
  DrawText(text);
  // Down by one text line, in whichever direction the scale's y runs.
  const double lineHeight = TextHeight(text.isEmpty() ? QStringLiteral("A") : text);
  CurrentX = scale_.Left();
  CurrentY += scale_.Height() < 0 ? -lineHeight : lineHeight;
  NotifyChanged();
}

void Canvas::PrintContinued(const QString& text) {
  DrawText(text);
  const double width = TextWidth(text);
  CurrentX += scale_.Width() < 0 ? -width : width;
  NotifyChanged();
}

double Canvas::TextWidth(const QString& text) const {
  const QFontMetricsF metrics(MakeFont(font_), &image_);
  return metrics.horizontalAdvance(text) / scale_.PixelsPerUnitX();
}

double Canvas::TextHeight(const QString& text) const {
  const QFontMetricsF metrics(MakeFont(font_), &image_);
  const int lines = std::max<int>(1, static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
  return metrics.height() * lines / scale_.PixelsPerUnitY();
}

int Canvas::Point(double x, double y) const {
  const QPoint p = ToDevice(x, y);
  if (!image_.rect().contains(p)) return -1;
  return static_cast<int>(FromQRgb(image_.pixel(p)));
}

void Canvas::PaintPicture(const QImage& picture, double x, double y, double width,
                          double height) {
  if (picture.isNull() || image_.isNull()) return;
  // The target spans from the given corner to the corner width and height away, in
  // whichever direction the scale runs; a zero extent means the picture's own size.
  const int left = scale_.ToDeviceX(x);
  const int top = scale_.ToDeviceY(y);
  const int right = width == 0.0 ? left + picture.width() : scale_.ToDeviceX(x + width);
  const int bottom = height == 0.0 ? top + picture.height() : scale_.ToDeviceY(y + height);
  const QRect target = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                             QSize(std::abs(right - left), std::abs(bottom - top)));
  if (target.isEmpty()) return;
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, picture);
  NotifyChanged();
}

void Canvas::SetPicture(QImage picture) {
  if (!picture.isNull()) {
    // In the image's form and resolution, so that the image can share the picture's pixels
    // (Cls). Both change the picture in place when nobody else holds it, else they copy it.
    picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    picture.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    picture.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
  }
  picture_ = std::move(picture);
  Cls();
}

}  // namespace umbrane
