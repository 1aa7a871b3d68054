#pragma once
// The flat view's screenshots: each sample set's plan, a highlighted footprint, the
// north-up plan after a turn of the dial, a corner dragged until a popup took the mouse,
// the photograph shown again after the visit, and
// the plan of lines traced on a large camera picture of a user's.
#include <QString>

namespace umbrane {

class InputLineFrm;

// Leaves the editor with sample set 2 in the flat view and the dial at 0. A picture not
// saved throws screenshots::PictureNotSaved.
void SaveFlatViewScreenshots(InputLineFrm& editor, const QString& folder);

// Opens a 7360 x 4912 camera picture through the open command (its dialog answered by
// script), traces a roof with a wall line on it, and saves the slope view and the flat view;
// leaves the editor with sample set 2 in the flat view again. The camera picture is written
// to the working folder first, through the same save.
void SaveLargePhotographFlatView(InputLineFrm& editor, const QString& folder);

}  // namespace umbrane
