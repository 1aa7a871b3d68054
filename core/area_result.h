#pragma once
// Which area result the plan shows, and the inputs it was computed with. The legends and
// redraws print the stamp, not the header as it stands later: the date picker, the site
// boxes, the time slider and a later point computation may all change since.

#include <cstdint>
#include <string>

namespace umbrane {

struct AreaResultStamp {
  float gCurrentLatitude = 0.0f;   // degrees north
  float gCurrentLonditude = 0.0f;  // degrees east
  std::string gComputeDate;        // "yyyy/MM/dd"
  float gElevationMask = 0.0f;     // degrees
  int timeStep = 0;                // the one-time result's time step
  int gStartTimeIndex = 0;         // the run's window: a daily mean's first and last step
  int gEndTimeIndex = 288;         // above the mask; a one-time run's step and 288
};

struct AreaResultState {
  bool mOneTimeShown = false;  // gSunLightMesh holds a one-time result to paint back
  bool mMeanShown = false;     // gSunLightMesh holds a daily-mean result to paint back
  AreaResultStamp stamp;       // set at the end of every area run, stopped or complete
};

}  // namespace umbrane
