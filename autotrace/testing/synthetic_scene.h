#pragma once
// Pictures of flat-shaded box buildings for the extraction's tests and benchmark: a tiny
// polygon filler over grey levels, and the scenes the tests share. Positions are photo
// coordinates (pixels from the picture centre, x right, y up); a pixel is filled when the
// photo position it is read at lies inside the polygon, so whole-numbered corners shifted
// by half a pixel give exact pixel boxes.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "autotrace/grey_picture.h"

namespace umbrane::testing {

using Polygon = std::vector<std::pair<double, double>>;

// The greys of the sample photographs: light roofs, sunlit walls 45 darker, side walls
// darker still, and dark ground that can seed no wall.
constexpr std::uint8_t kRoofGrey = 210;
constexpr std::uint8_t kWallGrey = 165;
constexpr std::uint8_t kSideWallGrey = 135;
constexpr std::uint8_t kGroundGrey = 80;

class SceneCanvas {
 public:
  SceneCanvas(int width, int height, std::uint8_t background)
      : width_(width), height_(height), levels_(static_cast<std::size_t>(width) * height, background) {}

  // Even-odd fill; the pixel (column, row) is read at photo (column - w/2, h/2 - row).
  void FillPolygon(const Polygon& corners, std::uint8_t grey) {
    for (int row = 0; row < height_; ++row) {
      const double y = height_ / 2.0 - row;
      for (int column = 0; column < width_; ++column) {
        const double x = column - width_ / 2.0;
        if (Inside(corners, x, y)) levels_[static_cast<std::size_t>(row) * width_ + column] = grey;
      }
    }
  }
  // The pixels whose photo positions x0..x1 by y0..y1 (whole numbers, both ends included).
  void FillBox(int x0, int y0, int x1, int y1, std::uint8_t grey) {
    FillPolygon({{x0 - 0.5, y0 - 0.5}, {x1 + 0.5, y0 - 0.5}, {x1 + 0.5, y1 + 0.5}, {x0 - 0.5, y1 + 0.5}}, grey);
  }
  // The pixel that photo (x, y) is read from.
  void Set(double x, double y, std::uint8_t grey) {
    const int column = static_cast<int>(std::floor(x + width_ / 2.0));
    const int row = static_cast<int>(std::floor(height_ / 2.0 - y));
    if (column >= 0 && column < width_ && row >= 0 && row < height_) levels_[static_cast<std::size_t>(row) * width_ + column] = grey;
  }

  GreyPicture Picture() const { return GreyPicture(width_, height_, levels_); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  static bool Inside(const Polygon& corners, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const auto [xi, yi] = corners[i];
      const auto [xj, yj] = corners[j];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> levels_;
};

// A box building seen obliquely: its roof (left, bottom)..(right, top) and, below the
// roof's lower edge, the camera-facing wall `wallHeight` pixels high, narrowing by
// `slant` pixels on each side towards its foot.
inline void DrawBoxBuilding(SceneCanvas& canvas, int left, int bottom, int right, int top, int wallHeight,
                            std::uint8_t wallGrey = kWallGrey, double slant = 3.0, std::uint8_t roofGrey = kRoofGrey) {
  canvas.FillPolygon({{left - 0.5, bottom - 0.5},
                      {right + 0.5, bottom - 0.5},
                      {right + 0.5 - slant, bottom - 0.5 - wallHeight},
                      {left - 0.5 + slant, bottom - 0.5 - wallHeight}},
                     wallGrey);
  canvas.FillBox(left, bottom, right, top, roofGrey);
}

// The corners of a rectangle w x h turned by `degrees` about (cx, cy).
inline Polygon RotatedRectangle(double cx, double cy, double w, double h, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  Polygon corners;
  for (const auto& [dx, dy] : Polygon{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}) {
    corners.emplace_back(cx + dx * c - dy * s, cy + dx * s + dy * c);
  }
  return corners;
}

}  // namespace umbrane::testing
