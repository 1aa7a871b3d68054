#pragma once
// The building-line editor's two built-in line-data sets, held once: the editor's
// "サンプルデータ" entries, the sample photographs' generator, the demonstrations and the
// tests all take them from here. Set 1 belongs with the 780 x 678 sample photograph, set 2
// with the 788 x 678 one.

#include <optional>
#include <span>
#include <string_view>

#include "datafiles/line_data_file.h"

namespace umbrane {

// A vertex's place on the plan, metres, x to the photograph's right and y towards its top.
struct SamplePlanPoint {
  float x;
  float y;
};

// A point inside a roof on the photograph, pixels from its centre, y up.
struct SamplePickPoint {
  int x;
  int y;
};

struct SampleLineDataSet {
  // The set as a line-data file holds it, lines ended by CR LF.
  std::string_view lineDataText;
  // One plan point per vertex slot, in slot order.
  std::span<const SamplePlanPoint> planPoints;
  // One point inside each roof, by roof (the demonstration picks the roofs of set 1 there);
  // empty for set 2.
  std::span<const SamplePickPoint> pickPoints;
  // The photograph the lines were traced on.
  int photoWidth;
  int photoHeight;
  // The photograph width the stored heights and plan points were derived with: the photo
  // view's width when the heights were measured, which for set 1 was not the photograph's.
  int conversionWidth;
  // Plan-map pixels per metre at which the demonstration draws the set's footprints.
  float demoPlanMapRate;
};

inline constexpr int kSampleLineDataSetCount = 2;

// Set 1 or 2; nothing for any other number.
const SampleLineDataSet* FindSampleLineDataSet(int set);

// The set as the line-data reader reads it: what loading the set puts into the editor.
std::optional<LineDataRead> ReadSampleLineData(int set);

}  // namespace umbrane
