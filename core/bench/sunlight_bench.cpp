// Times the computations on the sample project with the pauses skipped, and reports for each
// run the longest stretch of work between two yields to the message loop (the window must
// stay responsive: target under 16 ms) and, for the daily means, the compute time as a share
// of the pauses the run is specified to take (target under 1 % on the small mesh).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <time.h>

#include "core/computation_drivers.h"
#include "core/headless_computation.h"
#include "core/message_wait.h"
#include "datafiles/project_data.h"
#include "samples/sample_project.h"

namespace umbrane {
namespace {

using Clock = std::chrono::steady_clock;

const char* const kSummer = "2024/06/21";
const char* const kWinter = "2024/12/21";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Processor time of this thread: on a shared machine the wall-clock stretches also hold the
// time other processes had the core; this shows the work alone.
double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Times one run: the whole compute time, the longest stretch between two yields (or between
// the start or end and the nearest yield), and the pauses the run asked for.
struct RunTiming {
  double totalMs = 0.0;
  double longestStretchMs = 0.0;
  double longestStretchCpuMs = 0.0;
  double requestedPauseSeconds = 0.0;
};

template <typename Driver>
RunTiming TimeRun(Driver driver, SiteModel& model, ComputationHost& host) {
  RunTiming timing;
  Clock::time_point last = Clock::now();
  double lastCpu = ThreadCpuMilliseconds();
  const Clock::time_point start = last;
  auto closeStretch = [&] {
    timing.longestStretchMs = std::max(timing.longestStretchMs, Milliseconds(Clock::now() - last));
    timing.longestStretchCpuMs = std::max(timing.longestStretchCpuMs, ThreadCpuMilliseconds() - lastCpu);
  };
  {
    const ScopedPauseFreeWaits noPauses([&](double seconds) {
      closeStretch();
      timing.requestedPauseSeconds += seconds;
      last = Clock::now();
      lastCpu = ThreadCpuMilliseconds();
    });
    driver(model, host);
  }
  closeStretch();
  const Clock::time_point end = Clock::now();
  timing.totalMs = Milliseconds(end - start);
  return timing;
}

template <typename Driver>
void RunOnSampleProject(benchmark::State& state, Driver driver, MeshPreset preset, int zoomStep, const char* date) {
  RunTiming worst;
  double totalMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto model = std::make_unique<SiteModel>();
    PrepareModelAtZoomStep(*model, zoomStep);
    CopyProjectBuildings(SampleProjectData().buildings, model->buildings);
    ComputationInputs inputs;
    inputs.header = HeaderInputs{10, date, "35.5", "139.5"};
    inputs.meshPreset = preset;
    inputs.clickX = 0.0f;
    inputs.clickY = 0.0f;
    HeadlessComputationHost host(inputs);
    state.ResumeTiming();

    const RunTiming timing = TimeRun(driver, *model, host);
    worst.longestStretchMs = std::max(worst.longestStretchMs, timing.longestStretchMs);
    worst.longestStretchCpuMs = std::max(worst.longestStretchCpuMs, timing.longestStretchCpuMs);
    worst.requestedPauseSeconds = timing.requestedPauseSeconds;
    totalMs += timing.totalMs;
  }
  const double meanMs = totalMs / static_cast<double>(state.iterations());
  state.counters["longest_stretch_ms"] = worst.longestStretchMs;
  state.counters["longest_stretch_cpu_ms"] = worst.longestStretchCpuMs;
  state.counters["pause_s"] = worst.requestedPauseSeconds;
  if (worst.requestedPauseSeconds > 0.0) {
    state.counters["compute_share_of_pauses_pct"] = 100.0 * (meanMs / 1000.0) / worst.requestedPauseSeconds;
  }
}

void DailyMean(benchmark::State& state, MeshPreset preset, int zoomStep, const char* date) {
  RunOnSampleProject(state, EstimateAreaMeanSunLight, preset, zoomStep, date);
}

void PointRun(benchmark::State& state, int zoomStep, const char* date) {
  RunOnSampleProject(state, EstimatePointSunLight, MeshPreset::Small, zoomStep, date);
}

void RegisterAll() {
  struct PresetName {
    MeshPreset preset;
    const char* name;
  };
  const PresetName presets[] = {{MeshPreset::Small, "small"}, {MeshPreset::Middle, "middle"},
                                {MeshPreset::Large, "large"}};
  const std::pair<const char*, const char*> dates[] = {{"summer", kSummer}, {"winter", kWinter}};
  for (const int zoom : {20, 24}) {
    for (const auto& [season, date] : dates) {
      for (const PresetName& p : presets) {
        const std::string name = std::string("DailyMean/") + p.name + "/zoom" + std::to_string(zoom) + "/" + season;
        benchmark::RegisterBenchmark(name.c_str(), DailyMean, p.preset, zoom, date)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
      }
      const std::string name = std::string("PointRun/zoom") + std::to_string(zoom) + "/" + season;
      benchmark::RegisterBenchmark(name.c_str(), PointRun, zoom, date)->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace
}  // namespace umbrane

int main(int argc, char** argv) {
  umbrane::RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
