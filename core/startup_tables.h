#pragma once
// Lookup tables filled once at start-up and never written again: the main plan view's zoom
// steps, the daily sunlight-probability bands and the building colours.

#include "core/site_model.h"

namespace umbrane {

// Writes all 41 zoom steps: pixels per metre, scale-bar length and caption.
void InitDisplayScaleTable(ZoomTable& zoom);

// Writes bands 0..10 (colour and caption); elements 11..20 are left as they are.
void InitBandLegend(BandLegend& bands);

// Writes the 21 building colours.
void InitBillColorTable(BuildingColorTable& colors);

}  // namespace umbrane
