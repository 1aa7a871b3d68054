// Running the clicks through the pick sequence and writing what each left.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "autotrace/pick/line_model_pick_host.h"
#include "autotrace/scenario/autotrace_scenario.h"
#include "obliqueedit/geometry/height_texts.h"

namespace umbrane::autotrace_scenario {
namespace {

using json = nlohmann::ordered_json;

// A 32-bit value in the shortest decimal that reads back to it; whole values as integers.
json FloatNumber(float value) {
  if (value == std::trunc(value) && std::fabs(value) < 1.0e15f) return static_cast<long long>(value);
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

json Point(PhotoPoint p) { return json::array({FloatNumber(p.x), FloatNumber(p.y)}); }

json PickReport(const OneClickExtractor& extractor, const PickOutcome& outcome, double x, double y) {
  const OneClickResult& r = outcome.extraction;
  const bool ran = r.roofGrey.has_value();
  json pick;
  pick["click"] = json::array({x, y});
  pick["window_offset"] = json::array({r.window.mSampleOffsetX, r.window.mSampleOffsetY});
  pick["click_grey"] = r.clickGrey;
  pick["result"] = PickResultName(outcome.result);
  pick["roof_grey"] = ran ? json(*r.roofGrey) : json(nullptr);
  json roof = json::array();
  if (outcome.result == PickResult::Extracted) {
    for (const PhotoPoint p : r.outline) roof.push_back(Point(p));
  }
  pick["roof"] = roof;
  json corners = json::array();
  if (ran) {
    for (const RoofCorner& c : extractor.state().corners) corners.push_back(json::array({c.p.u, c.p.v, c.shortEdge}));
  }
  pick["corners"] = corners;
  pick["wall_grey"] = r.wallGrey;
  pick["wall_seed"] = r.wallSeed ? json::array({r.wallSeed->u, r.wallSeed->v}) : json(nullptr);
  pick["wall"] = r.wall ? json{{"top", Point(r.wall->top)}, {"foot", Point(r.wall->foot)}} : json(nullptr);
  pick["height"] = outcome.height ? json(*outcome.height) : json(nullptr);
  pick["height_text"] = WallHeightText(outcome.height);
  return pick;
}

// The clicks in photo coordinates. The window's offsets from a click are 16-bit numbers, as
// the editor's photo box, never wider than that, always gives: a click farther off has no
// window, its outline no 32-bit photo points, and the walks from its row would run through
// billions of rows.
std::vector<std::pair<double, double>> PhotoClicks(const Options& options, const GreyPicture& picture) {
  const auto fits16Bits = [](double offset) {
    const double whole = std::nearbyint(offset);
    return whole >= std::numeric_limits<std::int16_t>::min() && whole <= std::numeric_limits<std::int16_t>::max();
  };
  std::vector<std::pair<double, double>> clicks;
  for (const auto& [clickX, clickY] : options.clicks) {
    const double x = options.pixel ? clickX - picture.width() / 2.0 : clickX;
    const double y = options.pixel ? picture.height() / 2.0 - clickY : clickY;
    if (!fits16Bits(kClickU - x) || !fits16Bits(kClickV - y)) {
      std::ostringstream text;
      text << "click " << clickX << ' ' << clickY << " lies too far from the picture: its window offsets must fit 16 bits";
      throw ScenarioError(text.str());
    }
    clicks.emplace_back(x, y);
  }
  return clicks;
}

}  // namespace

json RunClicks(const Options& options, const GreyPicture& picture) {
  const std::vector<std::pair<double, double>> clicks = PhotoClicks(options, picture);
  const RingTables tables;
  OneClickExtractor extractor(tables);
  extractor.SetPicture(&picture);
  const double viewWidth = options.viewWidth.value_or(picture.width());
  auto editor = std::make_unique<LineModelPickHost>(options.altitudes, viewWidth);

  json document;
  document["image"] = {{"width", picture.width()}, {"height", picture.height()}};
  document["peak_grey"] = extractor.GetPeakGrayLevel();
  json picks = json::array();
  for (const auto& [x, y] : clicks) {
    PickOutcome outcome = RunOneClickPick(extractor, editor->buildings, editor->walls, x, y, *editor);
    if (outcome.result == PickResult::InsideStoredRoof) {
      // The editor stops before reading the picture; the click's window and grey are
      // still reported.
      extractor.SetClickPoint(x, y);
      outcome.extraction.window = extractor.state().window;
      const WindowPoint cell = outcome.extraction.window.ClickCell(y);
      outcome.extraction.clickGrey = extractor.GetPixelGrayLevel(cell.u, cell.v);
    }
    picks.push_back(PickReport(extractor, outcome, x, y));
  }
  document["picks"] = std::move(picks);
  return document;
}

}  // namespace umbrane::autotrace_scenario
