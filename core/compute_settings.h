#pragma once
// Reloading the computation settings from the main window's header at every computation
// start. The window reads its controls into HeaderInputs and re-selects the mask list's
// item when the returned index differs from the one it passed.

#include <string>

#include "core/site_model.h"

namespace umbrane {

struct HeaderInputs {
  int elevationMaskIndex = -1;  // selected item of the mask list ("0".."30"), -1 for none
  std::string dateText;         // the date label's caption
  std::string latitudeText;     // the latitude box's text
  std::string longitudeText;    // the longitude box's text
};

// The lowest elevation mask a computation uses, in degrees (= list index).
inline constexpr int kLowestElevationMaskIndex = 3;

// Sets mask, threshold, date, time window 0..288, site position and height offset from the
// header; leaves the stop request alone. Returns the mask index in use: the selected index,
// raised to 3 when it is below 3.
int ApplyComputeConditions(ComputeSettings& settings, const HeaderInputs& header);

}  // namespace umbrane
