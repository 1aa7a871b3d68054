#pragma once
// The map-of-Japan picker without its window: where the map box sits in its frame at a zoom
// and after a drag, how a point of the box maps to degrees, and what a press, release,
// double-click or clear does to the pending pick. The pick stays here until OK, so that
// Cancel really leaves the site as it was.

#include "assets/coastline_data.h"

namespace umbrane::lonlat {

// The map box always spans these degrees, whatever its size.
inline constexpr double kMapWest = 122.0;
inline constexpr double kMapEast = 148.0;
inline constexpr double kMapNorth = 46.0;
inline constexpr double kMapSouth = 24.0;

// The map box in its frame, twips.
struct MapBox {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// Zoom 1.0 .. 3.0 from the slider's 0 .. 20.
double ZoomFactor(int sliderValue);

// The box at a zoom: 141.5 E, 35 N (0.75 of the width, half the height) stays where it is
// at zoom 1; any earlier drag is dropped.
MapBox ZoomedMapBox(double zoom, double frameWidth, double frameHeight);

// The box after a drag from press to release (degrees of the box's own scale): it follows
// the pointer's direction at zoom * 100 twips per degree.
MapBox DraggedMapBox(const MapBox& box, double zoom, GeoPoint press, GeoPoint release);

// A point of the box (same unit as the size, from its top-left corner) in degrees, and back.
GeoPoint BoxPointToGeo(double x, double y, double boxWidth, double boxHeight);
void GeoToBoxPoint(GeoPoint at, double boxWidth, double boxHeight, double& x, double& y);

// What the site globals and the header boxes accept: latitude 0..90, longitude 0..180.
bool IsStorablePosition(GeoPoint at);

// What the window must do after an event.
struct PickerUpdate {
  bool redraw = false;        // the map box must be drawn again (with the crosshair when shown)
  bool rewriteTexts = false;  // the two text boxes take the pending position
};

class LonLatPickerModel {
 public:
  // As the window loads: picking armed, the press point and the pending pick at the site.
  explicit LonLatPickerModel(GeoPoint site);

  // The first activation: zoom 1 with the box filling the frame, crosshair and texts shown.
  PickerUpdate FirstActivate(double frameWidth, double frameHeight);
  PickerUpdate SetZoom(int sliderValue);
  // Left button only; other buttons are ignored by the window.
  void Press(GeoPoint at);
  PickerUpdate Release(GeoPoint at);
  // Picks at the first press of the double-click when armed; always re-arms.
  PickerUpdate DoubleClick();
  PickerUpdate Clear();

  GeoPoint PendingSite() const { return pendingSite_; }
  bool CrosshairShown() const { return crosshairShown_; }
  bool PickArmed() const { return pickArmed_; }
  bool dragging() const { return dragging_; }
  double zoom() const { return zoom_; }
  const MapBox& box() const { return box_; }

 private:
  PickerUpdate ShowCrosshair(bool rewriteTexts);

  GeoPoint pendingSite_;
  GeoPoint press_;
  double zoom_ = 1.0;
  double frameWidth_ = 0.0;
  double frameHeight_ = 0.0;
  MapBox box_;
  bool dragging_ = false;
  bool pickArmed_ = true;
  bool crosshairShown_ = false;
};

}  // namespace umbrane::lonlat
