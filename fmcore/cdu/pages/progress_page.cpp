/*
 * Draws the two PROGRESS sub-pages and POS REPORT from the flown route, the performance
 * predictions and live aircraft data; drawing changes no state. RouteFlown supplies the route and
 * may give null, in which case the route rows stay blank. Clock times and event distances pass
 * through helpers that refuse values that are not finite, leaving the cell empty. On sub-page 1
 * distances and predictions are treated apart: predictions count only from the climb phase on, and
 * not while leg 1 is a discontinuity. The key handlers only move between these pages and POS REF.
 */
#include "fmcore/cdu/pages/progress_page.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/cdu/pages/step_climb_point.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/numeric_helpers.h"
#include "fmcore/nav/route_distance.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/route/flight_queries.h"
#include "fmcore/route/leg_editing/wind_components.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// In cruise the right side changes from the step climb to the top of descent at this distance, 200
// itself included.
constexpr float kTodShownWithinNm = 200.0f;

template <size_t N>
std::string FieldText(const char (&field)[N]) {
  // Copies the field into a std::string, which can be compared by content and joined with other
  // text.
  return std::string(fixedtext::View(field));
}

double Shown(const FmcModule& m, double thousandLb) {
  // Turns thousands of pounds into thousands of kilograms for display only; the stored values stay
  // in pounds.
  return m.fuelInputs.weightInKg ? thousandLb * KG_PER_LB : thousandLb;
}

// True while speed intervention is on. Without autoflight data it counts as off.
bool Mcp(const FmcModule& m) { return m.autoflight != nullptr && m.autoflight->speedIntervention != 0; }

// "%04d z" of a clock time; false (cell left empty) when it is not a number.
bool ClockText(double hours, char* out, size_t size) {
  // NaN and infinity are refused before the conversion to an integer, which has no defined result
  // for them. A converted value of 905 prints as 0905 z.
  if (!std::isfinite(hours)) return false;
  std::snprintf(out, size, "%04d z", static_cast<int32_t>(HoursToHhmm(static_cast<float>(hours))));
  return true;
}

// "%04d z/%4.0f NM" of a time and a distance; false when either is not a number.
bool EventText(double hours, double distance, char* out, size_t size, const char* format = "%04d z/%4.0f NM") {
  // Both values must be finite, or nothing is written to out. A format passed in must take an int
  // and then a double, in that order.
  if (!std::isfinite(hours) || !std::isfinite(distance)) return false;
  std::snprintf(out, size, format, static_cast<int32_t>(HoursToHhmm(static_cast<float>(hours))), distance);
  return true;
}

bool DestinationShown(const FmcModule& m, const RouteRecord& route, double* distance) {
  // distance is written only when a destination is set. A negative result from RouteDistanceFrom
  // counts as no distance, and the caller then leaves the destination out.
  if (route.destination[0] == '\0') return false;
  *distance = RouteDistanceFrom(route, m.fmcState.fmcLat, m.fmcState.fmcLon);
  return *distance >= 0.0;
}

const RouteLeg* WaypointLeg(const RouteRecord& route, int n) {
  // A discontinuity returns null just as a missing leg does, so callers need a single test before
  // they draw.
  const RouteLeg* leg = route.legCount >= n ? FindLeg(route.legs, static_cast<int16_t>(n)) : nullptr;
  return leg != nullptr && !leg->discontinuity ? leg : nullptr;
}

// While leg 1 is a discontinuity the route ahead has no start: the
// predictions made before it reached there are of a route no longer flown,
// and none are made until the crew closes it. Distances are measured from
// the aircraft, times and fuel left out.
bool PredictionsStale(const RouteRecord& route) {
  // Leg 1 is looked up directly because WaypointLeg would hide the very discontinuity this test is
  // for.
  const RouteLeg* leg1 = route.legCount >= 1 ? FindLeg(route.legs, 1) : nullptr;
  return leg1 != nullptr && leg1->discontinuity != 0;
}

void PutLegRow(const FmcModule& m, const PageWriter& w, int row, const RouteLeg& leg, double distance, bool stale) {
  char text[48];
  w.PutField(leg.name, 0, row, CDU_ALIGN_LEFT);
  // A vectors leg shows its name alone, with no distance, time or fuel.
  if (leg.procLegType == PROC_VECTORS) return;
  std::snprintf(text, sizeof text, "%d", RoundToNearest(distance));
  w.Put(text, 1, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  // Relies on the phases with predictions being numbered from VNAV_CLIMB up. Even then a time of
  // exactly 0, or a fuel of 0 or less, counts as not predicted and leaves its cell blank.
  const bool predicted = m.fmcState.vnavPhase >= VNAV_CLIMB && !stale;
  if (predicted && leg.predictedTime != 0.0f && ClockText(leg.predictedTime, text, sizeof text))
    w.Put(text, 3, row, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  if (predicted && leg.predictedFuel > 0.0f) {
    std::snprintf(text, sizeof text, "%4.1f ", Shown(m, leg.predictedFuel));
    w.Put(text, 4, row, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
}

void PutWaypointRows(const FmcModule& m, const PageWriter& w, const RouteRecord& route) {
  const bool stale = PredictionsStale(route);
  const RouteLeg* first = WaypointLeg(route, 1);
  if (first != nullptr) PutLegRow(m, w, 2, *first, m.fmcState.distanceToActive, stale);
  const RouteLeg* second = WaypointLeg(route, 2);
  if (second != nullptr) {
    const RouteLeg* previous = second->prev;
    // Normally the distance held by the leg before is added to the distance to the active
    // waypoint: 12 NM to go and 30 NM between the two give 42. After a discontinuity no such sum
    // exists, so the direct distance from the aircraft is used, and this row can appear although
    // the one above is empty.
    const double distance =
        previous != nullptr && previous->discontinuity
            ? GreatCircleDistance(m.fmcState.fmcLat, m.fmcState.fmcLon, second->lat, second->lon)
            : (previous != nullptr ? previous->distance : 0.0) + m.fmcState.distanceToActive;
    PutLegRow(m, w, 4, *second, distance, stale);
  }
  double routeDistance = 0;
  if (!DestinationShown(m, route, &routeDistance)) return;
  const PerfRecord& p = m.perfAct;
  char text[48];
  w.PutField(route.destination, 0, 6, CDU_ALIGN_LEFT);
  // The predicted distance is preferred; the one DestinationShown has just measured from the
  // aircraft replaces it when it is missing or stale.
  std::snprintf(text, sizeof text, "%d",
                RoundToNearest(p.destinationDistance > 0.0f && !stale ? p.destinationDistance : routeDistance));
  w.Put(text, 1, 6, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  const bool predicted = m.fmcState.vnavPhase >= VNAV_CLIMB && !stale;
  if (predicted && p.destinationTime != 0.0f && ClockText(p.destinationTime, text, sizeof text))
    w.Put(text, 3, 6, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
  if (predicted && p.destinationFuel > 0.0f) {
    std::snprintf(text, sizeof text, "%4.1f ", Shown(m, p.destinationFuel));
    w.Put(text, 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
}

const char* SpeedLabel(const FmcModule& m) {
  const PerfRecord& p = m.perfAct;
  // Tested first because intervention replaces the speed mode of whatever phase is flown.
  if (Mcp(m)) return "  MCP SPD";
  switch (m.fmcState.vnavPhase) {
    // The first flag set wins, so ECON is shown even if the engine-out flag is set too. Cruise
    // follows the same order, with LRC after engine out.
    case VNAV_CLIMB: return p.climbEcon ? "  ECON SPD" : p.climbEngineOut ? "  E/O SPD" : "  SEL SPD";
    case VNAV_CRUISE:
      return p.cruiseEcon        ? "  ECON SPD"
             : p.cruiseEngineOut ? "  E/O SPD"
             : p.cruiseLrc       ? "  LRC SPD"
                                 : "  SEL SPD";
    case VNAV_DESCENT: return p.descentEcon ? "  ECON SPD" : "  SEL SPD";
    default: return "  MCP SPD";
  }
}

void PutSpeedLines(const FmcModule& m, const PageWriter& w) {
  const char* label = SpeedLabel(m);
  w.Put(label, 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  char text[32] = "";
  // The label text decides where the speed comes from, so this literal must match the one in
  // SpeedLabel character for character, blanks included.
  if (std::string(label) == "  MCP SPD") {
    // With speedIsMach set, the number is the three digits after the point: 840 prints as .840,
    // while 280 without it prints as 280. Without autoflight data text stays empty and no speed is
    // drawn.
    if (m.autoflight != nullptr)
      std::snprintf(text, sizeof text, m.autoflight->speedIsMach ? " .%3d" : " %d", m.autoflight->selectedSpeed);
  } else {
    // One integer carries either kind of speed: from kMachSpeedWordFrom up it is printed as Mach,
    // below that as a plain number. Without systems data it is 0.
    const int32_t v = m.systems != nullptr ? m.systems->vnavTargetSpeed : 0;
    std::snprintf(text, sizeof text, v >= kMachSpeedWordFrom ? " .%3d" : " %d", v);
  }
  if (text[0] != '\0') w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

// The end of descent leg: walking back from the last leg, the first with the
// E/D name and altitude.
const RouteLeg* EndOfDescentLeg(const RouteRecord& route, const PerfRecord& p) {
  const RouteLeg* leg = route.legCount > 0 ? FindLeg(route.legs, static_cast<int16_t>(route.legCount)) : nullptr;
  const std::string fix = FieldText(p.endOfDescentFix);
  // Going backwards means that a fix appearing twice with the same altitude yields its later
  // occurrence. Name and altitude must both match.
  for (; leg != nullptr; leg = leg->prev)
    if (!leg->discontinuity && FieldText(leg->name) == fix && leg->altitude == p.endOfDescentAltitude) return leg;
  return nullptr;
}

void PutNextEvent(const FmcModule& m, const PageWriter& w, const RouteRecord* route) {
  const PerfRecord& p = m.perfAct;
  char text[48];
  // Climb and descent finish inside the switch, cruise breaks out of it to choose between T/D and
  // step climb, and other phases draw nothing.
  switch (m.fmcState.vnavPhase) {
    case VNAV_CLIMB:
      w.Put("TO T/C  ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      if (EventText(p.tocTime, p.tocDistance, text, sizeof text)) w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
      return;
    case VNAV_DESCENT: {
      w.Put("TO E/D  ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
      const RouteLeg* leg = route != nullptr ? EndOfDescentLeg(*route, p) : nullptr;
      // leg can be set only if route is, so testing leg first also makes the use of *route valid.
      if (leg != nullptr &&
          EventText(leg->predictedTime, DistanceToLeg(*route, leg->legNumber, m.fmcState), text, sizeof text))
        w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
      return;
    }
    case VNAV_CRUISE: break;
    default: return;
  }
  // At 150 NM the T/D is shown and at 250 NM the step climb. Both use the same two rows, so this
  // branch must return before the step climb is drawn.
  if (p.todDistance <= kTodShownWithinNm) {
    w.Put("TO T/D  ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    // Passed (the route now ends nearer than the descent needs): the descent
    // starts now, never a distance behind the aircraft.
    if (p.todDistance < 0.0f) return w.Put("NOW", 4, 8, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
    if (EventText(p.todTime, p.todDistance, text, sizeof text)) w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    return;
  }
  w.Put("TO STEP CLIMB ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // A step size of 0 offers no step to look for, so the search is skipped.
  if (p.stepSize == 0) return w.Put("NONE", 4, 8, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  const StepClimbPoint point = FindStepClimbPoint(m, p);
  switch (point.verdict) {
    case StepVerdict::kNone: w.Put("NONE", 4, 8, CDU_FONT_SMALL, CDU_ALIGN_RIGHT); break;
    case StepVerdict::kNow: w.Put("NOW", 4, 8, CDU_FONT_SMALL, CDU_ALIGN_RIGHT); break;
    case StepVerdict::kAt:
      if (EventText(point.time, point.distance, text, sizeof text)) w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
      break;
    // The label stays, with an empty cell below it.
    case StepVerdict::kNoValue: break;
  }
}

void PutTitle(const FmcModule& m, const PageWriter& w) {
  w.Put((FieldText(m.fmcState.flightNumber) + " PROGRESS").c_str(), 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
}

void BuildSubPage1(const FmcModule& m, const PageWriter& w) {
  w.Put("  TO", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("DTG", 1, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("ETA", 3, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("FUEL  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  NEXT", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("  DEST", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("  < POS REPORT", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("POS REF >  ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  const RouteRecord* route = RouteFlown(m);
  // The labels are already drawn, so without a route the TO, NEXT and DEST rows are simply empty.
  if (route != nullptr) PutWaypointRows(m, w, *route);
  PutSpeedLines(m, w);
  // The route goes in as a pointer that may be null: only the descent event looks for a leg in it.
  PutNextEvent(m, w, route);
}

std::string WindText(const FmcModule& m) {
  const int32_t speed = RoundToNearest(m.windTrack.currentWindSpeed);
  // The rounded speed is tested, so a wind of 0.4 kt also reads as calm and no direction appears
  // beside a zero.
  if (speed == 0) return "000\xB0/0";
  char text[32];
  std::snprintf(text, sizeof text, "%3.3d\xB0/%d", RoundToNearest(m.windTrack.currentWindDirTrue), speed);
  return text;
}

void PutCrossTrackError(const FmcModule& m, const PageWriter& w) {
  const RouteRecord* route = RouteFlown(m);
  if (route == nullptr) return;
  const RouteLeg* leg = WaypointLeg(*route, 1);
  // Nothing is drawn when leg 1 is missing, is a discontinuity or is a hold.
  if (leg == nullptr || leg->isHold) return;
  float d1 = 0, c1 = 0, d = 0, c2 = 0;
  // c1 is the course from the start of the leg to its end, c2 the course from the same start to
  // the aircraft and d the distance to the aircraft. Together they give the sideways offset from
  // the leg.
  DistanceAndCourse(route->fromLat, route->fromLon, leg->lat, leg->lon, d1, c1);
  DistanceAndCourse(route->fromLat, route->fromLon, m.fmcState.fmcLat, m.fmcState.fmcLon, d, c2);
  const double x = CrossTrackDistance(c2, c1, d);
  if (!std::isfinite(x)) return;
  char text[32];
  // The letter carries the side, so the number is printed without its sign: -0.4 shows as L 0.4.
  std::snprintf(text, sizeof text, x >= 0 ? "R %-6.1f NM" : "L %-6.1f NM", std::fabs(x));
  w.Put(text, 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void BuildSubPage2(const FmcModule& m, const PageWriter& w) {
  char text[48];
  w.Put("WIND", 2, 1, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("X/WIND  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  XTK ERROR", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("VTK ERROR  ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  TAS", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("SAT  ", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  LEFT", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("FUEL USED", 2, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("RIGHT  ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("FUEL QTY", 2, 10, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put(" TOTALIZER", 0, 11, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("CALCULATED ", 4, 11, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  // Wind, track error, vertical error and airspeed are drawn in flight only. Temperature and fuel
  // below are drawn on the ground as well.
  if (!m.fmcState.onGround) {
    int along = 0;
    int cross = 0;
    // Heading and wind direction are both magnetic here, so the angle between them needs no
    // variation. WindText prints the direction from true north instead, and the two must not be
    // mixed.
    WindComponents(along, cross, static_cast<float>(m.referencePages.tokens.magneticHeadingDeg),
                   static_cast<float>(m.windTrack.currentWindSpeed), static_cast<float>(m.windTrack.currentWindDirMag));
    // A negative along component is a tailwind. The sign goes into the label, and for the
    // crosswind into the letter, so the numbers are absolute.
    w.Put(along < 0 ? "  T/WIND" : "  H/WIND", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
    std::snprintf(text, sizeof text, "  %d KT", std::abs(along));
    w.Put(text, 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    std::snprintf(text, sizeof text, cross < 0 ? "L %d KT  " : "R %d KT  ", std::abs(cross));
    w.Put(text, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    w.Put(WindText(m).c_str(), 2, 2, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
    PutCrossTrackError(m, w);
    if (m.fmcState.vnavPhase == VNAV_DESCENT && m.systems != nullptr) {
      // The sign is part of the format and the number is made positive, so -120 shows as - 120 FT.
      const int32_t v = m.systems->verticalDeviation;
      std::snprintf(text, sizeof text, v >= 0 ? "+ %d FT" : "- %d FT", v >= 0 ? v : -v);
      w.Put(text, 4, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
    }
    std::snprintf(text, sizeof text, "%d KT", RoundToNearest(m.windTrack.trueAirspeed));
    w.Put(text, 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
  // the degree escape before it.
  std::snprintf(text, sizeof text, "%+d\xB0" "C  ", RoundToNearest(m.referencePages.tokens.outsideAirTempC));
  w.Put(text, 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  const double left = Shown(m, m.fuelBurn.fuelUsed[0]);
  const double right = Shown(m, m.fuelBurn.fuelUsed[1]);
  std::snprintf(text, sizeof text, m.fuelInputs.weightInKg ? " L %-5.1f" : "  L %-5.1f", left);
  w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  std::snprintf(text, sizeof text, "R %-5.1f ", right);
  w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  // Both sides are already in the shown unit, so their sum needs no further conversion.
  std::snprintf(text, sizeof text, "TOT %-5.1f", left + right);
  w.Put(text, 2, 8, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // With manually entered fuel the totalizer cell stays blank and only the calculated figure is
  // drawn.
  if (m.perfAct.fuelSource != FUEL_MANUAL) {
    const FuelInputs& f = m.fuelInputs;
    // Quantity times density gives pounds, and the division by 1000 gives the thousands that Shown
    // expects: 25000 in the three tanks together at a density of 6.7 is 167.5.
    const double tanks = (static_cast<double>(f.tankQuantity[0]) + f.tankQuantity[1] + f.tankQuantity[2]) *
                         f.fuelDensity / 1000.0;
    std::snprintf(text, sizeof text, "  %-5.1f", Shown(m, tanks));
    w.Put(text, 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  }
  std::snprintf(text, sizeof text, "%-5.1f  ", Shown(m, m.perfAct.fuel));
  w.Put(text, 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

}  // namespace

void BuildProgressPage(const FmcModule& m, const PageWriter& w) {
  char text[16];
  std::snprintf(text, sizeof text, "%d/2    ", m.fmcState.progressPage);
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  PutTitle(m, w);
  // Every value other than 2 draws sub-page 1.
  if (m.fmcState.progressPage == 2) BuildSubPage2(m, w);
  else BuildSubPage1(m, w);
}

void BuildPosReportPage(const FmcModule& m, const PageWriter& w) {
  char text[48];
  PutTitle(m, w);
  w.Put("  POS", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("ATA", 3, 1, CDU_FONT_SMALL, CDU_ALIGN_QUARTER_CENTER);
  w.Put("ALT  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" EST", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("ETA ", 4, 3, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" NEXT", 0, 5, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("DEST ETA ", 4, 5, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put(" TEMP", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("WIND", 2, 7, CDU_FONT_SMALL, CDU_ALIGN_CENTER);
  w.Put("SPD ", 4, 7, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("POS FUEL  ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.Put("  < PROGRESS", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  const int32_t phase = m.fmcState.vnavPhase;
  const PerfRecord& p = m.perfAct;
  if (const RouteRecord* route = RouteFlown(m)) {
    const RouteLeg& from = route->fromLeg;
    // A legNumber of 0 means that fromLeg holds no waypoint, so the position, its time, altitude
    // and fuel stay blank.
    if (from.legNumber != 0) {
      w.PutField(from.name, 0, 2, CDU_ALIGN_LEFT);
      if (ClockText(from.predictedTime, text, sizeof text)) w.Put(text, 3, 2, CDU_FONT_LARGE, CDU_ALIGN_QUARTER_CENTER);
      // Feet below the transition altitude, a flight level from there up: with 18000 set, 9000
      // prints as 9000 and 33000 as FL330.
      if (from.altitude < p.transitionAltitude) std::snprintf(text, sizeof text, "%5.4d  ", from.altitude);
      else std::snprintf(text, sizeof text, "FL%03d  ", from.altitude / 100);
      w.Put(text, 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
      std::snprintf(text, sizeof text, "%-5.1f ", Shown(m, from.predictedFuel));
      w.Put(text, 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
    if (const RouteLeg* leg = WaypointLeg(*route, 1)) {
      w.PutField(leg->name, 0, 4, CDU_ALIGN_LEFT);
      if (phase > 0 && leg->predictedTime != 0.0f && ClockText(leg->predictedTime, text, sizeof text))
        w.Put(text, 4, 4, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
    }
    if (const RouteLeg* leg = WaypointLeg(*route, 2)) w.PutField(leg->name, 0, 6, CDU_ALIGN_LEFT);
    double routeDistance = 0;
    // DestinationShown serves only as a test here, and the distance it fills in is not printed.
    if (DestinationShown(m, *route, &routeDistance) && phase > 0 && p.destinationTime != 0.0f &&
        ClockText(p.destinationTime, text, sizeof text))
      w.Put(text, 4, 6, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
  std::snprintf(text, sizeof text, "%+d\xB0" "C", RoundToNearest(m.referencePages.tokens.outsideAirTempC));
  w.Put(text, 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put(WindText(m).c_str(), 2, 8, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  // The buffer is shared with the lines above, so it is emptied first. Otherwise the temperature
  // would be drawn as a speed when neither source below applies.
  text[0] = '\0';
  // The range test relies on the order of the phase values. From climb to descent the VNAV target
  // is shown unless intervention is on; in the remaining cases the selected speed is used, if
  // autoflight data exists.
  if (phase >= VNAV_CLIMB && phase <= VNAV_DESCENT && !Mcp(m)) {
    const int32_t v = m.systems != nullptr ? m.systems->vnavTargetSpeed : 0;
    std::snprintf(text, sizeof text, v >= kMachSpeedWordFrom ? ".%3d  " : "%d  ", v);
  } else if (m.autoflight != nullptr) {
    std::snprintf(text, sizeof text, m.autoflight->speedIsMach ? ".%3d  " : "%d  ", m.autoflight->selectedSpeed);
  }
  if (text[0] != '\0') w.Put(text, 4, 8, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnProgressLineSelect(FmcModule& m, int row, bool right) {
  // Sub-page 2 fills its bottom row with fuel quantities, so only sub-page 1 has prompts there.
  if (row != 6 || m.fmcState.progressPage != 1) return;
  if (right) {
    // posPage is set as well, so that POS opens on its POS REF sub-page and not on the one shown
    // last.
    m.fmcState.posPage = 2;
    m.PageId = PAGE_POS;
  } else {
    m.PageId = PAGE_POS_REPORT;
  }
}

void OnPosReportLineSelect(FmcModule& m, int row, bool right) {
  if (row != 6 || right) return;
  // Goes back to sub-page 1, the one that carries the POS REPORT prompt.
  m.fmcState.progressPage = 1;
  m.PageId = PAGE_PROGRESS;
}
