#pragma once
// The picker's map picture: coastlines of Japan and its surroundings drawn as vectors onto
// a picture of the map box's own pixel size, so the map is sharp at every zoom. Longitude
// 122..148 E runs linearly across the width and latitude 46..24 N down the height, the same
// frame as the box's user scale, so every place lies under its own coordinates.

#include <QImage>

namespace umbrane {
struct CoastlineData;
}

namespace umbrane::lonlat {

// The built-in coastline resource, read once; empty when the resource cannot be read.
const CoastlineData& BuiltinCoastline();

// Coastlines on plain paper (the data are shorelines, not land areas) under a labelled
// graticule every 2 degrees.
QImage RenderJapanMap(const CoastlineData& coast, int pixelWidth, int pixelHeight);

}  // namespace umbrane::lonlat
