#pragma once
// What a double-click in the editor's one-click mode does to the line model, without the
// window: the hit test against the stored roofs, the extraction, the room check, the roof
// commit, the wall line append and the height. The window shows the messages, pointers
// and redraws the outcome calls for; the runner and the tests read the outcome directly.

#include <optional>

#include "autotrace/one_click_extraction.h"
#include "core/site_model.h"

namespace umbrane {

enum class PickResult {
  Extracted,         // a roof was committed (with or without a wall line)
  InsideStoredRoof,  // the click lies in a stored roof: "この屋上は既にセットされています。"
  GreyMismatch,      // the clicked grey is 10 or more from the peak: nothing, silently
  NoOutline,         // no usable outline: nothing, silently
  NoRoom,            // the building table is full: "最大建物数に達しました。"
};

// The editor's part of a pick that the sequence needs and cannot know by itself.
class OneClickPickHost {
 public:
  virtual ~OneClickPickHost() = default;
  // The stored roof whose outline holds the slope-view point, or -1.
  virtual int FindRoofAt(double x, double y) = 0;
  // The building height a wall line with these image y values gives, computed as after a
  // hand-drawn wall line (which refreshes the view geometry from the altitude boxes);
  // nothing when it cannot be computed.
  virtual std::optional<double> WallLineHeight(float topY, float footY) = 0;
};

struct PickOutcome {
  PickResult result = PickResult::GreyMismatch;
  OneClickResult extraction;
  int newRoof = -1;      // the committed roof, which the editor selects
  int newWallLine = -1;  // the appended wall line, owned by the new roof
  std::optional<double> height;  // only after a wall line was added
  int edits = 0;         // one for the roof and one for the wall line, as when drawn by hand
};

// One pick at photo point (cx, cy), the pointer's hot spot already applied. The roof goes
// into the image pair like a drawn roof, its height left to the plan conversion. A table
// without room for it refuses it whole (NoRoom). A full wall table refuses the wall line
// silently: the roof stays, without wall line or height.
PickOutcome RunOneClickPick(OneClickImageSteps& extractor, BuildingTable& buildings, WallTable& walls, double cx,
                            double cy, OneClickPickHost& host);

// The result's name in the runner's output ("extracted", "inside_stored_roof", ...).
const char* PickResultName(PickResult result);

}  // namespace umbrane
