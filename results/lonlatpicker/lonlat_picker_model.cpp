/*
 * Does the picker's arithmetic between box and degrees and keeps its state between events.
 * FirstActivate must come first, because it supplies the frame size from which SetZoom computes
 * the box anew. Press records a point, Release turns press and release into a pan, and DoubleClick
 * takes the recorded press as the pick. pickArmed_ decides whether a zoom or drag shows the
 * crosshair again, so it stays hidden after Clear.
 */
#include "results/lonlatpicker/lonlat_picker_model.h"

namespace umbrane::lonlat {
namespace {

constexpr double kMapWidthDegrees = kMapEast - kMapWest;
constexpr double kMapHeightDegrees = kMapNorth - kMapSouth;
// The drag moves the map less than the pointer travels: a slow, precise pan.
constexpr double kDragTwipsPerDegree = 100.0;

}  // namespace

double ZoomFactor(int sliderValue) { return 1.0 + 0.1 * sliderValue; }

// Solves left + 0.75 * zoom * frameWidth = 0.75 * frameWidth, and the same with 0.5 for the top.
// At zoom 2 and width 11115 the left is -8336.25.
MapBox ZoomedMapBox(double zoom, double frameWidth, double frameHeight) {
  MapBox box;
  box.width = zoom * frameWidth;
  box.height = zoom * frameHeight;
  box.left = -0.75 * (zoom - 1.0) * frameWidth;
  box.top = -0.5 * (zoom - 1.0) * frameHeight;
  return box;
}

MapBox DraggedMapBox(const MapBox& box, double zoom, GeoPoint press, GeoPoint release) {
  MapBox moved = box;
  moved.left += zoom * kDragTwipsPerDegree * (release.longitude - press.longitude);
  // Latitude falls as the pointer moves down, hence the minus: at zoom 2 one degree down adds 200
  // twips to the top.
  moved.top -= zoom * kDragTwipsPerDegree * (release.latitude - press.latitude);
  return moved;
}

GeoPoint BoxPointToGeo(double x, double y, double boxWidth, double boxHeight) {
  GeoPoint at;
  at.longitude = boxWidth > 0.0 ? kMapWest + kMapWidthDegrees * x / boxWidth : kMapWest;
  at.latitude = boxHeight > 0.0 ? kMapNorth - kMapHeightDegrees * y / boxHeight : kMapNorth;
  return at;
}

void GeoToBoxPoint(GeoPoint at, double boxWidth, double boxHeight, double& x, double& y) {
  x = (at.longitude - kMapWest) / kMapWidthDegrees * boxWidth;
  y = (kMapNorth - at.latitude) / kMapHeightDegrees * boxHeight;
}

// Both ends of each range are allowed; a NaN fails the comparisons and is refused.
bool IsStorablePosition(GeoPoint at) {
  return at.latitude >= 0.0 && at.latitude <= 90.0 && at.longitude >= 0.0 && at.longitude <= 180.0;
}

LonLatPickerModel::LonLatPickerModel(GeoPoint site) : pendingSite_(site), press_(site) {}

PickerUpdate LonLatPickerModel::ShowCrosshair(bool rewriteTexts) {
  crosshairShown_ = true;
  return {true, rewriteTexts};
}

PickerUpdate LonLatPickerModel::FirstActivate(double frameWidth, double frameHeight) {
  zoom_ = 1.0;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  box_ = ZoomedMapBox(zoom_, frameWidth_, frameHeight_);
  return ShowCrosshair(true);
}

PickerUpdate LonLatPickerModel::SetZoom(int sliderValue) {
  zoom_ = ZoomFactor(sliderValue);
  box_ = ZoomedMapBox(zoom_, frameWidth_, frameHeight_);
  if (pickArmed_) return ShowCrosshair(false);
  return {true, false};
}

void LonLatPickerModel::Press(GeoPoint at) {
  press_ = at;
  dragging_ = true;
}

PickerUpdate LonLatPickerModel::Release(GeoPoint at) {
  if (!dragging_) return {};
  box_ = DraggedMapBox(box_, zoom_, press_, at);
  dragging_ = false;
  if (pickArmed_) return ShowCrosshair(true);
  return {true, false};
}

PickerUpdate LonLatPickerModel::DoubleClick() {
  if (!pickArmed_) {
    // The first double-click after a clear only arms picking again.
    pickArmed_ = true;
    return {};
  }
  pendingSite_ = press_;
  return ShowCrosshair(true);
}

PickerUpdate LonLatPickerModel::Clear() {
  crosshairShown_ = false;
  pickArmed_ = false;
  return {true, false};
}

}  // namespace umbrane::lonlat
