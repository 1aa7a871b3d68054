#include "assets/generator/sample_photographs.h"

#include <algorithm>
#include <cmath>

#include "core/numeric_rules.h"
#include "core/site_model.h"
#include "datafiles/line_data_file.h"
#include "obliqueedit/geometry/angle_units.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "obliqueedit/geometry/plan_conversion.h"
#include "obliqueedit/geometry/tilted_projection.h"
#include "samples/sample_line_data.h"

namespace umbrane::generator {
namespace {

// A wall counts as facing the camera when its face turns less than this from the camera's
// side: the camera looks along the plan's +y, so such a wall shows its full face below its
// roof, as the front of a building does on an oblique photograph.
constexpr double kFacingWallLimitDegrees = 45.0;

struct Point {
  double x;
  double y;
};

// The pinhole camera of a set: it stands above the plan point (0, -H sin theta) at the
// altitude H cos theta, looks down at the plan origin tilted theta from the vertical, and
// its focal length is 0.85 photo widths in pixels (the editor's metres per pixel).
struct Camera {
  double theta = 0.0;
  double H = 0.0;
  double focalPixels = 0.0;
  double meterPerPixel = 0.0;
};

// Plan point (metres) at a height seen at a photograph point: the editor's own conversion.
// Along one pixel's ray the plan point moves linearly with the height.
struct Ray {
  Point ground;     // plan point at height 0
  Point perMetre;   // change of the plan point per metre of height
  Point At(double height) const { return {ground.x + height * perMetre.x, ground.y + height * perMetre.y}; }
};

std::optional<Ray> RayThrough(const Camera& camera, double x, double y) {
  const double X = camera.meterPerPixel * x;
  const double Y = camera.meterPerPixel * y;
  const std::optional<TiltedProjectScale> scale = ComputeTiltedProjectScale(camera.theta, camera.H, X, Y);
  if (!scale) return std::nullopt;
  const auto planAt = [&](double h) -> std::optional<Point> {
    const std::optional<double> px = ComputeTiltedHeightCorrection(camera.theta, camera.H, Y, h, scale->P);
    const std::optional<double> py = ComputeTiltedOffset(camera.theta, camera.H, Y, h);
    if (!px || !py) return std::nullopt;
    return Point{*px, *py};
  };
  const std::optional<Point> ground = planAt(0.0);
  const std::optional<Point> up = planAt(1.0);
  if (!ground || !up) return std::nullopt;
  return Ray{*ground, {up->x - ground->x, up->y - ground->y}};
}

std::optional<PhotoPoint> Project(const Camera& camera, double planX, double planY, double height) {
  const double s = std::sin(camera.theta);
  const double c = std::cos(camera.theta);
  const double dx = planX;
  const double dy = planY + camera.H * s;
  const double dz = height - camera.H * c;
  const double depth = dy * s - dz * c;
  if (!(depth > 0.0)) return std::nullopt;
  return PhotoPoint{camera.focalPixels * dx / depth, camera.focalPixels * (dy * c + dz * s) / depth};
}

// One box building: its roof outline on the photograph (whole pixels), its footprint on the
// plan, its height, which of its walls face the camera, and the photograph area it covers.
struct Building {
  std::vector<Point> roof;       // photograph pixels, without the closing copy
  std::vector<Point> footprint;  // plan metres, the same vertices
  std::vector<bool> facing;      // wall i runs from vertex i to vertex i + 1
  double height = 0.0;
  double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;  // photograph extent, y up
};

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool OnSegment(Point p, Point a, Point b) {
  return Cross(a, b, p) == 0.0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
         p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

// Inside or on the outline. The outline's vertices and the tested points are whole pixels,
// so the test is exact: a traced vertex always lies on its roof.
bool InsideOrOn(const std::vector<Point>& outline, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Point a = outline[i];
    const Point b = outline[j];
    if (OnSegment(p, a, b)) return true;
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

double SignedArea(const std::vector<Point>& polygon) {
  double area = 0.0;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    area += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
  }
  return area / 2.0;
}

// Which walls face the camera: those whose outward normal turns less than the limit from
// the plan's -y, the direction back towards the camera.
std::vector<bool> FacingWalls(const std::vector<Point>& footprint) {
  const double orientation = SignedArea(footprint) >= 0.0 ? 1.0 : -1.0;
  const double limit = std::cos(kFacingWallLimitDegrees * kDegreesToRadians);
  std::vector<bool> facing;
  for (std::size_t i = 0; i < footprint.size(); ++i) {
    const Point a = footprint[i];
    const Point b = footprint[(i + 1) % footprint.size()];
    const double nx = orientation * (b.y - a.y);
    const double ny = orientation * -(b.x - a.x);
    const double length = std::hypot(nx, ny);
    facing.push_back(length > 0.0 && -ny / length > limit);
  }
  return facing;
}

// The first wall of the building the ray meets from the roof's height downwards: the
// height at which it meets it and the wall's index.
struct WallHit {
  double height;
  std::size_t wall;
};

std::optional<WallHit> FirstWallHit(const Building& building, const Ray& ray) {
  const Point top = ray.At(building.height);
  const Point ground = ray.ground;
  const double rx = ground.x - top.x;
  const double ry = ground.y - top.y;
  std::optional<WallHit> first;
  double firstT = 2.0;
  const std::size_t n = building.footprint.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = building.footprint[i];
    const Point b = building.footprint[(i + 1) % n];
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double denominator = rx * ey - ry * ex;
    if (denominator == 0.0) continue;
    const double t = ((a.x - top.x) * ey - (a.y - top.y) * ex) / denominator;
    const double s = ((a.x - top.x) * ry - (a.y - top.y) * rx) / denominator;
    if (t < 0.0 || t > 1.0 || s < 0.0 || s > 1.0 || t >= firstT) continue;
    firstT = t;
    first = WallHit{building.height * (1.0 - t), i};
  }
  return first;
}

struct Scene {
  Camera camera;
  std::vector<Building> buildings;
};

std::optional<Scene> SceneOf(int set) {
  const SampleLineDataSet* const sample = FindSampleLineDataSet(set);
  const std::optional<LineDataRead> read = ReadSampleLineData(set);
  if (!sample || !read) return std::nullopt;
  LineDataModel model = ModelOf(*read);
  const LineDataHeader& header = model.header;
  BuildingTable* const buildings = model.buildings.get();

  // The footprints: every roof vertex brought down to the ground by the editor's conversion
  // at the roof's height, with the photograph width the set was measured with.
  ObliqueViewState state;
  state.geometry.gSourceHeight = header.gSourceHeight;
  state.geometry.gFlatHeight = header.gFlatHeight;
  state.geometry.gSlideHeight = header.gSlideHeight;
  state.geometry.gSlideAngle = header.gSlideAngle;
  ComputeFlatTopArea(*buildings, state, sample->conversionWidth);

  Scene scene;
  scene.camera = {SlideAngleRadians(state.geometry), state.geometry.gFlatHeight, 0.85 * sample->conversionWidth,
                  state.gMeterPerPixel};
  for (int k = 0; k < buildings->gEachTopAreaNumber; ++k) {
    if (!BuildingSlotsAreValid(*buildings, k) || buildings->gEachTopAreaPointNum[k] < 4) continue;
    Building building;
    building.height = buildings->gFlatTopHeight[k];
    const int first = buildings->gEachTopAreaStartNum[k];
    const int last = first + buildings->gEachTopAreaPointNum[k] - 2;  // the closing copy left out
    for (int j = first; j <= last; ++j) {
      building.roof.push_back({buildings->gTopAreaX[j], buildings->gTopAreaY[j]});
      building.footprint.push_back({buildings->gFlatTopAreaX[j], buildings->gFlatTopAreaY[j]});
    }
    building.facing = FacingWalls(building.footprint);
    building.left = building.right = building.roof[0].x;
    building.top = building.bottom = building.roof[0].y;
    for (const Point& corner : building.roof) {
      building.left = std::min(building.left, corner.x);
      building.right = std::max(building.right, corner.x);
      building.top = std::max(building.top, corner.y);
      building.bottom = std::min(building.bottom, corner.y);
    }
    for (const Point& foot : building.footprint) {
      if (const std::optional<PhotoPoint> seen = Project(scene.camera, foot.x, foot.y, 0.0)) {
        building.left = std::min(building.left, seen->x);
        building.right = std::max(building.right, seen->x);
        building.bottom = std::min(building.bottom, seen->y);
      }
    }
    scene.buildings.push_back(std::move(building));
  }
  return scene;
}

// What the pixel at photograph point p shows: the surface nearest the camera along its ray,
// which is the highest one the ray meets.
std::pair<PhotoSurface, int> SurfaceSeen(const Scene& scene, Point p) {
  constexpr double kMargin = 2.0;
  std::pair<PhotoSurface, int> seen{PhotoSurface::Ground, -1};
  double seenHeight = 0.0;
  std::optional<Ray> ray;
  for (std::size_t k = 0; k < scene.buildings.size(); ++k) {
    const Building& building = scene.buildings[k];
    if (building.height < seenHeight) continue;
    if (p.x < building.left - kMargin || p.x > building.right + kMargin || p.y < building.bottom - kMargin ||
        p.y > building.top) {
      continue;
    }
    if (InsideOrOn(building.roof, p)) {
      seen = {PhotoSurface::Roof, static_cast<int>(k)};
      seenHeight = building.height;
      continue;
    }
    if (!ray) ray = RayThrough(scene.camera, p.x, p.y);
    if (!ray) return seen;
    const std::optional<WallHit> hit = FirstWallHit(building, *ray);
    if (!hit || hit->height <= seenHeight) continue;
    seen = {building.facing[hit->wall] ? PhotoSurface::FacingWall : PhotoSurface::SideWall, static_cast<int>(k)};
    seenHeight = hit->height;
  }
  return seen;
}

// Roofs of different buildings that touch on the picture would read as one roof: the lower
// roof gives up its pixels along the contact, leaving a line of another grey between them.
void PartTouchingRoofs(SamplePhotograph& photo, const Scene& scene) {
  const std::vector<PhotoSurface> drawn = photo.surfaces;
  const auto index = [&](int column, int row) { return static_cast<std::size_t>(row) * photo.width + column; };
  for (int row = 0; row < photo.height; ++row) {
    for (int column = 0; column < photo.width; ++column) {
      const std::size_t here = index(column, row);
      if (drawn[here] != PhotoSurface::Roof) continue;
      const int building = photo.buildings[here];
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int c = column + dx;
          const int r = row + dy;
          if (c < 0 || r < 0 || c >= photo.width || r >= photo.height) continue;
          const std::size_t there = index(c, r);
          const int other = photo.buildings[there];
          if (drawn[there] != PhotoSurface::Roof || other == building) continue;
          const Building& mine = scene.buildings[static_cast<std::size_t>(building)];
          const Building& theirs = scene.buildings[static_cast<std::size_t>(other)];
          const bool mineIsLower = mine.height < theirs.height || (mine.height == theirs.height && building > other);
          if (mineIsLower) photo.surfaces[here] = PhotoSurface::RoofParting;
        }
      }
    }
  }
}

}  // namespace

PhotoSurface SamplePhotograph::SurfaceAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return PhotoSurface::Ground;
  return surfaces[static_cast<std::size_t>(row) * width + column];
}

PhotoSurface SamplePhotograph::SurfaceAtPoint(double x, double y) const {
  // The one-click extraction's rule: the pixel whose square holds the point.
  return SurfaceAt(static_cast<int>(std::floor(x + width / 2.0)), static_cast<int>(std::floor(height / 2.0 - y)));
}

std::uint32_t SurfaceColour(PhotoSurface surface) {
  switch (surface) {
    case PhotoSurface::Roof: return 0xD6D2CE;        // grey 210
    case PhotoSurface::FacingWall: return 0xA8A5A2;  // grey 165
    case PhotoSurface::SideWall: return 0x8A8784;    // grey 135
    case PhotoSurface::RoofParting: return 0x4E544E;  // grey 80, as the ground between buildings
    case PhotoSurface::Ground: break;
  }
  return 0x4E544E;  // grey 80: ground and roads stay far below every wall's grey
}

int GreyLevelOf(std::uint32_t rgb) {
  return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
}

std::optional<SamplePhotograph> DrawSamplePhotograph(int set) {
  const SampleLineDataSet* const sample = FindSampleLineDataSet(set);
  const std::optional<Scene> scene = SceneOf(set);
  if (!sample || !scene) return std::nullopt;
  SamplePhotograph photo;
  photo.width = sample->photoWidth;
  photo.height = sample->photoHeight;
  const std::size_t pixels = static_cast<std::size_t>(photo.width) * photo.height;
  photo.surfaces.assign(pixels, PhotoSurface::Ground);
  photo.buildings.assign(pixels, -1);
  for (int row = 0; row < photo.height; ++row) {
    for (int column = 0; column < photo.width; ++column) {
      // The pixel's centre: whole pixels from the photograph's centre (both sides are even).
      const Point p{column - photo.width / 2.0, photo.height / 2.0 - row};
      const auto [surface, building] = SurfaceSeen(*scene, p);
      const std::size_t here = static_cast<std::size_t>(row) * photo.width + column;
      photo.surfaces[here] = surface;
      photo.buildings[here] = static_cast<std::int16_t>(building);
    }
  }
  PartTouchingRoofs(photo, *scene);
  return photo;
}

std::optional<PhotoPoint> ProjectToSamplePhotograph(int set, double planX, double planY, double height) {
  const std::optional<Scene> scene = SceneOf(set);
  if (!scene) return std::nullopt;
  return Project(scene->camera, planX, planY, height);
}

}  // namespace umbrane::generator
