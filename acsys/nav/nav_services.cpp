// The module's navigation arrays and the measurement of the tuned stations.
#include <cmath>

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "acsys/frame/panel_helpers.h"
#include "acsys/nav/nav_arrays.h"
#include "acsys/nav/navaid_distance_bearing.h"
#include "acsys/nav/navaid_scan.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"

namespace acsys {

int32_t LoadAirportArrays() { return LoadAirports(&Module().navArrays); }
int32_t LoadNavaidArrays() { return LoadNavaids(&Module().navArrays); }
int32_t LoadFixArrays() { return LoadFixes(&Module().navArrays); }

void PublishNavArrayPointers(NavDatabaseArrays* published) {
  const NavDatabaseArrays& own = Module().navArrays;
  if (published->airportCount != 0) {
    published->airportLat = own.airportLat;
    published->airportLon = own.airportLon;
    published->airportIdent = own.airportIdent;
  }
  if (published->navaidCount != 0) {
    published->navaidLat = own.navaidLat;
    published->navaidLon = own.navaidLon;
    published->navaidFrequency = own.navaidFrequency;
    published->navaidKind = own.navaidKind;
    published->navaidIdent = own.navaidIdent;
    published->navaidClass = own.navaidClass;
  }
  if (published->waypointCount != 0) {
    published->waypointLat = own.waypointLat;
    published->waypointLon = own.waypointLon;
    published->waypointIdent = own.waypointIdent;
  }
}

void FreeNavArrays() { FreeNavDatabaseArrays(&Module().navArrays); }

void MeasureTunedNavaids(double radioAltitudeFt) {
  ModuleState& m = Module();
  SystemsRecord* systems = m.block.systems();
  if (systems == nullptr) return;
  const double magVarDeg = ReadSimToken(simtoken::kMagneticVariation);
  for (int side = 0; side < 2; ++side) {
    NearbyNavaid& e = systems->nearbyNavaids[side];
    if (e.kind == 0) continue;
    double d = 0.0;
    double bearing = 0.0;
    NavaidDistanceBearing(m.surveillance.ownLat, m.surveillance.ownLon, e.latitude, e.longitude, magVarDeg, &d,
                          &bearing);
    e.bearing = static_cast<float>(bearing);
    e.distance = static_cast<float>(SlantRangeNm(d, radioAltitudeFt));
  }
}

}  // namespace acsys
