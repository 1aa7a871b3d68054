#pragma once
// autotrace-scenario: the one-click extraction on a picture file and a list of clicks, with
// no window, for checking the extraction on pictures it has never seen:
//
//   autotrace-scenario [--altitudes FLAT_M OBLIQUE_M] [--view-width W] [--pixel] IMAGE X Y [X Y ...]
//
// The clicks run in order on one empty line model, as a user's double-clicks would; the
// results go to standard output as one JSON document.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "autotrace/grey_picture.h"

namespace umbrane::autotrace_scenario {

// Bad arguments or an unreadable picture: exit 2 with this message.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  // The metre texts of the flat-view and oblique-view altitude boxes (feet boxes empty).
  std::optional<std::pair<std::string, std::string>> altitudes;
  std::optional<double> viewWidth;  // the photo view's coordinate width; the image width if unset
  bool pixel = false;               // clicks are column and row from the top-left
  std::string image;
  std::vector<std::pair<double, double>> clicks;
};

Options ParseArguments(const std::vector<std::string>& arguments);

// A PGM (P5 or P2, maxval 255) or PNG with 8-bit channels, as grey levels.
GreyPicture ReadPicture(const std::string& path);

// The height the editor shows after a wall line with these image rows, given the altitude
// texts and the view width; nothing when it cannot be computed.
using WallHeightFunction = std::function<std::optional<double>(
    const std::pair<std::string, std::string>& altitudes, double viewWidth, float topY, float footY)>;

// Runs every click and returns the document. Without altitudes no height is asked for.
nlohmann::json RunClicks(const Options& options, const GreyPicture& picture, const WallHeightFunction& height);

}  // namespace umbrane::autotrace_scenario
