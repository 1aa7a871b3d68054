#pragma once
// The editor's texts of heights: the wall height shown beside the photograph and the
// labels of the flat view's footprints.

#include <optional>
#include <string>

namespace umbrane {

// The wall height as "##0.0" (halves away from zero, never "-0.0"); empty when the height
// could not be computed.
std::string WallHeightText(std::optional<double> height);

// A footprint's label: its height as "###0" followed by "m" (12.5 m gives "13m").
std::string FlatHeightLabel(float height);

}  // namespace umbrane
