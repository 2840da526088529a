// FIX INFO on the map: the fix, its circle, and each entry's distance circle and radial.
#include <cstdio>

#include "common/geo/julian_day.h"
#include "hsiview/symbols/map_symbols.h"
#include "hsiview/route/route_picture.h"

namespace hsi_route {

// Place supplies the fix's screen point and its distance from the map centre. The point anchors
// everything drawn here, and the distance sets how long the radials must be. q_ must already hold
// this frame's heading.
void RoutePicture::DrawFixInfo(const FixInfoRecord& fix) {
  const Placed f = Place(fix.fix.lat, fix.fix.lon);
  const gfx::Point x = f.at;
  switch (fix.fix.legKind) {
    case FIX_KIND_DME: DrawNavaidSymbol(m_, c_, x, NAVAID_KIND_DME, p_.skyBluePen); break;
    case FIX_KIND_VOR: DrawNavaidSymbol(m_, c_, x, NAVAID_KIND_VOR, p_.skyBluePen); break;
    case FIX_KIND_AIRPORT: Circle(p_.skyBluePen, x, 4 * s_, 4 * s_); break;
    case FIX_KIND_FIX: {
      const gfx::Point pts[] = {{x.x - 4, x.y + 2}, {x.x, x.y - 4}, {x.x + 4, x.y + 2}};
      c_.DrawPolygon(p_.skyBluePen, pts);
      break;
    }
    default: DrawNavaidSymbol(m_, c_, x, NAVAID_KIND_VOR_DME, p_.skyBluePen); break;
  }
  c_.DrawText(std::string(fix.fix.name, strnlen(fix.fix.name, sizeof fix.fix.name)), {x.x + 6 * s_, x.y + 4 * s_},
              p_.smallFont, p_.skyBlueBrush.argb, kNearNear);
  const int rx = static_cast<int>(rx_), ry = static_cast<int>(ry_);
  Circle(p_.greenPen, x, rx / 20, ry / 20);
  for (const FixInfoEntry& e : fix.entries) {
    char text[16];
    // Relies on the numeric order of the entry kinds: the distance kind and those numbered above
    // it get a circle.
    if (e.kind >= FIX_ENTRY_DISTANCE) {
      // Nautical miles to pixels: 20 nm at range 80 with 240 pixels for the full range gives 60.
      const double rX = e.distance * rx_ / range_, rY = e.distance * ry_ / range_;
      Circle(p_.greenDashPen, x, rX, rY);
      std::snprintf(text, sizeof text, "%d", e.distance);
      // 0.72 on both axes is about 1.02 radii on the diagonal, so the figure starts just outside
      // the circle at the lower right.
      c_.DrawText(text, {x.x + 0.72 * rX, x.y + 0.72 * rY}, p_.smallFont, p_.greenBrush.argb, kNearNear);
    }
    if (e.kind == FIX_ENTRY_RADIAL || e.kind == FIX_ENTRY_RADIAL_DISTANCE) {
      // Stays 0 when no grid is loaded and the fix has no finite position. The model works in
      // radians, hence the conversions both ways.
      double variation = 0;
      if (m_.grid.loaded) {
        variation = LookupMagVar(m_.grid, fix.fix.lat, fix.fix.lon);
      } else if (std::isfinite(fix.fix.lat) && std::isfinite(fix.fix.lon)) {
        variation = MagneticVariation(fix.fix.lat * kDegToRad, fix.fix.lon * kDegToRad, 0.0,
                                      JulianDay(HSI_MODEL_YEAR, HSI_MODEL_MONTH, HSI_MODEL_DAY), IGRF_1995, nullptr) /
                    kDegToRad;
        if (!std::isfinite(variation)) variation = 0;
      }
      double lat2 = 0, lon2 = 0;
      // The variation turns the radial into the bearing to project along. The 10 nm point only
      // yields a direction on the screen; the drawn length is set separately.
      ProjectPosition(fix.fix.lat, fix.fix.lon, 10.0, e.radial + variation, &lat2, &lon2);
      float d = 0, b = 0;
      DistanceAndMagneticBearing(fixVariation_, fix.fix.lat, fix.fix.lon, lat2, lon2, &d, &b);
      const double angle = b - q_;
      // In units of the full range: a fix 20 nm out at range 40 gives 1.5. Adding the fix's own
      // distance makes the line reach at least one range from the map centre, even when it crosses
      // the whole map.
      const double length = (range_ + f.distance) / range_;
      const gfx::Point end{x.x + std::cos(angle) * rx_ * length, x.y + std::sin(angle) * ry_ * length};
      c_.Line(p_.greenDashPen, x, end);
      std::snprintf(text, sizeof text, "%d", e.radial);
      c_.DrawText(text, {x.x + 30 * std::cos(angle) + 2 * s_, x.y + 30 * std::sin(angle) + 2 * s_}, p_.smallFont,
                  p_.greenBrush.argb, kNearNear);
    }
  }
}

}  // namespace hsi_route
