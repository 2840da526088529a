// One flight a crew could be given in the sample world, composed from a seed:
// the route, constraints typed on LEGS, the cruise level, the weight, the winds
// and temperature, and the crew's events in flight. A plan may be refused before
// it is flown, for the reasons PlanProblems gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/flight_generator/sample_routes.h"

namespace flightgen {

// The aircraft (data/aircraft): its own zero fuel weight (PERF INIT takes it as
// 268.4), the maximum take-off weight, and the fuel's weight. The maximum is
// the heaviest gross weight PERF INIT accepts, 409.0 (the configuration file
// allows 412000 lb, which the FMC refuses).
inline constexpr double kZeroFuelWeightLb = 268393.0;
inline constexpr double kTypedZeroFuelWeightLb = 268400.0;
inline constexpr double kMaxTakeoffWeightLb = 409000.0;
inline constexpr double kFuelLbPerGallon = 6.6993;
// The lightest load flown: a short trip's fuel and reserves.
inline constexpr double kLightestFuelGallons = 4500.0;
inline constexpr int kLowestCruiseFt = 11000;
inline constexpr int kTransitionAltitudeFt = 18000;
inline constexpr int kMaxWindKt = 100;
inline constexpr int kMaxIsaDeviationC = 30;
// The steepest climb to the cruise level, averaged from the runway (ft/nm over
// the ground): the steepest flown in seeds 1-1400 is 950 ft/nm (light, ISA-30,
// into the wind), a quarter more covers the weights and winds not flown. A fix
// farther out than this climb takes to the cruise level may be reached level.
inline constexpr double kSteepestClimbToCruiseFtPerNm = 1200.0;
// The climb caps drawn with the plan lie within this distance of the runway;
// the far caps a crew is given later are typed beyond it.
inline constexpr double kFarthestClimbCapNm = 35.0;
// A level is drawn where the climb and the descent leave at least this much
// cruise: about a minute and a half, or about four minutes when the crew has
// work to do in the cruise (its events come within a minute of the T/C; a
// hold there lasts minutes). What the FMC makes of it is the FMC's to fly.
inline constexpr int kShortestCruiseNm = 10;
inline constexpr int kShortestCruiseWithEventsNm = 30;

struct TypedConstraint {
  int leg = 0;  // index into the route's legs
  Constraint constraint;
  bool speedOnly = false, altitudeOnly = false;
};

struct WindLayer {
  int altitudeFt = 0;
  int fromDeg = 0;  // true
  int speedKt = 0;
};

enum class EventKind {
  kHoldAtFix,          // HOLD AT a route fix ahead, then EXIT HOLD
  kHoldPposCruise,     // HOLD at the present position in the cruise, then EXIT HOLD
  kHoldPposDescent,    // the same in the descent
  kDescentNow,         // DES NOW before the T/D
  kDirectCruise,       // a direct-to a fix ahead in the cruise
  kDirectDescent,      // a direct-to the fix after the active one, in the descent on the arrival
  kOffset,             // a lateral offset in the cruise, ended by a direct-to
  kNewCruiseLevel,     // a new CRZ ALT on the VNAV page
  kLegsSpeedCruise,    // a speed typed on LEGS at a descent fix, in the cruise
  kVnavSpeed,          // a speed typed on the VNAV pages (cruise or descent speed)
  kHoldPposClimb,      // HOLD at the present position in the climb, then EXIT HOLD
  kHoldAtClimbFix,     // HOLD AT a climb fix ahead, then EXIT HOLD
  kOffsetDescent,      // a lateral offset in the descent, then ended on RTE
  kMcpHighPastTd,      // RESET MCP ALT answered only a while after it is shown
  // A new destination, STAR, approach, runway or transition (value: the
  // route's change, route_change_events.h; holdMinutes: minutes flown at the
  // discontinuity left open, 0 none), in the climb, the cruise or the descent.
  kArrivalChangeClimb,
  kArrivalChangeCruise,
  kArrivalChangeDescent,
  kDirectDescentCut,   // a direct-to in the descent past a fix ahead (leg: leg 1 then, value: the fix gone to)
  // A direct-to the route's first fix off the departure's heading leg, as
  // ATC clears the aircraft on (leg: the fix, value: the altitude passed, ft).
  kDirectOffVectors,
};
const char* EventName(EventKind kind);

struct CrewEvent {
  EventKind kind = EventKind::kDescentNow;
  int delaySeconds = 0;     // after its trigger
  int leg = -1;             // the fix it names (hold, direct-to, LEGS speed; the descent's direct-to: from), -1 none
  int value = 0;            // the new level (ft), speed (kt), offset (nm, negative left), T/D distance (nm)
  int holdMinutes = 0;      // in the hold before EXIT HOLD, or flown offset
};

// Which mix of routes and events a seed is drawn from: today's, or the one
// before the routes between the other airports (their routes, the shares of
// the KPDX arrival changes, of the offsets in the descent and of the far climb
// caps, and typed descent altitudes rounded to the nearest thousand), in
// which the flights and seed ranges kept from earlier runs were drawn.
enum class DrawMix { kCurrent, kBeforeOtherAirports };

struct FlightPlan {
  uint64_t seed = 0;
  DrawMix mix = DrawMix::kCurrent;
  const SampleRoute* route = nullptr;
  std::vector<TypedConstraint> constraints;
  int cruiseFt = 0;
  double fuelGallons = 0;
  bool maxTakeoffWeight = false;
  int isaDeviationC = 0;
  std::vector<WindLayer> winds;  // ascending; the crew enters those from the second on
  std::vector<CrewEvent> events;
  // The rules that moved or withheld an event drawn, each with its reason.
  std::vector<std::string> eventRules;
  // A level drawn above those the route holds and drawn again among them
  // (before anything was drawn against it): what was drawn and why; empty
  // when the first draw stood.
  std::string levelDraw;
  // The typed altitudes moved or left out, each with the contradiction drawn.
  std::vector<std::string> constraintRules;
  // A route change of the climb or the descent the plan holds no place for
  // (an offset in a descent that begins past the last fix an offset can be
  // entered toward), and why: the draw gives no event there.
  std::vector<std::string> notDrawn;

  double TakeoffWeightLb() const { return kZeroFuelWeightLb + fuelGallons * kFuelLbPerGallon; }
  // The constraint at a leg as flown: the typed one over the published one.
  Constraint ConstraintAt(size_t leg) const;
  bool HasEvent(EventKind kind) const;
  int MaxWindKt() const;
};

FlightPlan ComposeFlight(uint64_t seed, DrawMix mix = DrawMix::kCurrent);

// The events of the climb (written before the cruise is waited for).
bool ClimbStageEvent(EventKind kind);

// The kind of a typed altitude constraint from a draw in [0, 1): the climb's
// mix (caps most often) at a climb fix `alongNm` from the runway, the
// descent's even mix at a descent fix.
AltitudeKind DrawnConstraintKind(double roll, bool climb, double alongNm);

// An offset is entered some seconds after the T/C. A parallel offset on the
// inside of a turn reaches the turn's bisector (where the fix is read, abeam)
// sooner than the route does, by offset x tan(turn / 2) on each leg; at a
// speed-constrained climb fix the aircraft may reach level, the FMC has planned
// its slow-down along the route and begun it there, and the cut miles are
// taken out of a slow-down already under way: entered inside it, no FMC meets
// the speed. So the offset goes to the outside of those turns (no offset where
// they turn both ways); each change is said in eventRules. Returns whether the
// plan changed.
bool KeepOffsetsOutsideClimbSlowDowns(FlightPlan& plan);

// An offset is withheld where the FMC has no leg left to fly it on when it is
// entered: the cruise (by the climb model, with its margin) begins past the
// route's last fix an offset can be entered toward, or a direct-to flown
// before it names a fix past that one. Said in eventRules; returns whether
// the plan changed.
bool KeepOffsetsBeforeTheArrival(FlightPlan& plan);

// An offset in the descent is entered some seconds after the T/D: by the
// descent model (level_reach.h), taken at the lowest level the cruise is
// flown at (the later T/D) with the model's margin, and at the cruise's
// highest ground speed, it must come before the last fix an offset can be
// entered toward is sequenced (past it the FMC has no leg to offset), and no
// direct-to before it may name a fix past that one. Why it cannot be flown,
// or empty.
std::string DescentOffsetNotFlown(const FlightPlan& plan, const CrewEvent& offset);

// The highest level, from `ceilingFt` down by 1000 ft, at which the climb and
// the descent at the plan's weight, temperature and winds (level_reach.h)
// leave at least `shortestCruiseNm` of cruise; the lowest cruise level when
// none does.
int HighestHeldLevelFt(const FlightPlan& plan, int ceilingFt, int shortestCruiseNm);

// A typed descent altitude is drawn without regard to the constraints around
// it, and may contradict one of them (PlanProblems). A crew is not given such
// a pair: the altitude moves to the nearest one, by the thousand feet the draw
// could have given, with which no pair at its fix is refused (and no other pair
// is that was not); where none fits, the constraint is not typed. No further
// draw is taken, so every plan without such a pair stays as drawn; each change
// is said in constraintRules. Pairs of the procedure's own constraints stay as
// they are. Returns whether the plan changed.
bool FitTypedDescentAltitudes(FlightPlan& plan);

// The turn (degrees, right positive) of the route at the fix of leg `leg` (the
// first fix of a route built on RTE alone turns from the way from the runway), 0 at
// the first and last.
double SignedTurnDeg(const SampleRoute& route, size_t leg);

// Why the plan cannot be flown as given (empty: it can), from the plan alone:
// constraints that contradict each other, a level above the maximum altitude for
// the weight, a climb constraint the aircraft cannot climb to by its fix
// (level_reach.h). No plan is judged on the FMC's own predictions: a level is
// drawn among those the route holds (HighestHeldLevelFt), and what the FMC
// makes of a short cruise is its to fly.
std::vector<std::string> PlanProblems(const FlightPlan& plan);

// The maximum altitude (ft) for a weight, from the FMC's own table.
int MaxAltitudeFt(double grossWeightLb);

// The wind the sim blows at an altitude (linear between layers in its east and
// north components).
WindLayer WindAt(const FlightPlan& plan, int altitudeFt);

// Text for logs: "8000B", "250/", "230/FL200A".
std::string ConstraintEntry(const Constraint& c, bool speedOnly, bool altitudeOnly);
std::string ConstraintText(const Constraint& c);

}  // namespace flightgen
