#include "results/lonlatpicker/lonlat_picker_model.h"

namespace umbrane::lonlat {
namespace {

constexpr double kMapWidthDegrees = kMapEast - kMapWest;
constexpr double kMapHeightDegrees = kMapNorth - kMapSouth;
// The drag moves the map less than the pointer travels: a slow, precise pan.
constexpr double kDragTwipsPerDegree = 100.0;

}  // namespace

double ZoomFactor(int slider_value) { return 1.0 + 0.1 * slider_value; }

MapBox ZoomedMapBox(double zoom, double frame_width, double frame_height) {
  MapBox box;
  box.width = zoom * frame_width;
  box.height = zoom * frame_height;
  box.left = -0.75 * (zoom - 1.0) * frame_width;
  box.top = -0.5 * (zoom - 1.0) * frame_height;
  return box;
}

MapBox DraggedMapBox(const MapBox& box, double zoom, GeoPoint press, GeoPoint release) {
  MapBox moved = box;
  moved.left += zoom * kDragTwipsPerDegree * (release.longitude - press.longitude);
  moved.top -= zoom * kDragTwipsPerDegree * (release.latitude - press.latitude);
  return moved;
}

GeoPoint BoxPointToGeo(double x, double y, double box_width, double box_height) {
  GeoPoint at;
  at.longitude = box_width > 0.0 ? kMapWest + kMapWidthDegrees * x / box_width : kMapWest;
  at.latitude = box_height > 0.0 ? kMapNorth - kMapHeightDegrees * y / box_height : kMapNorth;
  return at;
}

void GeoToBoxPoint(GeoPoint at, double box_width, double box_height, double& x, double& y) {
  x = (at.longitude - kMapWest) / kMapWidthDegrees * box_width;
  y = (kMapNorth - at.latitude) / kMapHeightDegrees * box_height;
}

bool IsStorablePosition(GeoPoint at) {
  return at.latitude >= 0.0 && at.latitude <= 90.0 && at.longitude >= 0.0 && at.longitude <= 180.0;
}

LonLatPickerModel::LonLatPickerModel(GeoPoint site) : pending_site_(site), press_(site) {}

PickerUpdate LonLatPickerModel::ShowCrosshair(bool rewrite_texts) {
  crosshair_shown_ = true;
  return {true, rewrite_texts};
}

PickerUpdate LonLatPickerModel::FirstActivate(double frame_width, double frame_height) {
  zoom_ = 1.0;
  frame_width_ = frame_width;
  frame_height_ = frame_height;
  box_ = ZoomedMapBox(zoom_, frame_width_, frame_height_);
  return ShowCrosshair(true);
}

PickerUpdate LonLatPickerModel::SetZoom(int slider_value) {
  zoom_ = ZoomFactor(slider_value);
  box_ = ZoomedMapBox(zoom_, frame_width_, frame_height_);
  if (pick_armed_) return ShowCrosshair(false);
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
  if (pick_armed_) return ShowCrosshair(true);
  return {true, false};
}

PickerUpdate LonLatPickerModel::DoubleClick() {
  if (!pick_armed_) {
    // The first double-click after a clear only arms picking again.
    pick_armed_ = true;
    return {};
  }
  pending_site_ = press_;
  return ShowCrosshair(true);
}

PickerUpdate LonLatPickerModel::Clear() {
  crosshair_shown_ = false;
  pick_armed_ = false;
  return {true, false};
}

}  // namespace umbrane::lonlat
