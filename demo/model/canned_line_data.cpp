/*
 * Fills the demo's line model from one of the editor's sample sets and returns the view values
 * that belong to it. The demo number is mapped to a set number, and that set is then obtained in
 * two forms: the sample itself, which supplies plan points, pick points and plan-map rate, and the
 * reader's result, which supplies the roof and wall tables, heights and angle. Both forms must be
 * present before the model is written, so a failed call changes nothing in it.
 */
#include "demo/model/canned_line_data.h"

#include "core/number_text.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

// The factor is a double, so the product is a double too: a height of 1000 m reaches the formatter
// as about 3280.84 ft.
constexpr double kFeetPerMetre = 3.28083989501312;

// The set's lines as the line-data reader puts them into the editor's tables, copied slot by
// slot up to the set's counts; slots above them keep what they held.
void AssignLines(const LineDataModel& lines, const SampleLineDataSet& sample, DemoLineModel& model) {
  const BuildingTable& b = *lines.buildings;
  for (int i = 0; i < b.gTopAreaPointTotalNumber; ++i) {
    model.pTopAreaX.Set(i, b.gTopAreaX[i]);
    model.pTopAreaY.Set(i, b.gTopAreaY[i]);
  }
  // Slot i must be the same vertex here as in pTopAreaX above. This loop runs to the sample's own
  // size, while the hand-over later copies plan points up to pTopAreaPointTotalNumber, which comes
  // from the reader's table.
  for (std::size_t i = 0; i < sample.planPoints.size(); ++i) {
    model.pFlatTopAreaX.Set(static_cast<long long>(i), sample.planPoints[i].x);
    model.pFlatTopAreaY.Set(static_cast<long long>(i), sample.planPoints[i].y);
  }
  model.pTopAreaPointTotalNumber = b.gTopAreaPointTotalNumber;
  for (int k = 0; k < b.gEachTopAreaNumber; ++k) {
    model.pEachTopAreaStartNum.Set(k, b.gEachTopAreaStartNum[k]);
    model.pEachTopAreaPointNum.Set(k, b.gEachTopAreaPointNum[k]);
    model.pEachClosedTopAreaSTS.Set(k, b.gEachClosedTopAreaSTS[k]);
    model.pFlatTopHeight.Set(k, b.gFlatTopHeight[k]);
  }
  model.pEachTopAreaNumber = b.gEachTopAreaNumber;
  const WallTable& w = *lines.walls;
  for (int i = 0; i < w.gWallEdgeNumber; ++i) {
    model.pFirstWallEdgeX.Set(i, w.gFirstWallEdgeX[i]);
    model.pFirstWallEdgeY.Set(i, w.gFirstWallEdgeY[i]);
    model.pSecondWallEdgeX.Set(i, w.gSecondWallEdgeX[i]);
    model.pSecondWallEdgeY.Set(i, w.gSecondWallEdgeY[i]);
    model.pWallEdgefotEachTopArea.Set(i, w.gWallEdgefotEachTopArea[i]);
  }
  model.pWallEdgeNumber = w.gWallEdgeNumber;
}

void AssignPickPoints(const SampleLineDataSet& sample, DemoLineModel& model) {
  for (std::size_t k = 0; k < sample.pickPoints.size(); ++k) {
    // The model stores picks in 16 bits, so coordinates have to fit -32768 to 32767 to survive the
    // cast.
    model.mPickPointX.Set(static_cast<long long>(k), static_cast<std::int16_t>(sample.pickPoints[k].x));
    model.mPickPointY.Set(static_cast<long long>(k), static_cast<std::int16_t>(sample.pickPoints[k].y));
  }
}

}  // namespace

int SampleSetOfDemoDataSet(int dataSet) {
  switch (dataSet) {
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return 0;
  }
}

std::optional<DemoDataSetView> AssignDemoLineData(int dataSet, DemoLineModel& model) {
  const int sampleSet = SampleSetOfDemoDataSet(dataSet);
  const SampleLineDataSet* const sample = FindSampleLineDataSet(sampleSet);
  const std::optional<LineDataRead> read = ReadSampleLineData(sampleSet);
  if (!sample || !read) return std::nullopt;

  DemoDataSetView view;
  // A height or angle the set does not give becomes 0. The altitude texts below are formatted from
  // these fields, so they must be filled first.
  view.geometry.gSourceHeight = read->gSourceHeight.value_or(0.0f);
  view.geometry.gSlideHeight = read->gSlideHeight.value_or(0.0f);
  view.geometry.gFlatHeight = read->gFlatHeight.value_or(0.0f);
  view.geometry.gSlideAngle = read->gSlideAngle.value_or(0.0f);
  view.geometry.gNorthAngle = 0.0f;
  view.photoBox = read->photoBox.value_or(PhotoBoxPlacement{});
  view.sourceMetres = FormatGeneralNumber(view.geometry.gSourceHeight);
  view.slideMetres = FormatGeneralNumber(view.geometry.gSlideHeight);
  view.sourceFeet = FormatWithPattern(view.geometry.gSourceHeight * kFeetPerMetre, "###0");
  view.slideFeet = FormatWithPattern(view.geometry.gSlideHeight * kFeetPerMetre, "###0");

  AssignLines(ModelOf(*read), *sample, model);
  AssignPickPoints(*sample, model);
  model.pFlatMapRate = sample->demoPlanMapRate;
  return view;
}

}  // namespace umbrane
