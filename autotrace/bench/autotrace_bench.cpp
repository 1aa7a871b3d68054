// Time and heap of one click of the one-click extraction, from the grey picture to the
// outline and wall line, and of the grey conversion of a whole photograph. The window
// waits for a click, so one must take well under 50 ms; its heap must stay within
// max(4 x w x h, 1 MiB) and not grow from click to click.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <cstdint>
#include <vector>

#include "autotrace/one_click_extraction.h"
#include "autotrace/testing/sample_photograph_picture.h"
#include "autotrace/testing/synthetic_scene.h"
#include "counting_allocator.h"
#include "obliqueedit/tables/roof_hit_tests.h"
#include "samples/sample_line_data.h"

namespace {

using umbrane::GreyPicture;
using umbrane::OneClickExtractor;
using umbrane::RingTables;
using namespace umbrane::testing;

// A street of box buildings on a picture the size of the sample photograph.
GreyPicture StreetScene() {
  SceneCanvas canvas(780, 678, kGroundGrey);
  DrawBoxBuilding(canvas, -300, 60, -140, 200, 60);
  DrawBoxBuilding(canvas, -100, 40, 120, 150, 80);
  DrawBoxBuilding(canvas, 160, 80, 330, 260, 50);
  DrawBoxBuilding(canvas, -250, -220, -60, -90, 70);
  DrawBoxBuilding(canvas, 20, -260, 300, -60, 90);
  return canvas.Picture();
}

void ReportHeap(benchmark::State& state, const GreyPicture& picture, double x, double y) {
  // Outside the timing: the peak of one click with a fresh extractor, and the growth over
  // repeated clicks with one extractor.
  const std::size_t before = umbrane::bench::LiveHeapBytes();
  umbrane::bench::ResetPeakHeap();
  {
    const RingTables tables;
    OneClickExtractor extractor(tables);
    extractor.SetPicture(&picture);
    extractor.Run(x, y);
  }
  const std::size_t peak = umbrane::bench::PeakHeapBytes() - before;
  const RingTables tables;
  OneClickExtractor extractor(tables);
  extractor.SetPicture(&picture);
  extractor.Run(x, y);
  const std::size_t afterFirst = umbrane::bench::LiveHeapBytes();
  for (int i = 0; i < 20; ++i) extractor.Run(x, y);
  const std::size_t afterMany = umbrane::bench::LiveHeapBytes();
  const double limit = std::max(4.0 * picture.width() * picture.height(), 1024.0 * 1024.0);
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["heap_limit_bytes"] = limit;
  state.counters["growth_bytes_20_clicks"] = static_cast<double>(afterMany) - static_cast<double>(afterFirst);
}

void RunClicks(benchmark::State& state, const GreyPicture& picture, double x, double y) {
  const RingTables tables;
  OneClickExtractor extractor(tables);
  extractor.SetPicture(&picture);
  std::size_t points = 0;
  for (auto _ : state) {
    const umbrane::OneClickResult result = extractor.Run(x, y);
    points = result.outline.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["outline_points"] = static_cast<double>(points);
  ReportHeap(state, picture, x, y);
}

void BM_ClickUniformRoofLargerThanWindow(benchmark::State& state) {
  const GreyPicture picture = SceneCanvas(1000, 800, kRoofGrey).Picture();
  RunClicks(state, picture, 0, 0);
}
BENCHMARK(BM_ClickUniformRoofLargerThanWindow)->Unit(benchmark::kMillisecond);

void BM_ClickBoxScene(benchmark::State& state) {
  const GreyPicture picture = StreetScene();
  const double x = static_cast<double>(state.range(0));
  const double y = static_cast<double>(state.range(1));
  RunClicks(state, picture, x, y);
}
BENCHMARK(BM_ClickBoxScene)
    ->Args({-220, 130})
    ->Args({10, 95})
    ->Args({245, 170})
    ->Args({-155, -155})
    ->Args({160, -160})
    ->Unit(benchmark::kMillisecond);

const GreyPicture& SamplePhotograph(int set) {
  static const GreyPicture photographs[] = {SamplePhotographPicture(1), SamplePhotographPicture(2)};
  return photographs[set - 1];
}

// The demonstration's pick points on the 780 x 678 photograph, by roof.
void BM_ClickSamplePhotograph780(benchmark::State& state) {
  const auto pick = umbrane::FindSampleLineDataSet(1)->pickPoints[static_cast<std::size_t>(state.range(0))];
  RunClicks(state, SamplePhotograph(1), pick.x, pick.y);
}
BENCHMARK(BM_ClickSamplePhotograph780)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// A point inside each roof of the 788 x 678 photograph (its set has no pick points): the
// middle of two corners two apart, the first such middle the roof's own hit test places in
// that roof (an L-shaped roof's first and third corners can span its notch).
std::optional<std::pair<double, double>> PointInsideRoof(const umbrane::BuildingTable& buildings, int roof) {
  const int first = buildings.gEachTopAreaStartNum[roof];
  const int corners = buildings.gEachTopAreaPointNum[roof] - 1;  // without the closing copy
  for (int corner = 0; corner + 2 < corners; ++corner) {
    const double x = std::round((buildings.gTopAreaX[first + corner] + buildings.gTopAreaX[first + corner + 2]) / 2.0);
    const double y = std::round((buildings.gTopAreaY[first + corner] + buildings.gTopAreaY[first + corner + 2]) / 2.0);
    if (umbrane::FindRoofAt(buildings, static_cast<float>(x), static_cast<float>(y)) == roof) return std::pair(x, y);
  }
  return std::nullopt;
}

void BM_ClickSamplePhotograph788(benchmark::State& state) {
  const std::optional<umbrane::LineDataRead> read = umbrane::ReadSampleLineData(2);
  auto buildings = std::make_unique<umbrane::BuildingTable>();
  auto walls = std::make_unique<umbrane::WallTable>();
  umbrane::ApplyLineDataTables(*read, *buildings, *walls);
  const auto inside = PointInsideRoof(*buildings, static_cast<int>(state.range(0)));
  if (!inside) {
    state.SkipWithError("no corner middle lies inside the roof");
    return;
  }
  RunClicks(state, SamplePhotograph(2), inside->first, inside->second);
}
BENCHMARK(BM_ClickSamplePhotograph788)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// What the editor does once per loaded photograph.
void BM_GreyConversionOfAPhotograph(benchmark::State& state) {
  const std::optional<umbrane::generator::SamplePhotograph> drawn = umbrane::generator::DrawSamplePhotograph(1);
  std::vector<std::uint32_t> colors;
  for (const auto surface : drawn->surfaces) colors.push_back(umbrane::generator::SurfaceColour(surface));
  for (auto _ : state) {
    GreyPicture picture = GreyPicture::FromColors(drawn->width, drawn->height, colors.data());
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(BM_GreyConversionOfAPhotograph)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
