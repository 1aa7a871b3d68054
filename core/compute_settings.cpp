/*
 * Fills one run's settings from the header's list index and texts, overwriting the values an
 * earlier run left in those fields.
 */
#include "core/compute_settings.h"

#include "core/site_range.h"

namespace umbrane {

int ApplyComputeConditions(ComputeSettings& settings, const HeaderInputs& header) {
  // No selection arrives as -1 and so also becomes 3, while 12 stays 12; there is no upper limit
  // here.
  const int maskIndex =
      header.elevationMaskIndex < kLowestElevationMaskIndex ? kLowestElevationMaskIndex : header.elevationMaskIndex;
  settings.gElevationMask = static_cast<float>(maskIndex);
  settings.gThresholdGDOP = 0.0;
  settings.gComputeDate = header.dateText;
  settings.gStartTimeIndex = 0;
  settings.gEndTimeIndex = SunTable::kLastStep;
  settings.gCurrentLatitude = SiteLatitudeOf(header.latitudeText);
  settings.gCurrentLonditude = SiteLongitudeOf(header.longitudeText);
  settings.gHeightOffset = 0.0f;
  return maskIndex;
}

}  // namespace umbrane
