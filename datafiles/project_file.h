#pragma once
// The project file: plain ASCII text, one value per number line and comma lines for the
// buildings and vertices, CR LF after every line, in this order:
//
//   zoom step, scale, offset x, offset y, latitude, longitude, height offset,
//   elevation-mask index, GDOP threshold, building count N,
//   N lines "first slot,stored points,height",
//   vertex count M,
//   M lines "x,y" (plan metres, one decimal).
//
// Reading is all or nothing: the text is read into a scratch ProjectData and given back
// only when the whole file is present and consistent, so that a damaged file can never
// leave half a project or counts without data behind them in the program's tables.

#include <optional>
#include <string>
#include <string_view>

#include "core/site_model.h"
#include "datafiles/project_data.h"

namespace umbrane {

// The file's text, CR LF line ends included. Every project the reader accepts is written so
// that it reads back: the double fields with the digits they need to read back as
// themselves (FormatExactNumberLine), every other field within its range.
std::string FormatProjectText(const ProjectData& project);

// The project in the text, or nothing when the text is damaged: a missing line, a number
// line that is not one number, a number beyond the float range, an int16 beyond its range,
// a zoom step outside 0..40, a site outside 0..90 / 0..180 (site_range.h), a mask index
// above 30, more than 501 buildings or 2001 vertex slots, or buildings that do not follow
// one another from slot 0 with their counts summing to the slot count. A mask index below 3 reads as 3, and the scale is always the zoom table's
// entry at the file's step. Line ends may be CR LF, LF or CR; a UTF-8 byte-order mark is
// skipped.
std::optional<ProjectData> ParseProjectText(std::string_view text, const ZoomTable& zoom);

// Reads and parses the file at path; nothing when it cannot be read, is larger than
// kLargestDataFile or is damaged.
std::optional<ProjectData> ReadProjectFile(const std::string& path, const ZoomTable& zoom);

}  // namespace umbrane
