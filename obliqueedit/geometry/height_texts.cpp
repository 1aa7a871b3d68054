/*
 * Turns heights into display text, where a wall height that could not be computed becomes empty
 * text.
 */
#include "obliqueedit/geometry/height_texts.h"

#include "core/number_text.h"

namespace umbrane {

std::string WallHeightText(std::optional<double> height) {
  if (!height) return "";
  return FormatWithPattern(*height, "##0.0");
}

std::string FlatHeightLabel(float height) { return FormatWithPattern(height, "###0") + "m"; }

}  // namespace umbrane
