#include "tests/flight_generator/scenario_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <sstream>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/systems_record.h"
#include "tests/flight_generator/crew_tolerances.h"
#include "tests/flight_generator/descent_capability.h"
#include "tests/flight_generator/fmc_defaults.h"
#include "tests/flight_generator/route_change_events.h"
#include "tests/flight_generator/turn_geometry.h"

namespace flightgen {
namespace {

// Sim tokens and CDU/MCP settings the scenarios of the matrix use.
constexpr const char* kFlapsToken = "329";      // flaps handle: 2731 flaps 5, 0 up
constexpr const char* kGearToken = "333";       // gear handle: 16383 down, 0 up
constexpr const char* kSpeedbrakeToken = "326";  // 8192 the flight detent
constexpr const char* kOnGroundToken = "60";
constexpr int kFlaps5 = 2731, kGearDown = 16383, kSpeedbrakeFlight = kSpeedbrakeFlightDetent;
// The rotation speed of the matrix flights at their 308600 lb, grown with the
// square root of the weight; V2 10 kt above it.
constexpr double kRotationKtAtReference = 145.0, kReferenceWeightLb = 308600.0;
constexpr int kV2AboveRotationKt = 10;
// The wind above the cruise level is the cruise level's.
constexpr int kTopWindLayerFt = 45000;

// A speed typed with an altitude at the descent's speed transition altitude,
// faster than the transition: the descent path lowers the fix's speed to the
// transition speed where it ends a segment there.
bool LoweredToDescentTransition(const SampleLeg& leg, const TypedConstraint& t) {
  return leg.part != LegPart::kClimb && !t.speedOnly && t.constraint.HasAltitude() &&
         t.constraint.altitudeFt == kDescentTransitionFt && t.constraint.speedKt > kDescentTransitionKt;
}

std::string AltitudeKeys(int ft) {
  char text[16];
  if (ft >= 10000) std::snprintf(text, sizeof text, "FL%03d", ft / 100);
  else std::snprintf(text, sizeof text, "%d", ft);
  return KeysOf(text);
}

std::string WindKeys(const WindLayer& w) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d/%d", w.fromDeg, w.speedKt);
  return KeysOf(text);
}

class Script {
 public:
  void Line(const std::string& line) { out_ << line << "\n"; }
  template <typename... A>
  void Linef(const char* format, A... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    out_ << text << "\n";
  }
  void Comment(const std::string& text) { out_ << "# " << text << "\n"; }
  std::string Text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

// The FMC looks at the MCP altitude every 52 of its 100-ms ticks and offers a
// new one above the cruise level in the scratchpad: past this it has.
constexpr int kMcpAltitudeOfferSeconds = 6;

void WaitForNoMessage(Script& s) { s.Line("advance until FmcStateRecord.messageShown == 0 within 1min"); }

// An entry in flight, where a message may come at any moment: typed (or, with
// no text, copied by the key) and taken by the key as the crew does, the
// message answered and what it swallowed typed again (simhost's enter).
void Enter(Script& s, const std::string& text, const std::string& key) { s.Line("enter KEYPAD \"" + text + "\" " + key); }

// The LEGS key of a fix by its name, from the LEGS page shown.
std::string LegKey(const std::string& fix, const char* side) { return std::string("leg RTE1 ") + fix + " " + side; }

// The event's delay, then no message on the scratchpad: the crew types into a
// clear scratchpad.
void AfterDelayWithNoMessage(Script& s, const CrewEvent& e) {
  s.Linef("advance %ds", e.delaySeconds);
  WaitForNoMessage(s);
}

// VNAV page 1, in the cruise.
void OpenVnavCruise(Script& s) {
  s.Line("press KEYPAD VNAV");
  s.Line("expect cdu 0 \"CRZ\"");
}

// The fix picked up from its LEGS line (a procedure's fix is in no database a
// typed name would be found in), then put on leg 1.
void DirectTo(Script& s, const std::string& fix) {
  WaitForNoMessage(s);
  s.Line("press KEYPAD LEGS");
  Enter(s, "", LegKey(fix, "L"));
  s.Line("expect field Scratchpad \"" + fix + "\"");
  s.Line("press KEYPAD LEGS");
  Enter(s, fix, "1L");
  s.Line("press KEYPAD EXEC");
  s.Line("expect field RTE1.leg[1].name \"" + fix + "\"");
}

// The longest wait for a hold to start after its EXEC: a hold at the present
// position starts at once, one at a fix on a short leg within this too; a
// longer leg to the fix is waited for as long as it takes to fly.
constexpr int kHoldStartsWithinMin = 30;
// The slowest ground speed of a generated flight before its final fix: no
// speed it flies there is under 210 kt (the slowest procedure speed; typed
// ones are 220 kt and up), about 200 kt true at sea level, against a wind of
// at most 100 kt.
constexpr double kSlowestGroundSpeedKt = 100.0;
// Beyond the flying time, for the turns on the way and the hold's entry.
constexpr int kHoldEntryMarginMin = 5;

// The minutes within which a hold at the fix of leg `leg` is flown, from the
// moment that leg becomes leg 1 (the crew's hold at a fix is entered then).
int HoldAtFixStartsWithinMin(const SampleRoute& r, int leg) {
  // The first fix of a route built on RTE alone is flown to from the runway.
  const SampleLeg runway{r.runway, r.lat, r.lon, {}, LegPart::kNone};
  const SampleLeg& from = leg == 0 ? runway : r.legs[static_cast<size_t>(leg - 1)];
  const SampleLeg& fix = r.legs[static_cast<size_t>(leg)];
  const double nm = DistanceNm(from.lat, from.lon, fix.lat, fix.lon);
  return static_cast<int>(std::ceil(nm / kSlowestGroundSpeedKt * 60.0)) + kHoldEntryMarginMin;
}

// The highest level the flight is planned to: the cruise level or a new one.
int HighestLevelFt(const FlightPlan& p) {
  int level = p.cruiseFt;
  for (const CrewEvent& e : p.events)
    if (e.kind == EventKind::kNewCruiseLevel) level = std::max(level, e.value);
  return level;
}

// One circuit of a hold flown at up to `levelFt` (seconds): two half turns at
// the bank limit at the maximum holding speed's TAS there, the inbound leg's
// time and the outbound leg timed to it against the strongest wind.
int HoldCircuitSeconds(const FlightPlan& p, int levelFt) {
  const int legSeconds = levelFt <= kHoldLowLevelFt ? kHoldLegSecondsLow : kHoldLegSecondsHigh;
  const int casKt = levelFt <= kHoldLowLevelFt ? kHoldSpeedLowKt
                    : levelFt <= kHoldMidLevelFt ? kHoldSpeedMidKt
                                                 : kHoldSpeedHighKt;
  // TAS: about 2 % a thousand feet over CAS, and with the temperature.
  const double tasKt = casKt * (1.0 + 0.02 * levelFt / 1000.0) * std::sqrt((288.15 + p.isaDeviationC) / 288.15);
  constexpr double kGravityKtPerSec = 32.174 / 1.68781;
  const double degPerSec = kGravityKtPerSec * std::tan(kHoldBankDeg * std::numbers::pi / 180.0) / tasKt * 180.0 /
                           std::numbers::pi;
  const double halfTurnSec = 180.0 / degPerSec;
  const double wind = std::min<double>(p.MaxWindKt(), tasKt / 2.0);
  const double outboundSec = legSeconds * (tasKt + wind) / (tasKt - wind);
  return static_cast<int>(std::ceil(2.0 * halfTurnSec + legSeconds + outboundSec));
}

void FlyHoldAndExit(Script& s, int minutes, int startsWithinMin, int circuitSeconds) {
  s.Linef("advance until RTE1.leg[1].isHold == 1 within %dmin", startsWithinMin);
  s.Linef("advance %dmin", minutes);
  WaitForNoMessage(s);
  s.Line("press KEYPAD HOLD");
  s.Line("expect cdu 12 \"EXIT HOLD >\"");
  s.Line("press KEYPAD 6R");
  s.Line("press KEYPAD EXEC");
  // Left within one circuit of EXIT HOLD.
  s.Linef("advance until RTE1.leg[1].isHold == 0 within %ds", circuitSeconds);
}

// The slowest climb drawn passes the highest altitude a direct-to off the
// vectors is given at within this (at 1000 ft/min from the runway, with the
// take-off run and the flaps' retraction).
constexpr int kDirectOffVectorsWithinMin = 12;

void WriteEvent(Script& s, const FlightPlan& p, const CrewEvent& e) {
  const SampleRoute& r = *p.route;
  const std::string fix = e.leg >= 0 ? r.legs[static_cast<size_t>(e.leg)].name : "";
  s.Line("");
  s.Comment(std::string("Crew event: ") + EventName(e.kind) + ".");
  switch (e.kind) {
    case EventKind::kDirectOffVectors:
      // Cleared direct off the heading as the climb passes the altitude drawn
      // (the heading leg ends at no fix: flown on, it is flown for ever).
      s.Linef("advance until aircraft.altitude >= %d within %dmin", e.value, kDirectOffVectorsWithinMin);
      s.Line("expect field RTE1.leg[1].name \"VECTORS\"");
      DirectTo(s, fix);
      break;
    case EventKind::kHoldAtClimbFix:
    case EventKind::kHoldAtFix: {
      // From the leg before the fix, the fix on LEGS page 1: picked up from
      // its line into the HOLD AT box, the route's own fix (a typed ident
      // may name more than one station, PAE's VOR-DME and the DME beside it).
      s.Linef("advance until RTE1.legCount <= %d within 60min", static_cast<int>(r.legs.size()) - (e.leg - 1));
      WaitForNoMessage(s);
      s.Line("press KEYPAD LEGS");
      Enter(s, "", LegKey(fix, "L"));
      s.Line("expect field Scratchpad \"" + fix + "\"");
      s.Line("press KEYPAD HOLD");
      s.Line("press KEYPAD 6L");
      s.Line("expect field Scratchpad \"\"");
      s.Line("press KEYPAD EXEC");
      FlyHoldAndExit(s, e.holdMinutes, std::max(kHoldStartsWithinMin, HoldAtFixStartsWithinMin(r, e.leg)),
                     HoldCircuitSeconds(p, HighestLevelFt(p)));
      break;
    }
    case EventKind::kHoldPposClimb:
    case EventKind::kHoldPposCruise:
    case EventKind::kHoldPposDescent:
      if (e.kind == EventKind::kHoldPposDescent) s.Line("advance until FmcStateRecord.vnavPhase == 3 within 60min");
      AfterDelayWithNoMessage(s, e);
      s.Line("press KEYPAD HOLD");
      s.Line("expect cdu 12 \"PPOS >\"");
      s.Line("press KEYPAD 6R");
      s.Line("press KEYPAD EXEC");
      FlyHoldAndExit(s, e.holdMinutes, kHoldStartsWithinMin, HoldCircuitSeconds(p, HighestLevelFt(p)));
      break;
    case EventKind::kDescentNow:
      // The crew asks when PROGRESS shows the T/D N nm ahead, in the cruise:
      // the autoflight's copy of that distance is zero outside the cruise.
      s.Linef("advance until FmcStateRecord.vnavPhase == %d within 60min", static_cast<int>(VNAV_CRUISE));
      s.Linef("advance until PerfRecord.todDistance <= %d within 60min", e.value);
      WaitForNoMessage(s);
      s.Linef("mcp altitude %d", r.approachAltitudeFt);
      s.Line("press KEYPAD VNAV");
      s.Line("press KEYPAD NEXT_PAGE");
      s.Line("expect cdu 12 \"DES NOW >\"");
      s.Line("press KEYPAD 6R");
      s.Line("press KEYPAD EXEC");
      break;
    case EventKind::kDirectCruise:
      s.Linef("advance %ds", e.delaySeconds);
      DirectTo(s, fix);
      break;
    case EventKind::kDirectDescent: {
      // Direct to the fix after the active one, as ATC clears a descending
      // aircraft on the arrival: its name picked up from LEGS line 2, soon
      // after the route's chosen fix became leg 1 (still far off: a direct-to,
      // not a sequencing, to the checker) and the fix before it is behind. The
      // FMC sequences a fix with little turn up to a nm short of it: cleared
      // on before it, the crew would take that fix and its constraint out of
      // the route too, not only the one skipped.
      const std::string next = r.legs[static_cast<size_t>(e.leg) + 1].name;
      const SampleLeg& before = r.legs[static_cast<size_t>(e.leg) - 1];
      s.Line("advance until FmcStateRecord.vnavPhase == 3 within 60min");
      s.Linef("advance until RTE1.legCount <= %d within 60min", static_cast<int>(r.legs.size()) - e.leg);
      s.Linef("advance abeam %.6f %.6f within 10min", before.lat, before.lon);
      AfterDelayWithNoMessage(s, e);
      s.Line("press KEYPAD LEGS");
      Enter(s, "", "2L");
      s.Line("expect field Scratchpad \"" + next + "\"");
      Enter(s, next, "1L");
      s.Line("expect field Scratchpad \"\"");
      s.Line("press KEYPAD EXEC");
      break;
    }
    case EventKind::kMcpHighPastTd:
      // Flown by the crew's standing answer to RESET MCP ALT, given late.
      s.Linef("# RESET MCP ALT answered %d s after it is shown.", e.delaySeconds);
      break;
    case EventKind::kOffsetDescent:
    case EventKind::kOffset: {
      if (e.kind == EventKind::kOffsetDescent) s.Line("advance until FmcStateRecord.vnavPhase == 3 within 60min");
      AfterDelayWithNoMessage(s, e);
      s.Line("press KEYPAD RTE");
      char offset[16];
      std::snprintf(offset, sizeof offset, "%c%02d", e.value < 0 ? 'L' : 'R', std::abs(e.value));
      Enter(s, offset, "6R");
      s.Line("press KEYPAD EXEC");
      s.Line("expect field RTE1.offset != 0");
      s.Linef("advance %dmin", e.holdMinutes);
      WaitForNoMessage(s);
      s.Line("press KEYPAD RTE");
      Enter(s, "0", "6R");
      s.Line("press KEYPAD EXEC");
      s.Line("expect field RTE1.offset == 0");
      break;
    }
    case EventKind::kNewCruiseLevel:
      // The MCP first, as a crew cleared to another level sets it before the
      // FMC: VNAV climbs no higher than the MCP altitude.
      AfterDelayWithNoMessage(s, e);
      s.Linef("mcp altitude %d", e.value);
      s.Line("press KEYPAD VNAV");
      s.Line("expect cdu 0 \"CRZ\"");
      if (e.value > p.cruiseFt) {
        // A higher MCP altitude is offered in the scratchpad once the FMC has
        // looked at the MCP again; the crew waits for it and line-selects it
        // into CRZ ALT rather than have it land on the scratchpad afterwards.
        s.Linef("advance %ds", kMcpAltitudeOfferSeconds);
        Enter(s, std::to_string(e.value), "1L");
      } else {
        Enter(s, "FL" + std::to_string(e.value / 100), "1L");
      }
      s.Line("press KEYPAD EXEC");
      s.Linef("expect field PerfRecord.cruiseAltitude == %d", e.value);
      break;
    case EventKind::kLegsSpeedCruise:
      AfterDelayWithNoMessage(s, e);
      s.Line("press KEYPAD LEGS");
      Enter(s, std::to_string(e.value) + "/", LegKey(fix, "R"));
      s.Line("expect field Scratchpad \"\"");
      s.Line("press KEYPAD EXEC");
      // The fix is checked against the speed the crew gave it now.
      s.Line("flight-record constraints");
      break;
    case EventKind::kArrivalChangeClimb:
    case EventKind::kArrivalChangeCruise:
    case EventKind::kArrivalChangeDescent:
    case EventKind::kDirectDescentCut:
      if (e.kind == EventKind::kArrivalChangeClimb) s.Linef("advance %ds", e.delaySeconds);
      for (const std::string& line : RouteChangeEventLines(p, e)) s.Line(line);
      break;
    case EventKind::kVnavSpeed:
      AfterDelayWithNoMessage(s, e);
      OpenVnavCruise(s);
      Enter(s, std::to_string(e.value), "2L");
      s.Line("expect field Scratchpad \"\"");
      s.Line("press KEYPAD EXEC");
      break;
  }
}

bool CruiseStageEvent(EventKind k) {
  return k == EventKind::kHoldPposCruise || k == EventKind::kDirectCruise || k == EventKind::kOffset ||
         k == EventKind::kNewCruiseLevel || k == EventKind::kLegsSpeedCruise || k == EventKind::kVnavSpeed;
}

}  // namespace

std::string FlightName(uint64_t seed) { return "flight-gen-" + std::to_string(seed); }

std::string PlanSummary(const FlightPlan& p) {
  std::ostringstream o;
  o << p.route->name << ", FL" << p.cruiseFt / 100 << ", " << static_cast<long>(std::lround(p.TakeoffWeightLb()))
    << " lb" << (p.maxTakeoffWeight ? " (maximum take-off weight)" : "") << ", ISA" << (p.isaDeviationC >= 0 ? "+" : "")
    << p.isaDeviationC << ", winds";
  for (const WindLayer& w : p.winds) o << " " << w.altitudeFt << "ft " << w.fromDeg << "/" << w.speedKt;
  o << ", constraints:";
  if (p.constraints.empty()) o << " none";
  for (const TypedConstraint& t : p.constraints)
    o << " " << p.route->legs[static_cast<size_t>(t.leg)].name << " "
      << ConstraintEntry(t.constraint, t.speedOnly, t.altitudeOnly);
  o << ", events:";
  if (p.events.empty()) o << " none";
  for (const CrewEvent& e : p.events) {
    o << " [" << EventName(e.kind);
    if (e.leg >= 0)
      o << (e.kind == EventKind::kDirectDescent ? " once leg 1 is " : " ") << p.route->legs[static_cast<size_t>(e.leg)].name;
    if (e.value) o << " " << e.value;
    o << "]";
  }
  return o.str();
}

const std::vector<std::string>& CoverageNames() {
  static const std::vector<std::string> names = {
      "turn over 90 deg at a constrained fix", "AT OR BELOW in the climb", "hold", "direct-to in the descent",
      "speed on LEGS in the cruise",           "winds 80-100 kt",          "ISA-30", "ISA+30",
      "maximum take-off weight",               "PPOS hold in the climb",   "hold at a climb fix",
      "offset in the descent",                 "offset on a route into a STAR",
      "MCP altitude left high past the T/D"};
  static const std::vector<std::string> all = [] {
    std::vector<std::string> n = names;
    for (const std::string& c : RouteChangeCoverageNames()) n.push_back(c);
    for (const std::string& c : RouteCoverageNames()) n.push_back(c);
    return n;
  }();
  return all;
}

std::vector<std::string> CoverageCases(const FlightPlan& p) {
  const std::vector<std::string>& n = CoverageNames();
  std::vector<std::string> cases;
  if (HasLargeTurnAtConstrainedFix(p)) cases.push_back(n[0]);
  for (const TypedConstraint& t : p.constraints) {
    if (p.route->legs[static_cast<size_t>(t.leg)].part == LegPart::kClimb && !t.speedOnly &&
        t.constraint.kind == AltitudeKind::kBelow) {
      cases.push_back(n[1]);
      break;
    }
  }
  if (p.HasEvent(EventKind::kHoldAtFix) || p.HasEvent(EventKind::kHoldPposCruise) ||
      p.HasEvent(EventKind::kHoldPposDescent))
    cases.push_back(n[2]);
  if (p.HasEvent(EventKind::kDirectDescent)) cases.push_back(n[3]);
  if (p.HasEvent(EventKind::kLegsSpeedCruise)) cases.push_back(n[4]);
  if (p.MaxWindKt() >= 80) cases.push_back(n[5]);
  if (p.isaDeviationC == -kMaxIsaDeviationC) cases.push_back(n[6]);
  if (p.isaDeviationC == kMaxIsaDeviationC) cases.push_back(n[7]);
  if (p.maxTakeoffWeight) cases.push_back(n[8]);
  if (p.HasEvent(EventKind::kHoldPposClimb)) cases.push_back(n[9]);
  if (p.HasEvent(EventKind::kHoldAtClimbFix)) cases.push_back(n[10]);
  if (p.HasEvent(EventKind::kOffsetDescent)) cases.push_back(n[11]);
  // The offset's path runs to the STAR's first fix, where it ends.
  if ((p.HasEvent(EventKind::kOffsetDescent) || p.HasEvent(EventKind::kOffset)) && p.route->intoStar)
    cases.push_back(n[12]);
  if (p.HasEvent(EventKind::kMcpHighPastTd)) cases.push_back(n[13]);
  for (const std::string& c : RouteChangeCoverage(p)) cases.push_back(c);
  for (const std::string& c : p.route->coverage) cases.push_back(c);
  return cases;
}

std::string WriteScenario(const FlightPlan& p) {
  const SampleRoute& r = *p.route;
  Script s;
  s.Comment("A generated flight (seed " + std::to_string(p.seed) + "): " + PlanSummary(p) + ".");
  std::string why;
  const double approach = ChangedRouteApproachNm(p, &why);
  char line[256];
  std::snprintf(line, sizeof line, "Constraints are read within %.1f nm of their fixes (%s).", approach, why.c_str());
  s.Comment(line);
  s.Line("load acsys");
  s.Line("load fmcore");
  s.Line("open acsys AT as AT_CAPT");
  s.Line("open fmcore CDU as CDU");
  s.Line("open fmcore Keyboard as KEYPAD");
  s.Line("watch finite on");
  s.Linef("terrain %d", r.elevationFt);
  s.Line("clock 120 16:00");
  s.Linef("isa %d", p.isaDeviationC);
  for (const WindLayer& w : p.winds) s.Linef("wind %d %d %d", w.altitudeFt, w.fromDeg, w.speedKt);
  s.Linef("wind %d %d %d", kTopWindLayerFt, p.winds.back().fromDeg, p.winds.back().speedKt);
  // A quarter of the fuel in each wing, half in the centre, as the matrix loads it.
  s.Linef("aircraft fuel %.0f %.0f %.0f", p.fuelGallons / 4, p.fuelGallons / 2, p.fuelGallons / 4);
  s.Linef("token %s %d", kFlapsToken, kFlaps5);
  s.Linef("token %s %d", kGearToken, kGearDown);
  s.Line("set AutothrottleArmRecord.autothrottleArmLeft 1");
  s.Line("set AutothrottleArmRecord.autothrottleArmRight 1");
  s.Linef("aircraft ground %.4f %.4f %.0f", r.lat, r.lon, r.headingTrue);
  s.Line("advance 5s");
  s.Line("flight-record start RTE1");

  s.Line("");
  s.Comment("PERF INIT: the aircraft's own zero fuel weight, 10.0 reserves, CI 80, the cruise level.");
  s.Line("press KEYPAD INIT_REF");
  s.Line("expect cdu 0 \"PERF INIT\"");
  s.Line("press KEYPAD 2 6 8 . 4 3L");
  s.Line("press KEYPAD 1 0 4L");
  s.Line("press KEYPAD 8 0 2R");
  s.Line("press KEYPAD F L " + KeysOf(std::to_string(p.cruiseFt / 100)) + " 1R");
  s.Linef("expect field PerfRecord.cruiseAltitude == %d", p.cruiseFt);

  s.Line("");
  s.Comment("The route: " + r.name + ".");
  for (const std::string& l : r.buildLines) s.Line(l);

  if (!p.constraints.empty()) {
    s.Line("");
    s.Comment("Constraints typed on LEGS.");
  }
  for (const TypedConstraint& t : p.constraints) {
    const std::string& fix = r.legs[static_cast<size_t>(t.leg)].name;
    s.Line("press KEYPAD LEGS");
    s.Line("press KEYPAD " + KeysOf(ConstraintEntry(t.constraint, t.speedOnly, t.altitudeOnly)));
    s.Line("press-leg KEYPAD RTE1 " + fix + " R");
    s.Line("press KEYPAD EXEC");
    s.Line("expect field Scratchpad \"\"");
    // Typed before the departure's heading leg is left: the legs before the
    // fix the crew goes direct to count in its number.
    const int number = t.leg + 1 + r.vectorsLegCount;
    if (!t.speedOnly) s.Linef("expect field RTE1.leg[%d].altitude == %d", number, t.constraint.altitudeFt);
    if (t.altitudeOnly) continue;
    if (LoweredToDescentTransition(r.legs[static_cast<size_t>(t.leg)], t)) {
      // Once the descent path is built through the fix, its speed is the
      // transition's: before, the speed typed.
      s.Linef("expect field RTE1.leg[%d].speed >= %d", number, kDescentTransitionKt);
      s.Linef("expect field RTE1.leg[%d].speed <= %d", number, t.constraint.speedKt);
    } else {
      s.Linef("expect field RTE1.leg[%d].speed == %d", number, t.constraint.speedKt);
    }
  }

  s.Line("");
  s.Comment("The forecast winds at 5000 ft, half way up and at the cruise level, copied to every leg.");
  s.Line("press KEYPAD LEGS");
  s.Line("press KEYPAD 6R");
  s.Linef("press KEYPAD %dR", r.windLegRow);
  s.Line("expect cdu 0 \"WIND\"");
  for (size_t i = 1; i < p.winds.size(); ++i) s.Line("press KEYPAD " + AltitudeKeys(p.winds[i].altitudeFt) + " 1L");
  // The lowest entry on 4R, each higher one a line up.
  for (size_t i = 1; i < p.winds.size(); ++i) s.Linef("press KEYPAD %s %dR", WindKeys(p.winds[i]).c_str(), 5 - static_cast<int>(i));
  s.Line("expect field Scratchpad \"\"");
  s.Line("press KEYPAD EXEC");
  s.Linef("expect field RTE1.leg[%d].winds[%d].altitude == %d", r.windLegRow, static_cast<int>(p.winds.size()) - 2,
          p.cruiseFt);

  s.Line("");
  s.Comment("The plan as the FMC predicts it.");
  s.Line("advance 2s");
  bool cruiseEvents = false;
  for (const CrewEvent& e : p.events) cruiseEvents = cruiseEvents || CruiseStageEvent(e.kind);
  s.Line("press KEYPAD LEGS");
  s.Line("flight-record legs");

  s.Line("");
  s.Comment("The crew's standing answers, each at least 3 s after what it answers.");
  // Left high past the T/D for a while, the MCP altitude is set only that
  // long after RESET MCP ALT.
  int resetMcpSeconds = kCrewAnswerSeconds;
  for (const CrewEvent& e : p.events)
    if (e.kind == EventKind::kMcpHighPastTd) resetMcpSeconds = e.delaySeconds;
  s.Linef("crew answer \"RESET MCP ALT\" after %ds do mcp altitude %d then press KEYPAD CLR", resetMcpSeconds,
          PlannedApproachAltitudeFt(p));
  s.Linef("crew answer \"DRAG REQUIRED\" after %ds do token %s %d then press KEYPAD CLR", kCrewAnswerSeconds,
          kSpeedbrakeToken, kSpeedbrakeFlight);
  s.Linef("crew answer other after %ds do press KEYPAD CLR", kCrewAnswerSeconds);
  // The speedbrake is stowed once the aircraft is back on or below the path
  // with the FMA at VNAV PTH (the speed back in VNAV's band) and slowed to the
  // speed VNAV commands: DRAG REQUIRED on the path asks for drag to slow, which
  // stowing it at once would undo, and on the path the slowing to a fix's speed
  // is flown at idle on a slope idle alone may not slow on. (Above the crossover
  // the commanded speed is a Mach word, above any CAS: the path and the FMA
  // decide alone there.)
  s.Linef("crew when %s > 0 and SystemsRecord.verticalDeviation <= 0 and SystemsRecord.pitchSubmode == %d and "
          "aircraft.cas <= SystemsRecord.commandedSpeed after %ds do token %s 0",
          kSpeedbrakeToken, static_cast<int>(PITCH_SUBMODE_VNAV_PTH), kCrewAnswerSeconds, kSpeedbrakeToken);

  const double rotation = kRotationKtAtReference * std::sqrt(p.TakeoffWeightLb() / kReferenceWeightLb);
  s.Line("");
  s.Comment("The MCP, TO/GA, the takeoff; gear up after liftoff and flaps up in the climb.");
  s.Linef("mcp speed %.0f", std::ceil(rotation) + kV2AboveRotationKt);
  s.Linef("mcp altitude %d", p.cruiseFt);
  s.Line("mcp lnav");
  s.Line("mcp vnav");
  s.Line("mcp toga");
  s.Linef("aircraft takeoff %.0f", std::ceil(rotation));
  s.Linef("advance until %s == 0 within 90s", kOnGroundToken);
  s.Line("advance until AutoflightRecord.rollMode == 3 within 1min");
  s.Linef("token %s 0", kGearToken);
  s.Line("advance until AutoflightRecord.pitchMode == 4 within 1min");
  s.Line("advance until aircraft.altitude >= 3000 within 3min");
  s.Linef("token %s 0", kFlapsToken);
  for (const CrewEvent& e : p.events)
    if (ClimbStageEvent(e.kind)) WriteEvent(s, p, e);
  // A climb that meets the T/D short of the cruise level goes straight into
  // the descent.
  s.Line("advance until FmcStateRecord.vnavPhase >= 2 within 30min");
  for (const CrewEvent& e : p.events)
    if (!ClimbStageEvent(e.kind)) WriteEvent(s, p, e);

  s.Line("");
  s.Comment("On to the approach, past the final fix.");
  s.Linef("advance until RTE1.legCount <= %d within 90min", PlannedEndLegCount(p));
  s.Line("advance 20s");
  s.Line("flight-record stop");
  s.Line("flight-record summary");
  s.Line("flight-record log " + FlightName(p.seed) + ".csv");
  s.Line("flight-record picture " + FlightName(p.seed) + ".png");

  s.Line("");
  s.Comment("Every check of the flight matrix at the crew's tolerances (tests/flight_generator/crew_tolerances.h).");
  const bool descentNow = p.HasEvent(EventKind::kDescentNow);
  s.Line("expect flight phases 0 1 2 3");
  s.Linef("expect flight engage lnav below %d", kLnavEngageBelowFt);
  s.Linef("expect flight engage vnav below %d", kVnavEngageBelowFt);
  // A new level is held as the first is, from a minute after it is reached.
  s.Linef("expect flight cruise-hold %d after 1min", kCruiseHoldFt);
  // The T/D published 20 nm ahead is the one flown unless the crew changed the
  // plan in the cruise, asked DES NOW or left the MCP altitude above it.
  bool routeChanged = false;
  for (const CrewEvent& e : p.events) routeChanged = routeChanged || ArrivalChangeEvent(e.kind);
  if (!cruiseEvents && !descentNow && !p.HasEvent(EventKind::kMcpHighPastTd) && !routeChanged)
    s.Linef("expect flight td-within %g", kTdWithinNm);
  s.Linef("expect flight deviation %d from %gnm-after-td to %s", kPathDeviationFt, kPathCheckAfterTdNm,
          PlannedFinalFix(p).c_str());
  s.Linef("expect flight constraints at %d wrong-side %d approach %.1f", kAtConstraintFt, kWrongSideFt, approach);
  s.Linef("expect flight cas-below %d %d", kSpeedLimitAltitudeFt, kSpeedLimitKt);
  s.Linef("expect flight cas-at-speed-constraints %d approach %.1f", kSpeedConstraintMarginKt, approach);
  s.Linef("expect flight lateral %g bank %g roll-rate %g heading %g", kLateralNm, kLateralBankDeg, kRollRateDegPerSec,
          kHeadingLegDeg);
  for (const std::string& line : RouteChangeCheckLines(p, approach)) s.Line(line);
  s.Linef("crew expect repeats at-most %d within %dmin", kMessageRepeats, kMessageRepeatMinutes);
  // The time predicted at the T/C holds while nothing changes the plan.
  if (p.events.empty()) s.Linef("expect flight eta %s %dmin", r.finalFix.c_str(), kEtaMinutes);
  return s.Text();
}

}  // namespace flightgen
