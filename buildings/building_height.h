#pragma once
// The roof height typed into the height dialog.

#include <optional>
#include <string_view>

namespace umbrane {

// The height OK stores: the leading number of the text ("12.5m" gives 12.5, a text without
// a number 0), or nothing when the number does not fit a float. Zero and negative heights
// are taken as typed.
std::optional<float> HeightFromText(std::string_view text);

}  // namespace umbrane
