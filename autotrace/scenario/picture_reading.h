#pragma once
// autotrace-scenario's picture: a PGM (P5 or P2, maxval 255) or a PNG with 8-bit channels,
// as grey levels, of 1 to 10000 px a side. Whatever is refused throws ScenarioError.

#include <string>

#include "autotrace/grey_picture.h"
#include "autotrace/scenario/scenario_error.h"

namespace umbrane::autotrace_scenario {

// The picture in a file's bytes, decoded from memory so the decoding can be checked on any
// bytes without a file. `name` is how a refusal that names the file spells it.
GreyPicture DecodePicture(std::string bytes, const std::string& name);

// The picture file at `path`, read whole up to a bound and never waited on.
GreyPicture ReadPicture(const std::string& path);

}  // namespace umbrane::autotrace_scenario
