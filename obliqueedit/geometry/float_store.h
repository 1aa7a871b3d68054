#pragma once
// The editor's rule for undefined values: a step whose value is undefined (a division by
// zero, the root of a negative number, anything not finite) is skipped, and what it would
// have written keeps its old value. These helpers turn such a value into "nothing", so a
// caller can only store a finite number, and only as the 32-bit float the table holds.

#include <cmath>
#include <optional>

namespace umbrane {

inline std::optional<double> FiniteOrNothing(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The value as the 32-bit float a table stores; nothing when the value or the float is not
// finite (a double beyond the float range).
inline std::optional<float> StoredFloat(double value) {
  const float stored = static_cast<float>(value);
  if (!std::isfinite(value) || !std::isfinite(stored)) return std::nullopt;
  return stored;
}

// Stores the value when it is defined; otherwise leaves the target as it was.
inline void StoreIfDefined(float& target, std::optional<double> value) {
  if (!value) return;
  if (const std::optional<float> stored = StoredFloat(*value)) target = *stored;
}

}  // namespace umbrane
