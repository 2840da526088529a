// The route's origin and destination: runway outlines on the small ranges,
// circles with the ICAO on the large ones, the airport without a runway.
#include "hsiview/route/route_picture.h"

namespace hsi_route {

// Chooses one of three pictures: a runway outline up to range 40, a circle with a course line
// above that, or a small circle for a route record with no runway length.
void RoutePicture::DrawAirport(const RouteRecord& route, bool destination) {
  const AirportRunwayRecord& rw = destination ? route.destRunway : route.originRunway;
  const char* icaoField = destination ? route.destination : route.origin;
  const std::string icao(icaoField, strnlen(icaoField, sizeof route.origin));
  // strnlen stops at the field's end, so a designator that fills it without a terminating zero is
  // still read correctly.
  const std::string designator(rw.runway, strnlen(rw.runway, sizeof rw.runway));
  if (rw.runwayLength != 0) {
    const Placed t = Place(rw.lat, rw.lon);
    // q_ is the heading plus 90 degrees, so a runway aligned with the map's heading gives -90
    // degrees, which is up with y pointing down.
    const double along = rw.runwayHeading * kDegToRad - q_;
    if (range_ <= 40) {
      // The fixed 40 nm keeps a runway 30 nm away on the picture at range 10. The negated test
      // also drops a distance that is not a number.
      if (!(t.distance <= range_ || t.distance <= 40)) return;
      const gfx::Point end = Along(t.at, along, rw.runwayLength / 6080.0);
      c_.Line(p_.wideWhitePen, t.at, end);
      // Drawn after the wide white line, so that only its edges remain as the outline.
      c_.Line(p_.blackPen, t.at, end);
      c_.Line(p_.whiteShortDashPen, end, Along(end, along, 14.1));
      c_.Line(p_.whiteShortDashPen, t.at, Along(t.at, along, -14.1));
      const double side = along + 90.0 * kDegToRad;
      c_.DrawText(designator, {t.at.x + std::cos(side) * rx_ / 15, t.at.y + std::sin(side) * ry_ / 15 + 8 * s_},
                  p_.largeFont, p_.whiteBrush.argb, kCentreFar);
      return;
    }
    if (!(t.distance <= range_)) return;
    // Integer division gives whole pixel radii: 250 becomes 12, not 12.5.
    const double r = static_cast<int>(rx_) / 20, ryy = static_cast<int>(ry_) / 20;
    Circle(p_.whitePen, t.at, r, ryy);
    c_.Line(p_.whitePen, t.at, {t.at.x + 1.3 * r * std::cos(along), t.at.y + 1.3 * ryy * std::sin(along)});
    c_.DrawText(icao, {t.at.x + rx_ / 15, t.at.y}, p_.largeFont, p_.whiteBrush.argb, kNearFar);
    c_.DrawText(designator, {t.at.x + rx_ / 15, t.at.y + 12 * s_}, p_.largeFont, p_.whiteBrush.argb, kNearFar);
    return;
  }
  if (icao.empty()) return;
  const Placed a = Place(destination ? route.destLat : route.originLat, destination ? route.destLon : route.originLon);
  // Range 80 shows the airport up to 36 nm away, or up to 72 nm when the effective mode is MAP.
  if (!(a.distance <= 0.45 * range_ || (a.distance <= 0.9 * range_ && in_.effectiveMode == EFIS_MODE_MAP))) return;
  Circle(p_.skyBluePen, a.at, 4 * s_, 4 * s_);
  c_.DrawText(icao, {a.at.x + 6 * s_, a.at.y + 9 * s_}, p_.largeFont, p_.skyBlueBrush.argb, kNearFar);
}

// A half circle on the diameter a-b bulging away from the point away.

}  // namespace hsi_route
