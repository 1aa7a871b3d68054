#pragma once
// autotrace-scenario: the one-click extraction on a picture file and a list of clicks, with
// no window, for checking the extraction on pictures it has never seen:
//
//   autotrace-scenario [--altitudes FLAT_M OBLIQUE_M] [--view-width W] [--pixel] IMAGE X Y [X Y ...]
//
// The clicks run in order on one empty line model, as a user's double-clicks would; the
// results go to standard output as one JSON document.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "autotrace/grey_picture.h"
#include "autotrace/scenario/picture_reading.h"
#include "autotrace/scenario/scenario_error.h"

namespace umbrane::autotrace_scenario {

struct Options {
  // The metre texts of the flat-view and oblique-view altitude boxes (feet boxes empty).
  std::optional<std::pair<std::string, std::string>> altitudes;
  std::optional<double> viewWidth;  // the photo view's coordinate width; the image width if unset
  bool pixel = false;               // clicks are column and row from the top-left
  std::string image;
  std::vector<std::pair<double, double>> clicks;
};

Options ParseArguments(const std::vector<std::string>& arguments);

// Runs every click and returns the document. A wall line's height is the one the editor
// shows: the view geometry refreshed from the altitude texts (feet boxes empty) for a
// photo view `viewWidth` wide, from the geometry of a fresh start. Without altitudes there
// is no height.
nlohmann::ordered_json RunClicks(const Options& options, const GreyPicture& picture);

}  // namespace umbrane::autotrace_scenario
