/*
 * Reads the number out of an altitude box's text, refuses it outside the limit for the box's own
 * unit, and otherwise may convert it for the partner box.
 */
#include "lineeditor/altitude_box_rule.h"

#include "core/number_text.h"
#include "obliqueedit/geometry/altitude_refresh.h"

namespace umbrane {

AltitudeBoxOutcome CheckAltitudeBox(std::string_view text, AltitudeUnit unit, std::int16_t focusKind) {
  const double value = LeadingNumber(text);
  const bool metres = unit == AltitudeUnit::kMetres;
  const double limit = metres ? kMetreAltitudeLimit : kFeetAltitudeLimit;
  AltitudeBoxOutcome outcome;
  if (value < 0.0 || value > limit) {
    outcome.refused = true;
    return outcome;
  }
  if (focusKind == static_cast<std::int16_t>(unit)) {
    // 100 metres times 3.28083989501312 is about 328.08, which the pattern writes as 328.
    const double partner = metres ? value * kFeetPerMetre : value * kMetresPerFoot;
    outcome.partnerText = FormatWithPattern(partner, "###0");
  }
  return outcome;
}

}  // namespace umbrane
