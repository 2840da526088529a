// Forecast winds of a leg and the wind triangle.
#include <algorithm>
#include <cmath>

#include "common/fmc/route_leg.h"
#include "common/geo/angle_units.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

namespace {

constexpr int32_t kNoWindAltitude = -1000;
constexpr int32_t kNoWindSpeed = -1;

// The entries around an altitude: an exact match, or the nearest below and above.
struct WindBracket {
  const LegWind* exact = nullptr;
  const LegWind* below = nullptr;
  const LegWind* above = nullptr;
};

WindBracket BracketWind(const RouteLeg& leg, int32_t a) {
  WindBracket b;
  for (const LegWind& w : leg.winds) {
    if (w.altitude > a) break;
    if (w.speed == kNoWindSpeed) continue;
    if (w.altitude == a) {
      b.exact = &w;
      return b;
    }
    b.below = &w;
  }
  for (int i = 3; i >= 0; --i) {
    const LegWind& w = leg.winds[i];
    if (w.altitude < a && w.altitude != kNoWindAltitude) break;
    if (w.speed != kNoWindSpeed && w.altitude > a) b.above = &w;
  }
  return b;
}

}  // namespace

void WindAtAltitude(const RouteLeg* leg, int32_t a, int32_t* direction, int32_t* speed) {
  int32_t dir = 0, spd = 0;
  if (leg != nullptr) {
    const WindBracket b = BracketWind(*leg, a);
    if (b.exact != nullptr) {
      dir = b.exact->direction;
      spd = b.exact->speed;
    } else if (b.below != nullptr && b.above != nullptr) {
      const double h = static_cast<double>(a - b.below->altitude) / (b.above->altitude - b.below->altitude);
      spd = b.below->speed + static_cast<int32_t>(h * (b.above->speed - b.below->speed));
      const int32_t d = b.above->direction - b.below->direction;
      if (d >= 180) dir = b.below->direction - static_cast<int32_t>(h * (360 - d));
      else if (d <= -180) dir = b.below->direction + static_cast<int32_t>(h * (360 + d));
      else dir = b.below->direction + static_cast<int32_t>(h * d);
    } else if (b.above != nullptr) {
      dir = b.above->direction;
      // An entry at 0 ft or below cannot scale the wind toward the ground: its speed holds.
      spd = b.above->altitude > 0
                ? static_cast<int32_t>(static_cast<double>(a) / b.above->altitude * b.above->speed)
                : b.above->speed;
    } else if (b.below != nullptr) {
      dir = b.below->direction;
      spd = b.below->speed;
    }
  }
  if (direction != nullptr) *direction = dir;
  if (speed != nullptr) *speed = spd;
}

double WindSpeedGradient(const RouteLeg* leg, int32_t a) {
  if (leg == nullptr) return 0.0;
  const WindBracket b = BracketWind(*leg, a);
  if (b.exact != nullptr || b.above == nullptr) return 0.0;
  if (b.below != nullptr) {
    return static_cast<double>(b.above->speed - b.below->speed) / (b.above->altitude - b.below->altitude);
  }
  return b.above->altitude > 0 ? static_cast<double>(b.above->speed) / b.above->altitude : 0.0;
}

TrackAngles TrackAnglesOf(double track) {
  TrackAngles a;
  a.track = track;
  a.signedTrack = track > 180.0 ? track - 360.0 : track;
  a.cosSigned = std::cos(geo::kAircraftAngles.ToRadians(a.signedTrack));
  a.sinSigned = std::sin(geo::kAircraftAngles.ToRadians(a.signedTrack));
  a.cosTrack = std::cos(geo::kAircraftAngles.ToRadians(track));
  a.sinTrack = std::sin(geo::kAircraftAngles.ToRadians(track));
  return a;
}

double GroundSpeed(const TrackAngles& a, double tas, double windDirection, double windSpeed) {
  if (windSpeed <= 1.0) return tas;
  const double track = a.track;
  double windTo = windDirection + 180.0;
  if (windTo > 360.0) windTo -= 360.0;
  const double windNorth = windSpeed * std::cos(geo::kAircraftAngles.ToRadians(windTo));
  const double windEast = windSpeed * std::sin(geo::kAircraftAngles.ToRadians(windTo));
  double north = tas * a.cosSigned + windNorth;
  double east = tas * a.sinSigned + windEast;
  // The heading is corrected twice for the drift of the ground track.
  double heading = a.signedTrack;
  for (int pass = 0; pass < 2; ++pass) {
    const double groundTrack = geo::kAircraftAngles.ToDegrees(std::atan2(east, north));
    heading -= groundTrack - track;
    north = tas * std::cos(geo::kAircraftAngles.ToRadians(heading)) + windNorth;
    east = tas * std::sin(geo::kAircraftAngles.ToRadians(heading)) + windEast;
  }
  const double speed = std::hypot(north, east);
  // A headwind at or above the airspeed makes no way along the track: the
  // length of the ground vector would count flying backwards as progress.
  const double along = north * a.cosTrack + east * a.sinTrack;
  return along > 0.0 ? speed : kMinGroundSpeedKt;
}

double GroundSpeed(double track, double tas, double windDirection, double windSpeed) {
  if (windSpeed <= 1.0) return tas;
  return GroundSpeed(TrackAnglesOf(track), tas, windDirection, windSpeed);
}

namespace {

// True airspeed and ground speed of a speed at an altitude along a leg.
struct LegSpeeds {
  double tas = 0.0;
  double gs = 0.0;
};

LegSpeeds SpeedsAlongLeg(double speed, int32_t a, const RouteLeg* leg, double isaDeviationC) {
  LegSpeeds out;
  const SpeedState s = SpeedStateAt(speed, a, AtmosphereAt(a, isaDeviationC));
  if (!s.valid) return out;
  out.tas = s.tas;
  out.gs = s.tas;
  if (leg != nullptr) {
    int32_t dir = 0, spd = 0;
    WindAtAltitude(leg, a, &dir, &spd);
    out.gs = GroundSpeed(geo::kAircraftAngles.ToDegrees(leg->course), s.tas, dir, spd);
  }
  return out;
}

// The strongest wind (kt) among a leg's forecast entries.
double StrongestForecastWind(const RouteLeg& leg) {
  double strongest = 0.0;
  for (const LegWind& w : leg.winds)
    if (w.speed != kNoWindSpeed && w.altitude != kNoWindAltitude) strongest = std::max<double>(strongest, w.speed);
  return strongest;
}

}  // namespace

double GroundSpeedAtAltitude(double speed, int32_t a, const RouteLeg* leg, double isaDeviationC) {
  const LegSpeeds s = SpeedsAlongLeg(speed, a, leg, isaDeviationC);
  if (!(s.tas > 0.0)) return 1.0;
  return std::max(s.gs, kMinGroundSpeedKt);
}

double WindGradientDistanceRatio(double speed, int32_t a, const RouteLeg* leg) {
  if (leg == nullptr) return 1.0;
  const LegSpeeds s = SpeedsAlongLeg(speed, a, leg, 0.0);
  if (!(s.tas > 0.0)) return 1.0;
  const double k = s.gs >= s.tas ? 0.5 : 0.37;
  const double gradient = WindSpeedGradient(leg, a);
  // The shear term stretches the wind along the track for the layer the
  // descent goes on through. In a strong shear it would turn a headwind into a
  // tailwind, or stretch it past any wind forecast (a ground speed of a few
  // knots, a path near vertical): it never turns the wind around, and the wind
  // it gives is never stronger than the strongest the leg's forecast holds.
  const double shear = std::max(0.0, 1.0 + gradient * 350.0 * k);
  const double strongest = std::max(StrongestForecastWind(*leg), std::fabs(s.gs - s.tas));
  const double wind = std::clamp((s.gs - s.tas) * shear, -strongest, strongest);
  const double effective = s.tas + wind;
  return s.tas / std::max(effective, kMinGroundSpeedKt);
}
