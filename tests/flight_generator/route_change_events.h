// Route changes a crew makes in flight on the CDU, as ATC gives them: a new
// destination, STAR, approach, runway or transition in the climb, the cruise
// or the descent (RTE DEST, the ARRIVALS page, EXEC), the discontinuities
// they leave closed on LEGS or one left open and flown into; a direct-to in
// the descent that cuts the arrival short; a climb cap typed beyond 35 nm.
// Each is drawn on a stream of its own, so that a flight without one keeps
// its draw, and each is withheld, said in the plan's eventRules, where no
// crew could fly it: a new arrival or a cut steeper than a 3-degree path
// from where it is given.
#pragma once

#include <string>
#include <vector>

#include "tests/flight_generator/flight_plan.h"

namespace flightgen {

enum class ArrivalChangeKind { kDestination, kStar, kApproach, kRunway, kTransition };
const char* ArrivalChangeKindName(ArrivalChangeKind kind);

// One change of the arrival on one route, as the crew keys it and as the
// route then stands.
struct ArrivalChange {
  ArrivalChangeKind kind = ArrivalChangeKind::kStar;
  std::string name;                       // "STAR BTG2"
  std::string destination;                // the new DEST typed on RTE 1R, empty: the same
  std::vector<std::string> arrivalKeys;   // on ARRIVALS, each then checked on the page
  // The fixes the crew puts on the discontinuities the change leaves, in
  // route order, each the fix after its discontinuity. In the descent the
  // active leg is kept ahead of the new arrival: `descentClosures` then.
  std::vector<std::string> closures, descentClosures;
  // Where the new arrival begins behind the aircraft (a return to the
  // origin), the crew goes direct to its first fix ahead, as ATC clears it,
  // rather than turn back over the fix before.
  std::string directTo;
  // A direct-to a fix behind is given only once the aircraft can turn back
  // to it and fly over it: no nearer than a turn's diameter (kTurnBackNm).
  // Flown north away from it, the crew waits until the aircraft is that far
  // past the fix's latitude (`turnBackNorthOf`, 0: no wait); `descentOnly`
  // where the route flies past the fix on no line that leaves room.
  double turnBackNorthOf = 0.0;
  bool descentOnly = false;
  // The new arrival's fixes with their published constraints, the first
  // after the point the change is given from, to the final fix.
  std::vector<SampleLeg> arrival;
  std::string finalFix;  // where the path check ends
  int endLegCount = 0;   // the flight is over once no more legs remain
  int approachAltitudeFt = 0;
};

// The changes a crew may be given on a route (none on a route not listed).
const std::vector<ArrivalChange>& ArrivalChangesOf(const SampleRoute& route);

// The arrival change of a plan (its event's value), or null.
const ArrivalChange* PlannedArrivalChange(const FlightPlan& plan);

// Whether the event is one of the route changes drawn here.
bool ArrivalChangeEvent(EventKind kind);
// The stage an arrival change is given in: 0 climb, 1 cruise, 2 descent.
int ArrivalChangeStage(EventKind kind);

// The route changes of this file, on their own streams, after the rest of the
// plan is drawn. Withheld changes are said in eventRules; returns whether a
// drawn change was withheld.
bool AddRouteChanges(uint64_t seed, FlightPlan& plan);

// The far climb cap of a plan, if one is typed: its index in constraints, or -1.
int FarClimbCapIndex(const FlightPlan& plan);

// The final fix, the legs left at the end and the MCP altitude of the
// approach the plan ends on: the route's own, or those of its arrival change.
std::string PlannedFinalFix(const FlightPlan& plan);
int PlannedEndLegCount(const FlightPlan& plan);
int PlannedApproachAltitudeFt(const FlightPlan& plan);

// The distance constraints are read within on the route an arrival change
// makes (the turns of the new arrival, kConstraintApproachNm at least); the
// route's own where there is none. *why names the fix.
double ChangedRouteApproachNm(const FlightPlan& plan, std::string* why);

// The coverage cases of this file the plan holds.
std::vector<std::string> RouteChangeCoverage(const FlightPlan& plan);
const std::vector<std::string>& RouteChangeCoverageNames();

// The scenario lines of one route-change event (after its trigger), and the
// checks the flight's end adds for the plan's route changes.
std::vector<std::string> RouteChangeEventLines(const FlightPlan& plan, const CrewEvent& event);
std::vector<std::string> RouteChangeCheckLines(const FlightPlan& plan, double approachNm);

}  // namespace flightgen
