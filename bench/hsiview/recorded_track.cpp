/*
 * Reads track samples from a CSV, finds the stretch of them that scores best, and turns samples
 * into positions and angles for drawn frames. StraightStretch and TurningStretch return a sample
 * index, which FramesAlong can take as its `first`. FramesTurning needs no recording and steps a
 * start frame forward instead.
 */
#include "recorded_track.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"

namespace {

// a - b in degrees, into -180..180.
double TurnBetween(double a, double b) { return std::remainder(a - b, 360.0); }

// The samples [first, first + count] exist.
bool Within(const std::vector<TrackSample>& track, size_t first, size_t count) { return first + count < track.size(); }

}  // namespace

std::vector<TrackSample> ReadRecordedTrack(const std::string& path) {
  std::vector<TrackSample> track;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    TrackSample s;
    if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &s.timeS, &s.lat, &s.lon, &s.groundSpeedKt,
                    &s.headingTrue, &s.trackTrue) == 6)
      track.push_back(s);
  }
  return track;
}

// Sample i + 1 must exist. Headings 359 then 1 a second apart give 2, and a step whose time does
// not advance gives 0.
double TurnRate(const std::vector<TrackSample>& track, size_t i) {
  const double dt = track[i + 1].timeS - track[i].timeS;
  return dt > 0 ? TurnBetween(track[i + 1].headingTrue, track[i].headingTrue) / dt : 0.0;
}

namespace {

// The first sample of the stretch of `seconds` whose steps score the most in
// sum; a step scoring NaN rules out every stretch holding it.
template <typename Score>
size_t BestStretch(const std::vector<TrackSample>& track, double seconds, Score score) {
  const auto n = static_cast<size_t>(std::ceil(seconds));
  size_t best = 0;
  double most = -1;
  for (size_t first = 0; Within(track, first, n); ++first) {
    double sum = 0;
    for (size_t i = first; i < first + n && !std::isnan(sum); ++i) sum += score(i);
    // A NaN sum compares false and so never wins, an equal sum keeps the earlier stretch, and
    // index 0 comes back when no stretch qualifies.
    if (sum > most) most = sum, best = first;
  }
  return best;
}

}  // namespace

size_t StraightStretch(const std::vector<TrackSample>& track, double seconds) {
  return BestStretch(track, seconds,
                     [&](size_t i) { return std::fabs(TurnRate(track, i)) < 0.2 ? track[i].groundSpeedKt : NAN; });
}

size_t TurningStretch(const std::vector<TrackSample>& track, double seconds) {
  return BestStretch(track, seconds, [&](size_t i) { return std::fabs(TurnRate(track, i)); });
}

std::vector<MovingFrame> FramesAlong(const std::vector<TrackSample>& track, size_t first, int count, double fps) {
  std::vector<MovingFrame> frames;
  size_t i = first;
  for (int f = 0; f < count; ++f) {
    // Computed from f, not added up, so rounding does not accumulate. The search below keeps i + 1
    // inside the track; past the last sample u exceeds 1 and the final step is extended.
    const double t = track[first].timeS + f / fps;
    while (i + 2 < track.size() && track[i + 1].timeS <= t) ++i;
    const TrackSample& a = track[i];
    const TrackSample& b = track[i + 1];
    const double u = (t - a.timeS) / (b.timeS - a.timeS);
    // Halfway from heading 350 to 10 this gives 350 + 0.5 * 20 = 360 before wrapping, where
    // averaging the two would give 180.
    frames.push_back({a.lat + u * (b.lat - a.lat), a.lon + u * (b.lon - a.lon),
                      geo::Wrap0To360(a.headingTrue + u * TurnBetween(b.headingTrue, a.headingTrue)),
                      geo::Wrap0To360(a.trackTrue + u * TurnBetween(b.trackTrue, a.trackTrue))});
  }
  return frames;
}

std::vector<MovingFrame> FramesTurning(MovingFrame start, double speedKt, double degreesPerSecond, int count,
                                       double fps) {
  std::vector<MovingFrame> frames;
  MovingFrame at = start;
  const double stepNm = speedKt / 3600.0 / fps;
  for (int f = 0; f < count; ++f) {
    frames.push_back(at);
    const double course = geo::kAircraftAngles.ToRadians(at.trackTrue);
    at.lat += stepNm * std::cos(course) / 60.0;
    // A degree of longitude shrinks with the cosine of latitude, so at 60 north the same miles
    // east span twice the degrees.
    at.lon += stepNm * std::sin(course) / 60.0 / std::cos(geo::kAircraftAngles.ToRadians(at.lat));
    at.headingTrue = geo::Wrap0To360(at.headingTrue + degreesPerSecond / fps);
    at.trackTrue = geo::Wrap0To360(at.trackTrue + degreesPerSecond / fps);
  }
  return frames;
}
