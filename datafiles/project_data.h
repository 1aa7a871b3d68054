#pragma once
// Everything a project file holds: the plan view's zoom, the site and computation settings
// it carries, and the buildings as plan outlines. The file reader fills one of these as a
// scratch copy; the program commits it to its live state only once the whole file is known
// to be good, so a damaged file changes nothing.

#include <cstdint>

#include "core/site_model.h"

namespace umbrane {

struct ProjectData {
  std::int16_t gScaleFacterNum = 20;  // zoom step 0..40
  float gDisplayScaleRate = 2.0f;     // pixels per metre
  double gOffsetX = 0.0;              // plan offset, metres (0 in practice)
  float gOffsetY = 0.0f;
  float gCurrentLatitude = 0.0f;      // degrees north
  float gCurrentLonditude = 0.0f;     // degrees east
  float gHeightOffset = 0.0f;
  float gElevationMask = 10.0f;       // index of the elevation-mask list, 3..30 once read
  double gThresholdGDOP = 0.0;
  // Only the counts, the per-building start, point count and height, and the site-frame
  // vertex pair are part of a project.
  BuildingTable buildings;
};

// Copies the project's buildings into a live table: the two counts, the start slots,
// point counts and heights of the project's buildings and its used vertex slots of the
// site-frame pair. Closed marks, the other vertex pairs and unused entries stay as they
// were.
void CopyProjectBuildings(const BuildingTable& from, BuildingTable& to);

}  // namespace umbrane
