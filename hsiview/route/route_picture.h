// The route picture of one frame, shared by the files that draw its parts:
// the projection from the map centre, the route points' cache fill, FIX INFO,
// airports and runways, waypoints with labels and holds, T/C and T/D.
#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/fix_info_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "common/geo/angle_units.h"
#include "hsiview/frame/ehsi_state.h"
#include "hsiview/geometry/display_geometry.h"

namespace hsi_route {

constexpr gfx::TextOptions kNearNear{gfx::HAlign::kLeft, gfx::VAnchor::kTop, std::nullopt};
constexpr gfx::TextOptions kNearFar{gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt};
constexpr gfx::TextOptions kFarFar{gfx::HAlign::kRight, gfx::VAnchor::kBottom, std::nullopt};
constexpr gfx::TextOptions kCentreFar{gfx::HAlign::kCenter, gfx::VAnchor::kBottom, std::nullopt};

// The CDU pages the map follows.
constexpr int32_t PAGE_ID_RTE = 8;
constexpr int32_t PAGE_ID_LEGS = 9;
constexpr int32_t PAGE_ID_RTE_2 = 16;
constexpr int32_t MAP_OPTION_DATA = 2;
constexpr double NO_FMC_POINT = 200.0;
constexpr double kDegToRad = geo::kAircraftAngles.RadiansPerDegree();

enum class RouteKind { kRte1, kRte2, kBackup };

// The first leg of a list, at most MAX_ROUTE_LEGS + 1 steps back.
inline const RouteLeg* FirstLeg(const RouteLeg* any) {
  if (any == nullptr) return nullptr;
  for (int steps = 0; any->prev != nullptr && steps <= MAX_ROUTE_LEGS; ++steps) any = any->prev;
  return any;
}

// Calls visit for each leg in list order, at most MAX_ROUTE_LEGS + 1 of them.
template <typename Visit>
void ForEachLeg(const RouteRecord& route, Visit visit) {
  const RouteLeg* leg = FirstLeg(route.legs);
  for (int steps = 0; leg != nullptr && steps <= MAX_ROUTE_LEGS; ++steps, leg = leg->next) visit(*leg);
}

struct Placed {
  gfx::Point at;
  float distance = 0;
};

class RoutePicture {
 public:
  RoutePicture(EhsiModule& m, gfx::Canvas& c, double heading, double cx, double cy, double rx, double ry)
      : m_(m), in_(m.in), c_(c), p_(m.paint), s_(m.layout.s), variation_(m.variation), fixVariation_(m.grid),
        heading_(heading), cx_(cx), cy_(cy), rx_(rx), ry_(ry), range_(m.in.range), mapLat_(m.in.frameLat),
        mapLon_(m.in.frameLon) {}

  void Draw();

 private:
  void Recentre() { q_ = (heading_ + 90.0) * kDegToRad; }
  Placed Place(double lat, double lon) {
    Placed p;
    float bearing = 0;
    DistanceAndMagneticBearing(variation_, mapLat_, mapLon_, lat, lon, &p.distance, &bearing);
    p.at = {cx_ + std::cos(bearing - q_) * rx_ * p.distance / range_,
            cy_ + std::sin(bearing - q_) * ry_ * p.distance / range_};
    return p;
  }
  gfx::Point Along(gfx::Point from, double screenAngle, double nm) const {
    return {from.x + std::cos(screenAngle) * rx_ * nm / range_, from.y + std::sin(screenAngle) * ry_ * nm / range_};
  }
  void Circle(const gfx::Pen& pen, gfx::Point c, double rx, double ry) {
    c_.DrawEllipse(pen, {c.x - rx, c.y - ry, 2 * rx, 2 * ry});
  }
  void ClipToMap() {
    const double W = m_.layout.width, H = m_.layout.height;
    c_.ResetClip();
    c_.ClipEllipse({W / 2 - 0.9 * rx_, 0.85 * H - 0.9 * ry_, 1.8 * rx_, 1.8 * ry_});
  }

  void ChoosePlanCentre();
  void DrawFixInfo(const FixInfoRecord& fix);
  void DrawRoute(const RouteRecord& route, RouteKind kind, bool activeStyle, bool activeRoute);
  void FillCache(const RouteRecord& route);
  void PutLeg(int entry, const RouteLeg& leg, bool withOffset);
  void DrawActiveWaypointData(int index);
  void DrawAirport(const RouteRecord& route, bool destination);
  void DrawRouteWaypoints(bool activeRoute);
  void DrawHold(int index, bool activeRoute, const gfx::Pen& pen);
  void HalfCircle(gfx::Path& path, gfx::Point a, gfx::Point b, gfx::Point away);
  void DrawClimbDescentPoints();

  EhsiModule& m_;
  const EhsiFrameInputs& in_;
  gfx::Canvas& c_;
  const EhsiPaintSet& p_;
  double s_;
  VariationSource& variation_;    // measured from the map centre all frame
  VariationSource fixVariation_;  // measured from a FIX INFO fix
  double heading_, cx_, cy_, rx_, ry_, range_;
  double mapLat_, mapLon_;
  double q_ = 0;
};

}  // namespace hsi_route
