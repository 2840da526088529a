// The routes a generated flight may take in the sample world, each as the crew
// builds it on the CDU (the keys of the matrix flights that fly it), with its
// legs as they stand before departure: positions as in data/navdata and
// data/procedures, and the procedures' own constraints.
#pragma once

#include <string>
#include <vector>

namespace flightgen {

enum class AltitudeKind { kNone, kAt, kAbove, kBelow };

struct Constraint {
  AltitudeKind kind = AltitudeKind::kNone;
  int altitudeFt = 0;
  int speedKt = 0;  // 0 none
  bool HasAltitude() const { return kind != AltitudeKind::kNone; }
  // The lowest and highest altitude it allows.
  int Floor() const { return kind == AltitudeKind::kAt || kind == AltitudeKind::kAbove ? altitudeFt : 0; }
  int Ceiling() const { return kind == AltitudeKind::kAt || kind == AltitudeKind::kBelow ? altitudeFt : 99999; }
};

// Where on the route a crew may type a constraint.
enum class LegPart { kNone, kClimb, kDescent };

struct SampleLeg {
  std::string name;
  double lat = 0, lon = 0;  // an altitude leg: where its course starts (the runway)
  Constraint published;
  LegPart part = LegPart::kNone;
};

struct SampleRoute {
  std::string name;
  std::string origin, runway;
  double lat = 0, lon = 0, headingTrue = 0;  // parked on the runway
  int elevationFt = 0;
  std::vector<std::string> buildLines;  // the keys (and their checks) that build and activate it
  std::vector<SampleLeg> legs;          // leg 1 first
  std::string finalFix;                 // where the path check ends
  int endLegCount = 0;                  // the flight is over once no more legs remain
  int approachAltitudeFt = 0;           // the MCP altitude of the descent (RESET MCP ALT)
  int ceilingFt = 0;                    // the highest level tried on it (the FMC's T/C and T/D judge)
  // What the departure flies beyond the straight line to its first fix (nm):
  // a climb on the runway heading turned back to the fix.
  double departureExtraNm = 0.0;
  // A route built on RTE alone begins at its first fix, not at the runway:
  // the way from the runway's threshold to that fix (nm), 0 where leg 1
  // starts at the runway (a SID's altitude leg).
  double firstFixNm = 0.0;
  // Where the FMC's descent path passes descentAnchorFt: nm along the route
  // from the runway (level_reach.h takes the idle descent back up from there).
  double descentAnchorNm = 0.0;
  int descentAnchorFt = 10000;
  int windLegRow = 0;                   // the RTE DATA row of the leg whose wind page is filled
  std::vector<int> holdLegs;            // fixes of the navigation database a crew may be told to hold at
  int climbHoldLeg = -1;                // a climb fix of the navigation database to hold at, -1 none
  bool intoStar = false;                // the route flies a STAR (an offset there ends with it)
  // The leg whose becoming leg 1 (its fix still far off) is the moment of a
  // direct-to the next fix in the descent, where the leg after it runs on
  // nearly straight; -1 where no such direct-to is given.
  int descentDirectLeg = -1;
  // The last fix an offset can be entered toward (leg 1 when it is entered):
  // the STAR's first fix, where the offset ends, or the fix before the
  // approach's transition. Past it the FMC has no leg to offset and refuses.
  int lastOffsetLeg1 = -1;
  // A departure that begins on a heading leg (the SID's VECTORS, flown until
  // ATC clears the aircraft on): the legs the FMC holds before legs[0] as
  // the route is built (the heading leg and the legs after it up to the fix
  // the crew is cleared direct to off the heading). They count in the leg
  // numbers of what is typed before the direct-to; 0 where the route has none.
  int vectorsLegCount = 0;
  // The coverage cases the route itself stands for (an airport, a procedure).
  std::vector<std::string> coverage;
};

const std::vector<SampleRoute>& SampleRoutes();
// The routes built on RTE between the other airports of the sample world
// (runway and route only where the airport has no procedures), drawn on a
// stream of their own (flight_plan.cpp): SampleRoutes() from the first up to
// (not including) the end.
size_t FirstOtherAirportRoute();
size_t EndOfOtherAirportRoutes();
// The route by Yakima with an en-route leg flown after the T/D, drawn in its
// place when an offset in the descent is wanted (flight_plan.cpp).
size_t DescentOffsetRoute();
// The route by the SID SEA4, whose heading leg the crew leaves by a direct-to
// to its first fix (flight_plan.cpp).
size_t VectorsDepartureRoute();
// The coverage cases of every route, in route order.
const std::vector<std::string>& RouteCoverageNames();

// The CDU keys that type a text: "FL230" gives "F L 2 3 0".
std::string KeysOf(const std::string& text);

// The index of the leg with this name (first), or -1.
int FindLeg(const SampleRoute& route, const std::string& name);
// Great-circle distance and initial course.
double DistanceNm(double lat1, double lon1, double lat2, double lon2);
double CourseDeg(double lat1, double lon1, double lat2, double lon2);

}  // namespace flightgen
