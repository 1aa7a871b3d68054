#pragma once
// The editor's two sample photographs, drawn from the sample line data: box buildings over
// each roof's plan footprint at the roof's height, on flat ground, seen by the camera the
// set's view geometry implies. The traced lines then lie exactly on the picture: every roof
// vertex on its roof's outline, every wall line on a wall edge.
//
// The pictures serve the one-click extraction as well as the eye, so they are flat fills in
// a few grey levels (floor((R + G + B) / 3)) without antialiasing: all roofs one grey in
// 190..230 and nothing else in that band; walls facing the camera 45 darker, side walls 75
// darker, ground and the lines parting touching roofs darker still.
//
// GUI-free: the generator turns the pixels into a PNG; the tests draw them again.

#include <cstdint>
#include <optional>
#include <vector>

namespace umbrane::generator {

enum class PhotoSurface : std::uint8_t {
  Ground,
  Roof,
  FacingWall,  // a wall whose face turns towards the camera
  SideWall,    // a wall seen at a glancing angle
  RoofParting  // a line between roofs of different buildings that would otherwise touch
};

struct SamplePhotograph {
  int width = 0;
  int height = 0;
  std::vector<PhotoSurface> surfaces;  // row by row from the top
  std::vector<std::int16_t> buildings;  // the roof or wall's building per pixel, -1 for ground

  PhotoSurface SurfaceAt(int column, int row) const;
  // The pixel under a photograph point: pixels from the centre, x right, y up.
  PhotoSurface SurfaceAtPoint(double x, double y) const;
};

// 0x00RRGGBB of each surface.
std::uint32_t SurfaceColour(PhotoSurface surface);
// floor((R + G + B) / 3) of a 0x00RRGGBB colour.
int GreyLevelOf(std::uint32_t rgb);

// Sample set 1 or 2's photograph; nothing for any other set.
std::optional<SamplePhotograph> DrawSamplePhotograph(int set);

// Where a point of the plan (metres, x to the photograph's right, y towards its top) at a
// height (metres) appears on set's photograph, in pixels from its centre with y up; nothing
// for a point behind the camera or a set that does not exist.
struct PhotoPoint {
  double x;
  double y;
};
std::optional<PhotoPoint> ProjectToSamplePhotograph(int set, double planX, double planY, double height);

}  // namespace umbrane::generator
