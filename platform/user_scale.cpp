/*
 * Converts between a picture box's user coordinates and its pixels, each axis on its own. Set and
 * the resize store offset, extent and pixel size; the conversions compute from these on each call,
 * and only ToDeviceX and ToDeviceY round.
 */
#include "platform/user_scale.h"

#include <cmath>

#include "platform/units.h"

namespace umbrane {

UserScale::UserScale(int pixelWidth, int pixelHeight)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), width_(pixelWidth), height_(pixelHeight) {}

void UserScale::Set(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  // A zero extent would make every conversion divide by zero; such a scale is kept as
  // one unit per pixel along that axis.
  width_ = width != 0.0 ? width : pixelWidth_;
  height_ = height != 0.0 ? height : pixelHeight_;
}

void UserScale::SetPixels() { Set(0.0, 0.0, pixelWidth_, pixelHeight_); }

void UserScale::ResizeKeepingUnitSize(int pixelWidth, int pixelHeight) {
  // Needs the old pixel size, so it runs before that is overwritten below: 100 units over 200
  // pixels become 150 over 300, still 2 pixels a unit.
  if (pixelWidth_ > 0) width_ = width_ * pixelWidth / pixelWidth_;
  else width_ = pixelWidth;
  if (pixelHeight_ > 0) height_ = height_ * pixelHeight / pixelHeight_;
  else height_ = pixelHeight;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  // A box shrunk to 0 pixels keeps extent 0 even after this, so its next resize starts at one unit
  // per pixel.
  if (width_ == 0.0) width_ = pixelWidth_;
  if (height_ == 0.0) height_ = pixelHeight_;
}

double UserScale::ToDeviceXExact(double x) const {
  return width_ == 0.0 ? 0.0 : (x - left_) * pixelWidth_ / width_;
}
double UserScale::ToDeviceYExact(double y) const {
  // A negative height flips the axis: with top 10, height -10 and 200 pixels, y = 10 gives 0 and y
  // = 0 gives 200.
  return height_ == 0.0 ? 0.0 : (y - top_) * pixelHeight_ / height_;
}
int UserScale::ToDeviceX(double x) const { return RoundToDevicePixel(ToDeviceXExact(x)); }
int UserScale::ToDeviceY(double y) const { return RoundToDevicePixel(ToDeviceYExact(y)); }

double UserScale::PixelsPerUnitX() const {
  return width_ == 0.0 ? 1.0 : std::fabs(pixelWidth_ / width_);
}
double UserScale::PixelsPerUnitY() const {
  return height_ == 0.0 ? 1.0 : std::fabs(pixelHeight_ / height_);
}

double UserScale::ToUserX(double px) const {
  return pixelWidth_ == 0 ? left_ : left_ + px * width_ / pixelWidth_;
}
double UserScale::ToUserY(double py) const {
  return pixelHeight_ == 0 ? top_ : top_ + py * height_ / pixelHeight_;
}

}  // namespace umbrane
