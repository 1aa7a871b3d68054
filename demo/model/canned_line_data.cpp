#include "demo/model/canned_line_data.h"

#include "core/number_text.h"
#include "samples/sample_line_data.h"

namespace umbrane {
namespace {

constexpr double kFeetPerMetre = 3.28083989501312;

template <typename T, int N>
void SetIfPresent(BoundedArray<T, N>& array, long long index, const std::optional<T>& value) {
  if (value) array.Set(index, *value);
}

void AssignVertices(const LineDataRead& read, const SampleLineDataSet& sample, DemoLineModel& model) {
  const long long count = static_cast<long long>(read.vertices.size());
  for (long long i = 0; i < count; ++i) {
    const auto& vertex = read.vertices[static_cast<std::size_t>(i)];
    if (!vertex) continue;
    SetIfPresent(model.pTopAreaX, i, vertex->x);
    SetIfPresent(model.pTopAreaY, i, vertex->y);
  }
  const long long planCount = static_cast<long long>(sample.planPoints.size());
  for (long long i = 0; i < planCount; ++i) {
    model.pFlatTopAreaX.Set(i, sample.planPoints[static_cast<std::size_t>(i)].x);
    model.pFlatTopAreaY.Set(i, sample.planPoints[static_cast<std::size_t>(i)].y);
  }
  model.pTopAreaPointTotalNumber = static_cast<std::int16_t>(count);
}

void AssignRoofs(const LineDataRead& read, DemoLineModel& model) {
  const long long count = static_cast<long long>(read.roofs.size());
  for (long long k = 0; k < count; ++k) {
    const auto& roof = read.roofs[static_cast<std::size_t>(k)];
    if (!roof) continue;
    SetIfPresent(model.pEachTopAreaStartNum, k, roof->start);
    SetIfPresent(model.pEachTopAreaPointNum, k, roof->points);
    SetIfPresent(model.pEachClosedTopAreaSTS, k, roof->closed);
    SetIfPresent(model.pFlatTopHeight, k, roof->height);
  }
  model.pEachTopAreaNumber = static_cast<std::int16_t>(count);
}

void AssignWalls(const LineDataRead& read, DemoLineModel& model) {
  const long long count = static_cast<long long>(read.walls.size());
  for (long long i = 0; i < count; ++i) {
    const auto& wall = read.walls[static_cast<std::size_t>(i)];
    if (!wall) continue;
    SetIfPresent(model.pFirstWallEdgeX, i, wall->topX);
    SetIfPresent(model.pFirstWallEdgeY, i, wall->topY);
    SetIfPresent(model.pSecondWallEdgeX, i, wall->footX);
    SetIfPresent(model.pSecondWallEdgeY, i, wall->footY);
    SetIfPresent(model.pWallEdgefotEachTopArea, i, wall->owner);
  }
  model.pWallEdgeNumber = static_cast<std::int16_t>(count);
}

void AssignPickPoints(const SampleLineDataSet& sample, DemoLineModel& model) {
  for (std::size_t k = 0; k < sample.pickPoints.size(); ++k) {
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

  AssignVertices(*read, *sample, model);
  AssignRoofs(*read, model);
  AssignWalls(*read, model);
  AssignPickPoints(*sample, model);
  model.pFlatMapRate = sample->demoPlanMapRate;
  return view;
}

}  // namespace umbrane
