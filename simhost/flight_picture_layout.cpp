/*
 * Decides where each part of the picture goes and how positions, distances and altitudes become
 * pixels. The canvas is split into title, plan and profile first, because the plan's scale is
 * fitted to its area; the profile's axes depend on the data alone and meet the plot rectangle only
 * when a point is converted. The same usability checks filter what sets a scale and what the plan
 * projects, so a bad position neither stretches the map nor appears on it. With nothing usable to
 * fit, the projection or axes are returned with their defaults.
 */
#include "simhost/flight_picture_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/geo/angle_units.h"

#include "common/fmc/fmc_state_enums.h"

namespace sim {

namespace {

constexpr double kNmPerDegree = 60.0;
constexpr double kMinPlanSpanNm = 2.0;  // all at one place still gets a scale
constexpr double kMinProfileNm = 2.0, kMinProfileFt = 1000.0;
constexpr double kPlanInsetPx = 36.0;  // room for names beside the outermost fixes
constexpr double kTitleHeight = 36.0;
constexpr double kMargin = 10.0;
constexpr double kPlanShare = 0.58;  // of the height below the title
constexpr double kPlotLeft = 78, kPlotRight = 40, kPlotTop = 44, kPlotBottom = 78;
constexpr int kMinSide = 320;  // smaller canvases are drawn as this and clipped

// Longitude east of ref in (-180, 180], so a route across the date line stays whole.
double EastOf(double lon, double ref) { return std::remainder(lon - ref, 360.0); }

// The smallest 1, 2 or 5 times a power of ten at or above value.
double NiceStepAbove(double value) {
  const double below = NiceStepBelow(value);
  if (below >= value) return below;
  const double mantissa = below / std::pow(10.0, std::floor(std::log10(below) + 1e-9));
  // Steps run 1, 2, 5, 10, so the factor depends on the leading digit; 1.5 and 3 lie well between
  // the digits and absorb rounding. For 30 the step below is 20, its digit 2, and the result 50.
  return mantissa < 1.5 ? below * 2 : mantissa < 3 ? below * 2.5 : below * 2;
}

// Starts inside out, so the first value added sets both ends, and Any stays false until then.
struct Range {
  double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool Any() const { return lo <= hi; }
};

// Axis ends on whole steps, about `ticks` steps from lo to hi, at least minSpan long.
void FitAxis(Range r, double ticks, double minSpan, double* min, double* max, double* step) {
  // A short range grows upwards only, its low end staying put. For 0 to 130 with 10 ticks, the
  // wanted step of 13 becomes 20 and the axis runs from 0 to 140.
  r.hi = std::max(r.hi, r.lo + minSpan);
  const double span = r.hi - r.lo;
  *step = NiceStepAbove(span / ticks);
  *min = std::floor(r.lo / *step) * *step;
  *max = std::ceil(r.hi / *step) * *step;
  // X and Y divide by the axis length, so it must not be zero.
  if (*max <= *min) *max = *min + *step;
}

PlanProjection FitPlan(const FlightPictureInput& in, const gfx::Rect& area) {
  PlanProjection p;
  // Every position shown: fixes, track and marks.
  std::vector<std::pair<double, double>> positions;
  for (const FlightPictureFix& f : in.route)
    if (f.name != "----" && UsablePosition(f.lat, f.lon)) positions.emplace_back(f.lat, f.lon);
  for (const FlightPictureSample& s : in.track)
    if (UsablePosition(s.lat, s.lon)) positions.emplace_back(s.lat, s.lon);
  for (const FlightPictureMark& m : in.marks)
    if (UsablePosition(m.lat, m.lon)) positions.emplace_back(m.lat, m.lon);
  if (positions.empty()) return p;
  p.any = true;
  // Longitudes are measured from the first usable position. If that is at 179 and the next at
  // -179, the second lies 2 degrees east rather than 358 west.
  p.refLon = positions.front().second;
  Range lat, east;
  for (const auto& [la, lo] : positions) {
    lat.Add(la);
    east.Add(EastOf(lo, p.refLon));
  }
  p.midLat = (lat.lo + lat.hi) / 2;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it counts as 30
  // NM. The floor keeps east-west distances from collapsing to nothing at a pole.
  p.cosMidLat = std::max(std::cos(geo::kFullPiAngles.ToRadians(p.midLat)), 0.01);
  const double spanEast = std::max((east.hi - east.lo) * kNmPerDegree * p.cosMidLat, kMinPlanSpanNm);
  const double spanNorth = std::max((lat.hi - lat.lo) * kNmPerDegree, kMinPlanSpanNm);
  const double w = std::max(area.w - 2 * kPlanInsetPx, 1.0), h = std::max(area.h - 2 * kPlanInsetPx, 1.0);
  // One scale serves both directions, so the track keeps its shape; the smaller of the two makes
  // both spans fit.
  p.pxPerNm = std::min(w / spanEast, h / spanNorth);
  p.centre = area.Center();
  // Uses the same reference and factors as Project, so the middle of the east-west span lands on
  // the area's centre. North needs no such offset, being measured from midLat already.
  p.centreEastNm = (east.lo + east.hi) / 2 * kNmPerDegree * p.cosMidLat;
  return p;
}

ProfileAxes FitProfile(const FlightPictureInput& in) {
  ProfileAxes a;
  Range along, alt;
  auto add = [&](double x, double y) {
    // A point counts only as a pair: a bad altitude also keeps its distance off the axis.
    if (!UsableAlong(x) || !UsableAltitude(y)) return;
    along.Add(x);
    alt.Add(y);
  };
  for (const FlightPictureSample& s : in.track) add(s.alongNm, s.altitudeFt);
  for (const FlightPicturePathPoint& p : in.predictedPath) add(p.alongNm, p.altitudeFt);
  for (const FlightPictureMark& m : in.marks) add(m.alongNm, m.altitudeFt);
  for (const FlightPictureFix& f : in.route) {
    // A negative distance marks a fix never approached, which has no place along the profile.
    if (f.name == "----" || !UsableAlong(f.alongNm) || f.alongNm < 0) continue;
    // Added before the altitude is looked at, so a fix without a constraint still widens the
    // distance axis.
    along.Add(f.alongNm);
    if (f.altitudeKind == kPictureNoAltitude) continue;
    add(f.alongNm, f.altitude);
    if (f.altitudeKind == kPictureWindow) add(f.alongNm, f.altitudeAbove);
  }
  if (!along.Any()) return a;
  a.any = true;
  along.Add(0);
  FitAxis(along, 10, kMinProfileNm, &a.xMin, &a.xMax, &a.xStep);
  if (!alt.Any()) alt.Add(0);
  alt.Add(0);
  // A top of 35000 ft gains 6 percent and becomes 37100, which gives steps of 5000 and an axis up
  // to 40000. For a flight up to 3000 ft the 500 ft minimum applies.
  alt.Add(alt.hi + std::max((alt.hi - alt.lo) * 0.06, 500.0));  // headroom for the labels above the top
  FitAxis(alt, 8, kMinProfileFt, &a.yMin, &a.yMax, &a.yStep);
  return a;
}

// A phase the picture has a colour and a name for; none for any other value.
int KnownPhase(int vnavPhase) {
  // The result indexes the colour and name tables, so a stray value has to become a valid index
  // here.
  return vnavPhase >= VNAV_PHASE_NONE && vnavPhase <= VNAV_DESCENT ? vnavPhase : VNAV_PHASE_NONE;
}

}  // namespace

gfx::Argb PhaseColour(int vnavPhase) { return picture_colours::kPhase[KnownPhase(vnavPhase)]; }

const char* PhaseName(int vnavPhase) {
  static const char* const kNames[4] = {"NO VNAV", "VNAV CLIMB", "VNAV CRUISE", "VNAV DESCENT"};
  return kNames[KnownPhase(vnavPhase)];
}

bool UsablePosition(double lat, double lon) {
  // Longitudes up to 360 either way pass, since the projection wraps them relative to its
  // reference.
  return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90 && std::fabs(lon) <= 360 &&
         !(lat == 0 && lon == 0);
}

// Negative distances pass here; FitProfile turns them away for fixes only.
bool UsableAlong(double alongNm) { return std::isfinite(alongNm) && std::fabs(alongNm) <= 25000; }

bool UsableAltitude(double altitudeFt) {
  return std::isfinite(altitudeFt) && altitudeFt >= -2000 && altitudeFt <= 100000;
}

double NiceStepBelow(double value) {
  if (!std::isfinite(value) || value <= 0) return 1;
  // The small addition keeps a logarithm that comes out just under a whole number from dropping a
  // power of ten. For 7300 the power is 1000, the mantissa 7.3 and the step 5000.
  const double power = std::pow(10.0, std::floor(std::log10(value) + 1e-9));
  const double mantissa = value / power;
  return (mantissa >= 5 - 1e-9 ? 5 : mantissa >= 2 - 1e-9 ? 2 : 1) * power;
}

std::optional<gfx::Point> PlanProjection::Project(double lat, double lon) const {
  if (!any || !UsablePosition(lat, lon)) return std::nullopt;
  const double eastNm = EastOf(lon, refLon) * kNmPerDegree * cosMidLat;
  const double northNm = (lat - midLat) * kNmPerDegree;
  // Pixel y grows downwards, so north is subtracted.
  return gfx::Point{centre.x + (eastNm - centreEastNm) * pxPerNm, centre.y - northNm * pxPerNm};
}

// Needs xMax above xMin. A distance beyond the axis is not clamped and lands outside the plot.
double ProfileAxes::X(const gfx::Rect& plot, double alongNm) const {
  return plot.x + (alongNm - xMin) / (xMax - xMin) * plot.w;
}

double ProfileAxes::Y(const gfx::Rect& plot, double altitudeFt) const {
  return plot.Bottom() - (altitudeFt - yMin) / (yMax - yMin) * plot.h;
}

FlightPictureLayout LayOutFlightPicture(const FlightPictureInput& in, int width, int height) {
  const double w = std::max(width, kMinSide), h = std::max(height, kMinSide);
  FlightPictureLayout l;
  l.titleArea = {0, 0, w, kTitleHeight};
  const double below = h - kTitleHeight - kMargin;
  // At 1600 high, 1554 remain below the title and bottom margin; less the gap between the views,
  // 58 percent gives a plan of 895 and leaves the profile 649.
  const double planH = std::floor((below - kMargin) * kPlanShare);
  l.planArea = {kMargin, kTitleHeight, w - 2 * kMargin, planH};
  const double profileTop = l.planArea.Bottom() + kMargin;
  l.profileArea = {kMargin, profileTop, w - 2 * kMargin, h - kMargin - profileTop};
  l.profilePlot = gfx::Rect::FromLTRB(l.profileArea.x + kPlotLeft, l.profileArea.y + kPlotTop,
                                      l.profileArea.Right() - kPlotRight, l.profileArea.Bottom() - kPlotBottom);
  l.plan = FitPlan(in, l.planArea);
  l.axes = FitProfile(in);
  return l;
}

}  // namespace sim
