// Cost of the EHSI MAP frame while the aircraft flies: the demo flight's
// recorded positions, headings and turns at 18 frames a second over the
// benchmark world (100 legs, about 500 symbols), with its 100 targets flying
// at 300 kt, half straight and half in a 3 deg/s turn. Every frame moves the
// map by a fraction of a pixel and turns it, as in flight. Three stretches: the
// recording's straightest fast one, its steepest turn, and a 3 deg/s turn at
// 300 kt from there; each drawn as the display asks (stamps where the canvas
// keeps them) and with every figure painted in place, side by side. Reported
// per frame: the median and the 95th percentile, and the 95th percentile's
// share of the budget (2 ms; 4 ms for the 640 nm map with airports), elapsed
// and of the thread's own processor time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/call_times.h"
#include "common/geo/angle_units.h"
#include "host/gfx/cairo_canvas.h"
#include "map_world.h"
#include "recorded_track.h"

namespace {

constexpr double kFps = 18.0;
// A minute of flight: the first second or so makes the stamps a moving map
// keeps (its slowest frame is reported as max_us).
constexpr int kFrames = 1080;
constexpr double kTargetSpeedKt = 300.0;
constexpr double kTurnDegreesPerSecond = 3.0;
// With AV_BENCH_FRAMES set, every this many frames is kept too (after its time
// is taken), so that a change to the drawing can be compared along the flight.
constexpr size_t kKeptEvery = 90;

enum Stretch : int64_t { kStraight, kRecordedTurn, kSteadyTurn };

// A canvas that keeps no stamps: every figure and text painted in place.
class InPlaceCanvas : public gfx::CairoCanvas {
 public:
  using gfx::CairoCanvas::CairoCanvas;

 protected:
  void DoAllowStamps() override {}
};

std::vector<MovingFrame> Frames(Stretch stretch) {
  static const std::vector<TrackSample> track =
      ReadRecordedTrack(std::string(AV_SOURCE_DIR) + "/bench/hsiview/data/flight_ksea_kpdx_track.csv");
  const double seconds = kFrames / kFps;
  std::vector<MovingFrame> frames;
  if (stretch == kStraight) {
    frames = FramesAlong(track, StraightStretch(track, seconds), kFrames, kFps);
  } else {
    frames = FramesAlong(track, TurningStretch(track, seconds), kFrames, kFps);
    if (stretch == kSteadyTurn)
      frames = FramesTurning(frames.front(), kTargetSpeedKt, kTurnDegreesPerSecond, kFrames, kFps);
  }
  // Flown over the benchmark world: the stretch moved to start at its centre.
  const MovingFrame start = frames.front();
  for (MovingFrame& f : frames) f.lat += kMapLat - start.lat, f.lon += kMapLon - start.lon;
  return frames;
}

// The aircraft at frame f; the targets one frame on along their courses
// (degrees true), the odd ones turning.
void Fly(MapWorld& w, const MovingFrame& f, std::vector<double>& courses) {
  EhsiFrameInputs& in = w.m.in;
  in.frameLat = w.state.fmcLat = f.lat;
  in.frameLon = w.state.fmcLon = f.lon;
  in.magneticHeading = in.trueHeading = f.headingTrue;
  in.track = f.trackTrue;
  for (int i = 0; i < IRS_COUNT; ++i)
    w.irs.irsHeading[i] = f.headingTrue, w.irs.irsLatitude[i] = f.lat, w.irs.irsLongitude[i] = f.lon;
  const double stepNm = kTargetSpeedKt / 3600.0 / kFps;
  for (size_t i = 0; i < w.traffic.size(); ++i) {
    TrafficEntry& e = w.traffic[i];
    const double course = geo::kAircraftAngles.ToRadians(courses[i]);
    e.latitude += stepNm * std::cos(course) / 60.0;
    e.longitude += stepNm * std::sin(course) / 60.0 / std::cos(geo::kAircraftAngles.ToRadians(e.latitude));
    if (i % 2 == 1) courses[i] += kTurnDegreesPerSecond / kFps;
  }
}

void MovingFrames(benchmark::State& state, int rangeIndex, double budgetSeconds, const char* keptName) {
  const auto stretch = static_cast<Stretch>(state.range(0));
  const bool stamps = state.range(1) != 0;
  const std::vector<MovingFrame> frames = Frames(stretch);
  MapWorld world(rangeIndex);
  std::vector<double> firstCourses, courses;
  for (size_t i = 0; i < world.traffic.size(); ++i) firstCourses.push_back(static_cast<double>(i * 37 % 360));
  const std::vector<TrafficEntry> firstTraffic = world.traffic;
  gfx::CairoCanvas stamped(276, 320);
  InPlaceCanvas inPlace(276, 320);
  gfx::CairoCanvas& canvas = stamps ? stamped : inPlace;
  CallTimes times;
  const std::string kept = std::string(keptName) + "_" + std::to_string(state.range(0)) + (stamps ? "_stamps" : "");
  size_t f = 0;
  for (auto _ : state) {
    if (f == 0) world.traffic = firstTraffic, courses = firstCourses;
    Fly(world, frames[f], courses);
    times.Start();
    DrawMapModes(world.m, canvas);
    benchmark::DoNotOptimize(canvas.Pixel(138, 168));
    times.Stop();
    if (f % kKeptEvery == 0) KeepFrame(canvas, (kept + "_frame" + std::to_string(f)).c_str());
    f = (f + 1) % frames.size();
  }
  times.Report(state, budgetSeconds);
  KeepFrame(canvas, kept.c_str());
}

void MovingArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"stretch", "stamps"});
  for (int64_t stretch : {kStraight, kRecordedTurn, kSteadyTurn})
    for (int64_t stamps : {0, 1}) b->Args({stretch, stamps});
  b->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
}

void BM_MapFrameMoving(benchmark::State& state) {
  MovingFrames(state, kRange40, kFrameBudgetSeconds, "map_frame_moving");
}
BENCHMARK(BM_MapFrameMoving)->Apply(MovingArgs);

void BM_MapFrameMoving640Arpt(benchmark::State& state) {
  MovingFrames(state, kRange640, kWideFrameBudgetSeconds, "map_frame_moving_640_arpt");
}
BENCHMARK(BM_MapFrameMoving640Arpt)->Apply(MovingArgs);

}  // namespace
