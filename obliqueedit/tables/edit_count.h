#pragma once
// The editor's count of unsaved edits. It only has to stay above 0 once anything changed:
// it stops at the int16 limit rather than wrapping to a negative count that would skip the
// close question.

#include <cstdint>
#include <limits>

namespace umbrane {

inline void CountEdit(std::int16_t& editCount) {
  if (editCount < std::numeric_limits<std::int16_t>::max()) ++editCount;
}

}  // namespace umbrane
