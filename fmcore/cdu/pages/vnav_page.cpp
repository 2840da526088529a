/*
 * Draws the climb, cruise and descent pages of vertical navigation and turns their line keys into
 * edits of the performance records. Drawing picks one record first, the modified one while a
 * change is pending, and gives it to the title and the page builder; the cruise page also reads
 * the active record for weight, step size and destination. Keys go through the entry functions,
 * which receive both records and the state. Some keys also leave a request in the systems record
 * to recompute the path, which is skipped when that record is absent.
 */
#include "fmcore/cdu/pages/vnav_page.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/step_climb_point.h"
#include "fmcore/guidance/cruise_altitude_tables.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/nav/route_distance.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/perf/vnav_entries.h"
#include "fmcore/route/flight_queries.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

constexpr const char* kDashPair = "- - - / - - - - -";
// Marks an absent constraint altitude and an absent descent path angle; it is compared exactly, so
// the writer must store this very value.
constexpr float kNoConstraint = -9999.0f;

const PerfRecord& Shown(const FmcModule& m) { return m.fmcState.perfModPending ? m.perfMod : m.perfAct; }

// Speed intervention takes first place in each title, ahead of the stored speed mode.
bool McpSpeed(const FmcModule& m) { return m.autoflight != nullptr && m.autoflight->speedIntervention != 0; }

int32_t TargetSpeed(const FmcModule& m) { return m.systems != nullptr ? m.systems->vnavTargetSpeed : 0; }

std::string Mach(double mach) {
  char text[32];
  MachText(mach, text, sizeof text);
  return text;
}

// A record's text up to its terminator or the end of its array (a state file
// may fill the array).
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(fixedtext::View(field));
}

std::string TargetText(const FmcModule& m) {
  char text[32];
  const int32_t t = TargetSpeed(m);
  // One word carries both kinds of speed: below kMachSpeedWordFrom it is knots, from there on the
  // digits after the Mach point.
  std::snprintf(text, sizeof text, t < kMachSpeedWordFrom ? "%d KT " : "M.%3d ", t);
  return text;
}

// The cruise altitude as the pilot reads it: feet below the transition
// altitude, a flight level at or above it.
std::string AltitudeText(int32_t feet, int32_t transitionAltitude) {
  char text[32];
  // With a transition altitude of 18000 ft, 9000 reads as 9000 and 35000 as FL350. The division
  // drops the remainder, so 35050 is FL350 too.
  if (feet < transitionAltitude) std::snprintf(text, sizeof text, "%5.4d", feet);
  else std::snprintf(text, sizeof text, "FL%03d", feet / 100);
  return text;
}

// "%04d z" of a time in hours; empty when the time is not a number.
bool ClockText(double hours, char* out, size_t size, const char* format, double second) {
  // The buffer keeps its old content on failure, so a caller must not draw it when this returns
  // false. The format has to take an int and then a double, in that order.
  if (!std::isfinite(hours) || !std::isfinite(second)) return false;
  const int32_t hhmm = static_cast<int32_t>(HoursToHhmm(static_cast<float>(hours)));
  std::snprintf(out, size, format, hhmm, second);
  return true;
}

void PutTitle(const FmcModule& m, const PageWriter& w, const PerfRecord& p) {
  // ACT stands only on the page of the phase being flown, while MOD can stand on each of the
  // three. On the climb and descent pages a plain speed is the live target in the phase being
  // flown, and the stored pair otherwise.
  const int32_t phase = m.fmcState.vnavPhase;
  const bool mod = m.fmcState.perfModPending != 0;
  const int32_t page = m.fmcState.vnavPageShown;
  std::string title;
  if (page == 1) {
    if (phase == VNAV_CLIMB) {
      title = mod ? "MOD " : "ACT ";
      if (McpSpeed(m)) title += "MCP SPD ";
      else if (p.climbEcon) title += "ECON ";
      else if (p.climbEngineOut) title += "ENG OUT ";
      else title += TargetText(m);
      title += "CLB";
    } else {
      if (McpSpeed(m)) title = "MCP SPD ";
      else if (p.climbEcon) title = "ECON ";
      else if (p.climbEngineOut) title = "ENG OUT ";
      else title = std::to_string(p.climbCas) + "/" + Mach(p.climbMach);
      title = (mod ? "MOD " : "") + title + " CLB";
    }
  } else if (page == 2) {
    std::string speed;
    if (McpSpeed(m)) speed = "MCP SPD ";
    else if (p.cruiseEcon) speed = "ECON ";
    else if (p.cruiseLrc) speed = "LRC ";
    else if (p.cruiseEngineOut) speed = "ENG OUT ";
    else speed = TargetText(m);
    if (phase == VNAV_CRUISE) title = (mod ? "MOD " : "ACT ") + speed + "CRZ";
    else title = speed + " CRZ";
  } else {
    if (phase == VNAV_DESCENT) {
      title = mod ? "MOD " : "ACT ";
      if (McpSpeed(m)) title += "MCP SPD ";
      else if (p.descentEcon) title += "ECON ";
      else title += TargetText(m);
      title += "DES";
    } else {
      // The descent pair reads Mach first and the climb pair CAS first, in the order they are
      // flown.
      if (McpSpeed(m)) title = "MCP SPD ";
      else if (p.descentEcon) title = "ECON ";
      else title = Mach(p.descentMach) + "/" + std::to_string(p.descentCas);
      title = (mod ? "MOD " : "") + title + " DES";
    }
  }
  w.Put(title.c_str(), 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
}

void PutCruiseAltitude(const PageWriter& w, const PerfRecord& p) {
  w.Put(" CRZ ALT", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  // Zero means no cruise altitude yet, and the boxes ask for one.
  if (p.cruiseAltitude == 0) w.PutBoxes(CDU_BOXES, 5, 0, 2);
  else w.Put(AltitudeText(p.cruiseAltitude, p.transitionAltitude).c_str(), 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void PutSpeedPair(const PageWriter& w, int row, int32_t speed, int32_t altitude, bool dashes) {
  char text[32];
  if (dashes) std::snprintf(text, sizeof text, "%s", kDashPair);
  else std::snprintf(text, sizeof text, "%d/%d", speed, altitude);
  w.Put(text, 0, row, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void BuildClimb(const FmcModule& m, const PageWriter& w, const PerfRecord& p) {
  char text[48];
  const bool climb = m.fmcState.vnavPhase == VNAV_CLIMB;
  const bool constraint = p.climbConstraintAltitude != kNoConstraint;
  PutCruiseAltitude(w, p);
  if (constraint) {
    w.Put(("AT " + FieldText(p.climbConstraintFix)).c_str(), 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    std::snprintf(text, sizeof text, "%4.4d", p.climbConstraintAltitude);
    w.Put(text, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  // Tested in the title's order, so label and title agree unless speed intervention is on.
  w.Put(p.climbEcon ? " ECON SPD" : p.climbEngineOut ? " E/O SPD" : " SEL SPD", 0, 3, CDU_FONT_SMALL,
        CDU_ALIGN_CENTER);
  std::snprintf(text, sizeof text, "%d/%s", p.climbCas, Mach(p.climbMach).c_str());
  w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" SPD TRANS", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("TRANS ALT ", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // An altitude of -1 blanks the row, while 0 draws dashes through PutSpeedPair.
  if (p.climbTransitionAltitude == -1) {
    w.Put("                 ", 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  } else {
    // Dashes also replace a transition at or below the restriction altitude, such as 10000 against
    // 12000.
    PutSpeedPair(w, 6, p.climbTransitionSpeed, p.climbTransitionAltitude,
                 p.climbTransitionAltitude == 0 || p.climbTransitionAltitude <= p.climbRestrictionAltitude);
  }
  std::snprintf(text, sizeof text, "%d", p.transitionAltitude);
  w.Put(text, 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put(" SPD RESTR", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("MAX ANGLE ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  PutSpeedPair(w, 8, p.climbRestrictionSpeed, p.climbRestrictionAltitude, p.climbRestrictionAltitude == 0);
  std::snprintf(text, sizeof text, "%d", p.maxAngleSpeed);
  w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  // Both prompts belong to a climb in progress. CLB DIR also needs a constraint, and the 6R key
  // checks phase and constraint again.
  if (climb) w.Put("ENG OUT >", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  if (climb && constraint) w.Put("CLB DIR >", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

// Whether the route flown has a destination still ahead of the FMC position.
bool DestinationAhead(const FmcModule& m) {
  const RouteRecord* route = RouteFlown(m);
  if (route == nullptr || !ActiveRouteHasDestination(RouteFlown(m))) return false;
  // A negative distance stands for a destination no longer ahead; zero still counts as ahead.
  return RouteDistanceFrom(*route, m.fmcState.fmcLat, m.fmcState.fmcLon) >= 0.0;
}

// The step climb or top of descent lines at the right of CRZ rows 1-4.
void PutStepBlock(const FmcModule& m, const PageWriter& w, const PerfRecord& r) {
  const PerfRecord& act = m.perfAct;
  const int32_t phase = m.fmcState.vnavPhase;
  char text[48];
  // Within 200 nm of the top of descent in cruise, these lines take the place of the step climb,
  // and the return keeps the two from overwriting each other.
  if (phase == VNAV_CRUISE && r.todDistance < 200.0f) {
    w.Put("TO T/D  ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    // Passed: the descent starts now, never a distance behind the aircraft.
    if (act.todDistance < 0.0f) return w.Put("NOW", 4, 4, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    if (ClockText(act.todTime, text, sizeof text, "%04d z/%4.0f NM", act.todDistance))
      w.Put(text, 4, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    return;
  }
  // A step size of 0 turns the step lines off. The comparison relies on the phase values rising
  // from climb through cruise to descent.
  if (act.stepSize == 0 || phase >= VNAV_DESCENT) return;
  const StepClimbPoint point = FindStepClimbPoint(m, r);
  w.Put("STEP TO", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // The altitude is set before any early return in FindStepClimbPoint, so it can be drawn whatever
  // the verdict; kNoValue adds nothing to it.
  w.Put(AltitudeText(point.altitude, r.transitionAltitude).c_str(), 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  switch (point.verdict) {
    case StepVerdict::kNone: w.Put("NONE", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT); break;
    case StepVerdict::kNow: w.Put("NOW", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT); break;
    case StepVerdict::kAt:
      w.Put("AT", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      if (ClockText(point.time, text, sizeof text, "%04d z/%4.0fNM", point.distance))
        w.Put(text, 4, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
      break;
    case StepVerdict::kNoValue: break;
  }
}

double ShownWeight(const FmcModule& m, double thousandLb) {
  return m.fuelInputs.weightInKg ? thousandLb * KG_PER_LB : thousandLb;
}

void BuildCruise(const FmcModule& m, const PageWriter& w, const PerfRecord& p) {
  char text[64];
  const int32_t phase = m.fmcState.vnavPhase;
  const PerfRecord& act = m.perfAct;
  PutCruiseAltitude(w, p);
  PutStepBlock(m, w, p);
  w.Put(p.cruiseEcon ? " ECON SPD" : p.cruiseLrc ? " LRC" : p.cruiseEngineOut ? " E/O SPD" : " SEL SPD", 0, 3,
        CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  // Up to 1 the value is a Mach number, above it knots, so 0.84 is drawn as Mach and 300 as 300.
  if (p.cruiseSpeed <= 1.0f) std::snprintf(text, sizeof text, "%s", Mach(p.cruiseSpeed).c_str());
  else std::snprintf(text, sizeof text, "%3.0f", static_cast<double>(p.cruiseSpeed));
  w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  const bool destination = DestinationAhead(m);
  if (phase == VNAV_CRUISE && destination) {
    const RouteRecord* route = RouteFlown(m);
    w.PutField(route->destination, 4, 5, CDU_ALIGN_RIGHT, "%s ETA/FUEL");
    // ClockText stands last because it fills text; a zero time or no fuel left leaves the heading
    // without values under it.
    if (act.destinationTime != 0.0f && act.destinationFuel > 0.0f &&
        ClockText(act.destinationTime, text, sizeof text, "%04d z / %4.1f ", ShownWeight(m, act.destinationFuel)))
      w.Put(text, 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  w.Put(" STEP", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("OPT     MAX", 2, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  // STEP_SIZE_ICAO is a mark in the step size field, not a height, so it must be caught before the
  // number is printed.
  if (act.stepSize == STEP_SIZE_ICAO) std::snprintf(text, sizeof text, "ICAO");
  else std::snprintf(text, sizeof text, "%d", act.stepSize);
  w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  if (phase == VNAV_CLIMB || phase == VNAV_CRUISE) {
    float optimum = 0;
    float maximum = 0;
    // Without a destination ahead the stored distance does not describe a trip, so
    // kNoTripDistanceNm is passed instead.
    const float trip = destination ? act.destinationDistance : kNoTripDistanceNm;
    // Weights are kept in thousands of pounds and passed here in pounds, so 300.0 goes in as
    // 300000.
    LookupOptMaxAltitude(act.grossWeight * 1000.0f, trip, &optimum, &maximum, m.fmcState.onGround);
    std::snprintf(text, sizeof text, "FL%3.0f    FL%3.0f", static_cast<double>(optimum),
                  static_cast<double>(maximum));
    w.Put(text, 2, 8, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  }
  w.Put("< ECON", 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("ENG OUT >", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("LRC >", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void BuildDescent(const FmcModule& m, const PageWriter& w, const PerfRecord& p) {
  char text[64];
  const int32_t phase = m.fmcState.vnavPhase;
  // Without an end of descent fix the top block stays blank, its constraint included.
  const bool endOfDescent = phase > 0 && p.endOfDescentFix[0] != '\0';
  if (endOfDescent) {
    w.Put(" E / D AT", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
    w.PutField(p.endOfDescentFix, 0, 2, CDU_ALIGN_LEFT);
    if (p.descentConstraintAltitude != kNoConstraint) {
      w.Put(("AT " + FieldText(p.descentConstraintFix)).c_str(), 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      std::snprintf(text, sizeof text, "%4.4d", p.descentConstraintAltitude);
      w.Put(text, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
  }
  w.Put(p.descentEcon ? " ECON SPD" : " SEL SPD", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  std::snprintf(text, sizeof text, "%s/%d", Mach(p.descentMach).c_str(), p.descentCas);
  w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(" SPD TRANS", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutSpeedPair(w, 6, p.descentTransitionSpeed, p.descentTransitionAltitude,
               p.descentTransitionAltitude == 0 || p.descentTransitionAltitude <= p.descentRestrictionAltitude);
  w.Put(" SPD RESTR", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  PutSpeedPair(w, 8, p.descentRestrictionSpeed, p.descentRestrictionAltitude, p.descentRestrictionAltitude == 0);
  const SystemsRecord* sys = m.systems;
  if (phase == VNAV_DESCENT && sys != nullptr && sys->descentPathAngle != kNoConstraint) {
    w.Put("FPA   V/B   V/S", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    const double vs = sys->requiredVerticalSpeed;
    // Rounds to tens: 1236 gives 123.6 + 0.5, cut to 124, then 1240. A value that is not finite
    // becomes 0, since converting it to an integer is undefined.
    const int32_t rounded = std::isfinite(vs) ? static_cast<int32_t>(vs / 10.0 + 0.5) * 10 : 0;
    std::snprintf(text, sizeof text, "%4.1f  %4.1f  %4d",
                  sys->descentPathAngle * geo::kAircraftAngles.DegreesPerRadian(),
                  sys->verticalBearing * geo::kAircraftAngles.DegreesPerRadian(), rounded);
    w.Put(text, 4, 8, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  }
  // Up to the cruise 6R offers DES NOW, in the descent DES DIR when there is a constraint; the key
  // handler calls SelectDescentNow for both.
  if (phase == VNAV_DESCENT && p.descentConstraintAltitude != kNoConstraint)
    w.Put("DES DIR >", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  else if (phase <= VNAV_CRUISE)
    w.Put("DES NOW >", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

}  // namespace

void BuildVnavPage(const FmcModule& m, const PageWriter& w) {
  const PerfRecord& p = Shown(m);
  const int32_t page = m.fmcState.vnavPageShown;
  char text[16];
  std::snprintf(text, sizeof text, "%d/3    ", page);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  PutTitle(m, w, p);
  if (m.fmcState.perfModPending) w.Put(" < ERASE", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  // A page number other than 1 or 2 is drawn as the descent page, and the key handler falls
  // through the same way.
  if (page == 1) BuildClimb(m, w, p);
  else if (page == 2) BuildCruise(m, w, p);
  else BuildDescent(m, w, p);
}

void OnVnavLineSelect(FmcModule& m, int row, bool right) {
  const EntryScratchpad sp = ModuleScratchpad(m);
  const VnavRecords r{m.perfAct, m.perfMod, m.fmcState};
  const int32_t phase = m.fmcState.vnavPhase;
  const int32_t page = m.fmcState.vnavPageShown;
  const int key = row * 2 + (right ? 1 : 0);
  // Keys 2, 3 and 12 are settled here before the page switches, and their return keeps them from
  // being handled twice.
  switch (key) {
    case 2:
      // The descent page has no cruise altitude at 1L.
      if (page != 3) ApplyEntryResult(m, EnterCruiseAltitude(m.perfAct, m.perfMod, m.fmcState, sp, PAGE_VNAV));
      return;
    case 3:
      if (phase == VNAV_CLIMB && m.perfAct.climbConstraintAltitude != kNoConstraint)
        ApplyEntryResult(m, DeleteClimbConstraint(sp, r));
      else if (phase == VNAV_DESCENT && m.perfAct.descentConstraintAltitude != kNoConstraint)
        ApplyEntryResult(m, DeleteDescentConstraint(sp, r));
      return;
    case 12:
      if (m.fmcState.perfModPending) EndPerfModification(m);
      return;
    default: break;
  }
  if (page == 1) {
    switch (key) {
      case 4: ApplyEntryResult(m, EnterVnavClimbSpeed(sp, r)); break;
      case 6: ApplyEntryResult(m, EnterVnavClimbSpeedTransition(sp, r)); break;
      case 7: ApplyEntryResult(m, EnterVnavTransAlt(sp, r)); break;
      case 8: ApplyEntryResult(m, EnterVnavClimbSpeedRestriction(sp, r)); break;
      case 9: ApplyEntryResult(m, CopyMaxAngleToScratchpad(m.perfAct)); break;
      case 13:
        if (phase == VNAV_CLIMB && m.perfAct.climbConstraintAltitude != kNoConstraint) SelectClimbDirect(r);
        break;
      default: break;
    }
  } else if (page == 2) {
    switch (key) {
      case 4: ApplyEntryResult(m, EnterVnavCruiseSpeed(sp, r)); break;
      case 8: ApplyEntryResult(m, EnterVnavStepSize(sp, m.perfAct)); break;
      case 10:
        SelectVnavEcon(r);
        // The request is made here directly, whereas the descent entries report theirs in recalc.
        if (m.systems != nullptr) m.systems->vnavRecalcRequest = 1;
        break;
      case 11: SelectVnavEngineOut(r); break;
      case 13: SelectLongRangeCruise(r); break;
      default: break;
    }
  } else {
    // Stay and -1 are the result of a key with no job here: the shared tail then applies Stay and
    // leaves vnavRecalcRequest alone. A recalc of 0 or more is written to it, 0 included.
    DescentEntryResult result{EntryResult::Stay(), -1};
    switch (key) {
      case 4: result = EnterVnavDescentSpeed(sp, r); break;
      case 6: result = EnterVnavDescentSpeedTransition(sp, r); break;
      case 8: result = EnterVnavDescentSpeedRestriction(sp, r); break;
      case 13:
        if (phase == VNAV_CLIMB || phase == VNAV_CRUISE ||
            (phase == VNAV_DESCENT && m.perfAct.descentConstraintAltitude != kNoConstraint))
          SelectDescentNow(r);
        break;
      default: break;
    }
    ApplyEntryResult(m, result.entry);
    if (result.recalc >= 0 && m.systems != nullptr) m.systems->vnavRecalcRequest = result.recalc;
  }
}

// The two records are compared for a changed descent schedule, so this has to run while perfAct
// still holds the old values and perfMod the new. Other pending executions and an unchanged
// schedule leave the request as it is.
void RequestPathForExecutedDescentSchedule(FmcModule& m) {
  if (m.fmcState.pendingExec == EXEC_PERF_MOD && m.systems != nullptr && ChangesDescentSchedule(m.perfAct, m.perfMod))
    m.systems->vnavRecalcRequest = 1;
}
