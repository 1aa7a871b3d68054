#pragma once
// The four image-altitude boxes: a typed or set altitude is range-checked, and while the
// user types in boxes of one unit the partner box of the other unit follows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace umbrane {

enum class AltitudeUnit : std::int16_t { kMetres = 1, kFeet = 2 };

inline constexpr double kFeetPerMetre = 3.28083989501312;
inline constexpr double kMetreAltitudeLimit = 1500.0;
inline constexpr double kFeetAltitudeLimit = 5000.0;

struct AltitudeBoxOutcome {
  bool refused = false;                    // outside 0..limit: the box is emptied
  std::optional<std::string> partnerText;  // the partner's new text, when it follows
};

// What a change of a box's text leads to. The partner follows only when the box is of the
// kind the user last focused (focusKind 1 metres, 2 feet, 0 none yet), so a partner set by
// the rule does not mirror back.
AltitudeBoxOutcome CheckAltitudeBox(std::string_view text, AltitudeUnit unit, std::int16_t focusKind);

}  // namespace umbrane
