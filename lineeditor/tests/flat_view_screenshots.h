#pragma once
// The flat view's screenshots: each sample set's plan, a highlighted footprint, the
// north-up plan after a turn of the dial, and the photograph shown again after the visit.
#include <QString>

namespace umbrane {

class InputLineFrm;

// Leaves the editor with sample set 2 in the flat view and the dial at 0. False when a
// picture could not be saved.
bool SaveFlatViewScreenshots(InputLineFrm& editor, const QString& folder);

}  // namespace umbrane
