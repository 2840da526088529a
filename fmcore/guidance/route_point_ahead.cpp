#include "fmcore/guidance/route_point_ahead.h"

#include <algorithm>

#include "common/geo/angle_units.h"
#include "fmcore/guidance/prediction_run.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/fmc_module_state.h"

namespace {
constexpr double kDegPerRad = geo::kAircraftAngles.DegreesPerRadian();
}  // namespace

bool PointAheadOnRoute(const PredictionRun& r, double nm, double& lat, double& lon) {
  if (!(nm >= 0.0) || r.leg1 == nullptr) return false;
  if (nm <= r.d1) {
    // On the turn onto leg 1 still flown, the point lies on the way LNAV flies.
    if (r.leg1->isHold == 0 &&
        PointAlongTurnOntoLeg1(r.m.guidance, r.route, *r.leg1, r.m.autoflight, nm, lat, lon))
      return true;
    float d = 0.0f, course = 0.0f;
    DistanceAndCourse(r.lat, r.lon, r.leg1->lat, r.leg1->lon, d, course);
    // Within a hold's pattern, whose way to the fix is longer than straight
    // (the run starts at the fix), the point is put at the fix.
    ProjectGreatCircle(r.lat, r.lon, std::min(nm, static_cast<double>(d)), course * kDegPerRad, lat, lon);
    return true;
  }
  double rest = nm - r.d1;
  for (const RouteLeg* leg = r.leg1; leg->next != nullptr; leg = leg->next) {
    if (rest <= leg->distance) {
      ProjectGreatCircle(leg->lat, leg->lon, rest, leg->course * kDegPerRad, lat, lon);
      return true;
    }
    rest -= leg->distance;
  }
  return false;
}
