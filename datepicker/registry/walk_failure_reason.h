// The reason the walk to the registry's folder failed, for the registry's own one line: the
// system's words for its error, or, where the walk refused on its own (another user's link, a
// loop of links), its whole refusal, which names the link.
#pragma once

#include <QString>
#include <cstring>

#include "safefile/save_failure.h"

namespace dayplate {

inline QString WhyTheWalkFailed(const safefile::SaveFailure& failure) {
  return failure.code > 0 ? QString::fromLocal8Bit(std::strerror(failure.code)) : failure.text;
}

}  // namespace dayplate
