// The user coordinate system of a picture box: ScaleLeft, ScaleTop, ScaleWidth and
// ScaleHeight mapped linearly onto the box's inner pixels. A negative ScaleHeight means
// y grows upwards; the scale may be anisotropic.
//
//   device to user: X = ScaleLeft + px * ScaleWidth / W
//   user to device: px = (X - ScaleLeft) * W / ScaleWidth, rounded by RoundToDevicePixel
#pragma once

namespace umbrane {

class UserScale {
 public:
  // Pixel units over a box of the given inner size.
  UserScale(int pixelWidth = 0, int pixelHeight = 0);

  void Set(double left, double top, double width, double height);
  // Back to one unit per pixel with the origin at the top-left corner.
  void SetPixels();

  // A resized box keeps ScaleLeft, ScaleTop and the pixel size of one unit, so drawings
  // made after the resize still land where the unit says.
  void ResizeKeepingUnitSize(int pixelWidth, int pixelHeight);

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }

  // Exact (unrounded) device coordinates of a user point.
  double ToDeviceXExact(double x) const;
  double ToDeviceYExact(double y) const;
  int ToDeviceX(double x) const;
  int ToDeviceY(double y) const;
  // Device pixels per user unit along x and y (absolute values).
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;

  double ToUserX(double px) const;
  double ToUserY(double py) const;

 private:
  int pixelWidth_;
  int pixelHeight_;
  double left_ = 0.0;
  double top_ = 0.0;
  double width_;
  double height_;
};

}  // namespace umbrane
