// VNAV descent: the DES delete request, the path angles to the descent
// constraint, the level-off altitude (with the step down past a constraint),
// the position along the descent path and the deviation from it, the speed
// band around the path speed with its pitch and thrust sub-modes, the MCP
// speed override and the minimum speed of the flap setting.
#include "fmcore/guidance/vnav_descent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/acsys/air_data_record.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/perf/operating_limits.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/descent_level_off.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_ceiling.h"
#include "fmcore/guidance/speed_constraint_ahead.h"
#include "fmcore/guidance/vnav_hold.h"
#include "fmcore/guidance/vnav_path_offset.h"
#include "fmcore/guidance/vnav_path_speed.h"
#include "fmcore/guidance/vnav_path_turn.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/guidance_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr float kNoPathAngle = -9999.0f;
constexpr double kFtPerNm = 6080.0;
constexpr int32_t kNoAltitude = -9999;
constexpr int32_t kOnPathBandFt = 500;
constexpr int32_t kBelowPathFpm = -1250;
// Below the path the aircraft comes down at least this much slower than the
// path does, so the path always closes on it: what -1250 ft/min leaves on a
// 3-degree path at 285 kt over the ground (1,510 ft/min).
constexpr double kBelowPathClosureFpm = 250.0;
constexpr int32_t kOverspeedTicks = 10;
constexpr double kGuidanceTickSeconds = 0.5;
// Within 50 ft the aircraft is on the path as a crew reads it (an autopilot
// keeps a captured altitude within 50 ft): there VNAV flies the path as it is.
constexpr int32_t kCaptureBandFt = 50;
// Half the 300 ft crews fly a VNAV path within: drifted that much higher
// after the crew took the speedbrake away again, the crew is told again.
constexpr int32_t kDragAgainFt = 150;
constexpr double kOverrideMinDestinationNm = 25.0;
// Flown at its minimum speed the aircraft is held within the crew's 5 kt of it.
constexpr double kMinimumSpeedToleranceKt = 5.0;
// The same 5 kt over the holding speed, on the way to the hold and in it.
constexpr double kHoldingSpeedToleranceKt = kMinimumSpeedToleranceKt;
constexpr float kSmoothingDecayNm = 0.05f;
// Within this of the altitude it levels at the autothrottle holds the speed
// (SettleAutothrottle): the aircraft is capturing or holding that altitude.
constexpr int32_t kLevelOffCaptureFt = 900;
constexpr int32_t kNoConstraintAltitude = 99999;
// The crew's rule for a level-off: begin it at a tenth of the vertical speed
// from the level, so the rate comes off as ten times the feet left per minute.
constexpr double kLevelOffPerMinute = 10.0;
// Back up to a floor left above the aircraft VNAV climbs at no more than
// 1000 ft/min: within the 500-1500 ft/min the AIM (4-4-10) asks for the last
// 1000 ft to an assigned altitude, the autothrottle holding the speed.
constexpr double kClimbBackFpm = 1000.0;

int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

bool NameIs(const RouteLeg& leg, const char* name) { return std::strncmp(leg.name, name, sizeof leg.name) == 0; }

bool InApproachArea(const RouteLeg& leg1, const PerfRecord& p) {
  return leg1.legKind == LEG_APPROACH || leg1.legKind == LEG_RUNWAY ||
         p.destinationDistance < kOverrideMinDestinationNm;
}

void IdleUnlessHeld(GuidanceOutputs& out) {
  if (out.autothrottleSubmode != AT_SUBMODE_THR_HLD) out.autothrottleSubmode = AT_SUBMODE_IDLE;
}

// The DES delete request: every constraint above the MCP altitude but the end
// of descent goes, and the predictions are asked for a reset run.
void DeleteConstraintsAboveMcp(VnavTick& t) {
  PerfRecord& p = t.perf;
  const double mcp = t.autoflight.selectedAltitude;
  int32_t n = 0;
  for (RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    if (leg->altitude > mcp && !NameIs(*leg, p.endOfDescentFix)) {
      DeleteLegConstraint(*leg);
      leg->altitudeAbove = 0;
    }
  }
  p.descentConstraintAction = 0;
  t.out.vnavRecalcRequest = 1;
}

// Distance to a leg from the present position along the route; negative when
// the leg is not ahead.
double DistanceAlongRouteTo(const VnavTick& t, const RouteLeg* target) {
  double d = t.toLeg1;
  int32_t n = 0;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    if (leg == target) return d;
    d += leg->distance;
  }
  return -1.0;
}

// The descent's target when it is ahead on the route (it is a live leg of
// the route flown: the tick began by letting go of one that left it).
const RouteLeg* TargetAhead(const VnavTick& t) {
  const RouteLeg* target = t.g.descentTarget.leg;
  if (target != nullptr && BehindDiscontinuity(&t.leg1, target)) return nullptr;
  return target != nullptr && DistanceAlongRouteTo(t, target) >= 0.0 ? target : nullptr;
}

const RouteLeg* LegNamed(const VnavTick& t, const char* name) {
  if (name[0] == '\0') return nullptr;
  int32_t n = 0;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n)
    if (NameIs(*leg, name)) return leg;
  return nullptr;
}

void UpdatePathAngles(const VnavTick& t, const RouteLeg& c) {
  GuidanceOutputs& out = t.out;
  const GuidanceState& g = t.g;
  if (c.isHold != 0) {
    out.currentPathAngle = kNoPathAngle;
    out.requiredPathAngle = 0.0f;
    out.requiredVerticalSpeed = 0.0f;
    return;
  }
  const double h = g.altitude - g.descentTarget.altitude - 50.0;
  const double gsFtPerMin = g.groundSpeed * kFtPerNm / 60.0;
  if (h < 10.0) out.currentPathAngle = kNoPathAngle;
  else if (g.groundSpeed < 1.0) out.currentPathAngle = 0.0f;
  else out.currentPathAngle = static_cast<float>(-std::atan(g.verticalSpeed / gsFtPerMin));
  const double e = DistanceAlongRouteTo(t, &c);
  out.requiredPathAngle = e < 0.01 ? 0.0f : static_cast<float>(std::atan(h / (e * kFtPerNm)));
  out.requiredVerticalSpeed = std::fabs(out.requiredPathAngle) < 0.0001f
                                ? 0.0f
                                : static_cast<float>(std::tan(out.requiredPathAngle) * gsFtPerMin);
}

// The first AT constraint below the present altitude + 500 ft: the one VNAV
// levels at next.
RouteLeg* NextLevelOff(VnavTick& t, double altitude) { return NextDescentLevelOff(&t.leg1, altitude + 500.0); }

// Whether the E/D the path was built to is named but no longer on the route:
// just after a route change, until the predictions build the path for the new
// route, the path in the buffer belongs to the route before.
bool EndOfDescentGone(const VnavTick& t) {
  const PerfRecord& p = t.perf;
  return p.endOfDescentFix[0] != '\0' && p.endOfDescentAltitude != kNoAltitude &&
         LegNamed(t, p.endOfDescentFix) == nullptr;
}

// Along the path flown to the end of descent; 0 when there is none on the route.
double DistanceToEndOfDescent(const VnavTick& t) {
  const PerfRecord& p = t.perf;
  if (p.endOfDescentFix[0] == '\0' || p.endOfDescentAltitude == kNoAltitude) return 0.0;
  const RouteLeg* end = LegNamed(t, p.endOfDescentFix);
  if (end == nullptr) return 0.0;
  double d = t.toLeg1;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && leg != end; leg = leg->next) d += leg->distance;
  return d + TurnPathCorrection(t, end);
}

// With a constraint just passed above it and a lower one after it, VNAV may go
// on down to the next one. A last leg has no next one to step down to.
void StepDownPast(const VnavTick& t, const RouteLeg& l) {
  GuidanceOutputs& out = t.out;
  if (l.isHold != 0 || l.next == nullptr) return;
  const RouteLeg* previous = l.prev;
  if (previous == nullptr && t.route.fromLeg.legNumber != 0) previous = &t.route.fromLeg;
  if (previous == nullptr || previous->altitude == l.altitude) return;
  if (t.g.altitude >= l.altitude + 1000.0) return;
  if (l.next->altitude < l.altitude && l.next->altitude < out.vnavTargetAltitude) out.vnavTargetAltitude = l.next->altitude;
}

// Whether VNAV must not descend below a leg's constraint before the fix: AT
// and AT OR ABOVE.
bool IsFloor(const RouteLeg& leg) {
  return !AltitudeIsPredicted(leg.constraintFlags) && leg.isHold == 0 &&
         (leg.altitudeKind == ALT_AT || leg.altitudeKind == ALT_ABOVE);
}

// VNAV never targets an altitude under a floor it has not passed. One already
// below it (a route change left it there) must still be at the floor by the
// fix: it climbs back to it and holds it there. The target is the floor, never
// the aircraft's own altitude: a target that followed the aircraft down would
// let a descent go on through the floor to the ground.
void KeepAbove(const VnavTick& t, int32_t floor) {
  GuidanceOutputs& out = t.out;
  out.vnavTargetAltitude = std::max(out.vnavTargetAltitude, floor);
  if (t.g.altitude >= floor) return;
  const double below = floor - t.g.altitude;
  out.vnavVerticalSpeed = below > kCaptureBandFt ? Trunc(std::min(kClimbBackFpm, below * kLevelOffPerMinute)) : 0;
  out.pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
  out.autothrottleSubmode = AT_SUBMODE_SPD;
}

// Whether the aircraft is under the MCP altitude, past capturing it.
bool UnderMcpAltitude(const VnavTick& t) { return t.g.altitude < t.autoflight.selectedAltitude - kCaptureBandFt; }

// The MCP altitude is the lowest a VNAV descent goes: the autopilot levels a
// descent off at the higher of the MCP and the VNAV altitude, so with the MCP
// altitude above the aircraft (still set for the climb when a route change
// made the flight a descent) nothing would stop a descent. VNAV holds the
// altitude it levelled at instead (VNAV ALT), until the crew sets the MCP
// altitude below it. True when that stops a descent VNAV would fly to a lower
// altitude: the MCP altitude, not VNAV's own level-off, holds it up.
bool HoldUnderMcpAltitude(const VnavTick& t) {
  GuidanceOutputs& out = t.out;
  GuidanceState& g = t.g;
  const double mcp = t.autoflight.selectedAltitude;
  if (out.vnavVerticalSpeed >= 0 || !UnderMcpAltitude(t)) {
    g.heldUnderMcp = 0;
    return false;
  }
  const bool lowerLevelOff = out.vnavTargetAltitude < g.altitude - kCaptureBandFt;
  if (g.heldUnderMcp == 0) g.heldUnderMcp = std::max(Trunc(g.altitude), 1);
  out.vnavVerticalSpeed = 0;
  out.vnavTargetAltitude = std::max(out.vnavTargetAltitude, std::min(g.heldUnderMcp, Trunc(mcp)));
  out.pitchSubmode = PITCH_SUBMODE_VNAV_ALT;
  out.autothrottleSubmode = AT_SUBMODE_SPD;
  return lowerLevelOff;
}

// The fix being turned at keeps its AT or AT OR ABOVE until it is abeam:
// sequenced where its turn begins, it is still ahead, and the turn as flown
// may pass it later than the path has it.
void KeepAboveTurnedFix(const VnavTick& t) {
  const GuidanceState& g = t.g;
  if (IsFloor(g.turnedFix) && PassedFixAheadOfAbeam(g)) KeepAbove(t, g.turnedFixConstraintAltitude);
}

// Whether a leg's constraint holds the aircraft at or under its altitude at
// the fix: AT, AT OR BELOW and a window's top.
bool IsCap(const RouteLeg& leg) {
  return !AltitudeIsPredicted(leg.constraintFlags) && leg.isHold == 0 && leg.altitudeKind != ALT_ABOVE;
}

// The fix being turned at keeps its AT, AT OR BELOW or window top until it is
// abeam: sequenced where its turn begins (or left by a direct-to in the turn),
// it is no longer on the path the descent reads, yet the aircraft passes it
// still. Above the cap the aircraft comes down no slower than reaches it by
// the abeam line at the present ground speed; at or under it, it goes no
// higher. The level-off stays the path's when that is lower.
void KeepUnderTurnedFix(const VnavTick& t) {
  const GuidanceState& g = t.g;
  GuidanceOutputs& out = t.out;
  if (!IsCap(g.turnedFix) || !PassedFixAheadOfAbeam(g)) return;
  const int32_t cap = g.turnedFixConstraintAltitude;
  const double above = g.altitude - cap;
  if (above <= kCaptureBandFt) {
    out.vnavVerticalSpeed = std::min(out.vnavVerticalSpeed, std::max(Trunc(-above * kLevelOffPerMinute), 0));
    out.vnavTargetAltitude = std::min(out.vnavTargetAltitude, cap);
    return;
  }
  // The autopilot rounds the descent into the level over about a tenth of a
  // minute (the crew's level-off rule): the cap is aimed at that much earlier,
  // and within that of the abeam line the descent is the level-off's own
  // (ten times the feet left a minute), never steeper.
  const double levelOffMinutes = 1.0 / kLevelOffPerMinute;
  const double minutes = TurnedFixAbeamAheadNm(g) / std::max(g.groundSpeed, 1.0) * 60.0 - levelOffMinutes;
  const int32_t needed = Trunc(-above / std::max(minutes, levelOffMinutes));
  out.vnavTargetAltitude = std::min(out.vnavTargetAltitude, cap);
  if (needed >= out.vnavVerticalSpeed) return;
  out.vnavVerticalSpeed = needed;
  out.pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
  if (Trunc(above) >= kLevelOffCaptureFt) IdleUnlessHeld(out);
}

bool GapAfter(const RouteLeg& from) {
  int32_t n = 0;
  for (const RouteLeg* leg = from.next; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n)
    if (leg->discontinuity != 0) return true;
  return false;
}

// Below the path VNAV levels rather than descend through an AT or AT OR ABOVE
// constraint ahead (the step down is for an aircraft on the path): the highest
// of them up to the end of descent, as a later one may stand above the next.
void KeepAboveConstraintsAhead(const VnavTick& t) {
  int32_t floor = kNoAltitude;
  int32_t n = 0;
  // A floor behind a discontinuity still holds: the route is joined again
  // there, and the E/D (planned no further than a discontinuity) does not end
  // the walk; the runway does.
  bool gap = false;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    gap = gap || leg->discontinuity != 0;
    if (leg->discontinuity != 0) continue;
    if (IsFloor(*leg)) floor = std::max(floor, leg->altitude);
    if (gap ? leg->legKind == LEG_RUNWAY : NameIs(*leg, t.perf.endOfDescentFix) && !GapAfter(*leg)) break;
  }
  if (floor != kNoAltitude) KeepAbove(t, floor);
}

// After a leg is sequenced the descent target follows the path (the first leg
// whose constraint the path meets), and a jump of the along-path position is
// taken out over the following ticks.
double SmoothAlongPath(VnavTick& t, const RouteLeg& l, const DescentPathBuffer& b, const DescentPathExtent& e,
                       double pos) {
  GuidanceState& g = t.g;
  AlongPathMemory& m = g.alongPath;
  PerfRecord& p = t.perf;
  if (l.isHold == 0 && m.previousLeg1Name[0] != '\0' && !NameIs(t.leg1, m.previousLeg1Name)) {
    int32_t n = 0;
    for (RouteLeg* leg = &t.leg1; leg != nullptr && leg->discontinuity == 0 && n <= MAX_ROUTE_LEGS;
         leg = leg->next, ++n) {
      int32_t found = -1;
      for (int32_t i = 0; i <= e.lastPoint && i < DESCENT_PATH_POINTS; ++i) {
        if (b.altitude[i] == leg->altitude || b.altitude[i] == leg->altitudeAbove) {
          found = i;
          break;
        }
      }
      if (found >= 0 && b.altitude[found] != 0) {
        // A constraint the path is owed to stays the target until it is built.
        if (g.descentTarget.pathOwed == 0)
          ChooseDescentTarget(g, p, *leg, b.altitude[found], DescentTargetKind::kOnPath);
        break;
      }
    }
    // Without LNAV the legs are not flown: a leg passed is no jump to smooth.
    const float previous = g.lnavArmedOrEngaged != 0 ? m.previousAlongPath : kAlongPathReset;
    m.alongPathOffset = static_cast<float>(pos - previous);
  }
  if (m.alongPathOffset > 0.0f) {
    pos -= m.alongPathOffset;
    m.alongPathOffset -= kSmoothingDecayNm;
  }
  m.previousAlongPath = static_cast<float>(pos);
  std::snprintf(m.previousLeg1Name, sizeof m.previousLeg1Name, "%.7s", t.leg1.name);
  return pos;
}

// With VNAV engaged and the autothrottle off, the crew must add thrust.
void CheckThrust(const VnavTick& t) {
  const AutoflightRecord& af = t.autoflight;
  const bool autothrottleOff = !IsAutothrottleEngaged(af.autothrottleMode);
  if (af.pitchMode != PITCH_MODE_VNAV || !autothrottleOff || t.g.thrustRequiredShown != 0) return;
  t.g.thrustRequiredShown = 1;
  PostScratchpadMessage(t.messages, MSG_THRUST_REQUIRED);
}

// An occasion for DRAG REQUIRED ends when the speed is back in the band with
// the aircraft back on the path, when the aircraft is below the path (it needs
// no drag there) and when a hold is left: the next time drag is needed the
// crew is told again.
void EndDragOccasion(GuidanceState& g) {
  g.speedBandTicks = 0;
  g.dragRequiredShown = 0;
  g.dragAnsweredWithSpeedbrake = 0;
}

bool SpeedbrakeOut(const VnavTick& t) {
  const AirDataRecord* air = t.systems.airData;
  return air != nullptr && air->spoilerPosition > 0.0;
}

// Whether the crew answered DRAG REQUIRED with the speedbrake, seen on any
// tick of the occasion.
void NoteSpeedbrakeAnswer(const VnavTick& t) {
  if (t.g.dragRequiredShown != 0 && SpeedbrakeOut(t)) t.g.dragAnsweredWithSpeedbrake = 1;
}

// DRAG REQUIRED on the tenth tick of an occasion, once: the crew told to add
// drag is not told again while the occasion lasts, drag added or not. Only a
// crew that answered with the speedbrake and has stowed it again while the
// aircraft still needs drag has taken the drag away: once the aircraft has
// drifted kDragAgainFt higher than when told, it is told again.
void CountOverspeed(const VnavTick& t) {
  GuidanceState& g = t.g;
  ++g.speedBandTicks;
  const bool speedbrakeOut = SpeedbrakeOut(t);
  const int32_t deviation = t.out.verticalDeviation;
  const bool takenAway = g.dragAnsweredWithSpeedbrake != 0 && !speedbrakeOut &&
                         g.speedBandTicks > kOverspeedTicks && deviation >= g.dragRequiredDeviation + kDragAgainFt;
  if (g.speedBandTicks != kOverspeedTicks && !takenAway) return;
  g.dragRequiredDeviation = deviation;
  g.dragAnsweredWithSpeedbrake = 0;
  if (t.autoflight.pitchMode == PITCH_MODE_VNAV) {
    g.dragRequiredShown = 1;
    PostScratchpadMessage(t.messages, MSG_DRAG_REQUIRED);
  }
}

struct SpeedBand {
  double lower = 0.0, upper = 0.0;
  double available = 0.0;  // vertical speed at the upper speed, ft/min
  double targetCas = 0.0;
  bool targetIsMach = false;
  double delta = 1.0;  // pressure ratio at the present altitude
  int32_t belowPathFpm = kBelowPathFpm;
  // The vertical speed that holds the speed at its ceiling on pitch
  // (CeilingVerticalSpeed); the steepest value where there is none.
  int32_t ceilingFpm = std::numeric_limits<int32_t>::min();
};

SpeedBand ComputeSpeedBand(const VnavTick& t, const DescentPathBuffer& b, const DescentPathExtent& e,
                           const PathPlace& at, int32_t target) {
  SpeedBand band;
  const AirDataRecord* air = t.systems.airData;
  const double inverse = air != nullptr && air->inversePressureRatio > 0.0 ? air->inversePressureRatio : 1.0;
  const double delta = 1.0 / inverse;
  band.delta = delta;
  band.targetIsMach = IsMachSpeedWord(target);
  band.targetCas = SpeedWordCas(target, delta);
  const double vmo = MaxOperatingCas(delta) - 11.0;
  const double airPerGround =
      t.g.trueAirspeed > 0.0f && t.g.groundSpeed > 0.0 ? t.g.groundSpeed / t.g.trueAirspeed : 1.0;
  const PlannedSpeedBand planned = PlannedBandAt(t.perf, b, at, t.g.altitude, vmo, delta, &t.systems, airPerGround);
  band.lower = planned.lower;
  band.upper = planned.upper;
  // The commanded speed never goes below the flap setting's minimum (RaiseToMinimumSpeed):
  // a band below it would have VNAV pitch up to slow while the autothrottle
  // holds the minimum, levelling off the path. From there the band is the
  // crew's speed tolerance above the minimum.
  const int32_t minimum = MinimumFlapSpeed(t.g, t.perf);
  if (minimum > 0 && !band.targetIsMach) band.upper = std::max(band.upper, minimum + kMinimumSpeedToleranceKt);
  const double upperAsFlown = band.targetIsMach ? CasToMach(band.upper, delta) : band.upper;
  band.available = AvailableVerticalSpeed(upperAsFlown, &t.systems);
  const double cas = air != nullptr ? air->calibratedAirspeed : 0.0;
  band.belowPathFpm =
      Trunc(BelowPathVerticalSpeed(b, e, t.g.altitude, t.g.groundSpeed, cas > band.targetCas, kBelowPathFpm));
  if (!band.targetIsMach) band.ceilingFpm = CeilingVerticalSpeed(t.systems, planned.ceiling, t.g.verticalSpeed);
  return band;
}

// The vertical speed that slows the aircraft on pitch to the band's upper
// speed: the idle descent there, shallower the faster it is. Slowing on pitch
// in a descent levels off at most: it never climbs.
int32_t SlowingVerticalSpeed(const SpeedBand& band, double cas) {
  return std::min(Trunc(band.available - (band.upper - cas) * 50.0), 0);
}

// The MCP altitude holds the descent up: VNAV would go on down (its level-off
// lower, the path already under the MCP altitude) but the aircraft is at the
// MCP altitude or capturing it, with the autothrottle on speed. Drag does
// nothing for that; only a lower MCP altitude does.
bool McpAltitudeHoldsDescent(const VnavTick& t, double pathAltitude) {
  const double mcp = t.autoflight.selectedAltitude;
  return t.out.vnavTargetAltitude < mcp && pathAltitude < mcp - kCaptureBandFt &&
         Trunc(t.g.altitude - mcp) < kLevelOffCaptureFt;
}

// RESET MCP ALT once each time the MCP altitude comes to hold the descent up.
// Posted while another message shows it would be dropped: it is posted again
// on the ticks after, until the crew has it.
void RemindMcpAltitudeHolds(const VnavTick& t, bool holds) {
  GuidanceState& g = t.g;
  if (!holds) {
    g.mcpHoldsDescentShown = 0;
    return;
  }
  if (g.mcpHoldsDescentShown != 0 || t.autoflight.pitchMode != PITCH_MODE_VNAV) return;
  PostScratchpadMessage(t.messages, MSG_RESET_MCP_ALT);
  const char* text = ScratchpadMessageText(MSG_RESET_MCP_ALT);
  const char* shown = t.messages.scratchpad;
  if (shown != nullptr && std::strncmp(shown, text, SCRATCHPAD_SIZE) == 0) g.mcpHoldsDescentShown = 1;
}

// Whether the vertical speed VNAV would fly takes the speed past its ceiling:
// then the aircraft leaves the path at once and holds the speed on pitch.
bool HoldsCeiling(const SpeedBand& band, int32_t verticalSpeed) { return band.ceilingFpm > verticalSpeed; }

void FlyCeiling(const VnavTick& t, const SpeedBand& band) {
  GuidanceOutputs& out = t.out;
  out.vnavVerticalSpeed = band.ceilingFpm;
  out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
  IdleUnlessHeld(out);
}

// Pitch and thrust by the deviation from the path and the speed band. Held up
// by the MCP altitude the aircraft is not told to add drag. Whatever the
// deviation, the speed never passes its ceiling.
void FlyTheBand(const VnavTick& t, const SpeedBand& band, bool mcpHolds, int32_t& target) {
  GuidanceOutputs& out = t.out;
  GuidanceState& g = t.g;
  const AirDataRecord* air = t.systems.airData;
  const double cas = air != nullptr ? air->calibratedAirspeed : 0.0;
  const int32_t deviation = out.verticalDeviation;
  NoteSpeedbrakeAnswer(t);
  if (deviation > kOnPathBandFt) {
    if (mcpHolds) EndDragOccasion(g);
    else CountOverspeed(t);
    out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
    out.vnavVerticalSpeed = std::max(SlowingVerticalSpeed(band, cas), band.ceilingFpm);
    IdleUnlessHeld(out);
    return;
  }
  if (deviation < -kOnPathBandFt) {
    EndDragOccasion(g);
    out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
    out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
    out.vnavVerticalSpeed = band.belowPathFpm;
    // Above the band the descent is no steeper than the speed law above the
    // path allows: the autothrottle at idle cannot stop a heavy aircraft
    // gaining speed on the way down to the path, past the restriction too.
    if (cas > band.upper) out.vnavVerticalSpeed = std::max(out.vnavVerticalSpeed, SlowingVerticalSpeed(band, cas));
    out.vnavVerticalSpeed = std::max(out.vnavVerticalSpeed, band.ceilingFpm);
    out.autothrottleSubmode = AT_SUBMODE_SPD;
    out.commandedSpeed = target;
    CheckThrust(t);
    return;
  }
  // Above the altitude VNAV levels at next the path is flown at idle. The
  // published constraint altitude is no guide: it stays that of the descent's
  // target, which may be a fix already passed above the aircraft, and read
  // as the level it gave the path thrust on the way down a steep stretch,
  // the speed then reaching its ceiling tick after tick.
  if (out.vnavTargetAltitude < g.altitude) IdleUnlessHeld(out);
  else out.autothrottleSubmode = AT_SUBMODE_SPD;
  const bool ceiling = HoldsCeiling(band, out.vnavVerticalSpeed);
  if ((cas > band.upper || ceiling) && mcpHolds) {
    EndDragOccasion(g);
    if (ceiling) FlyCeiling(t, band);
  } else if (cas > band.upper || ceiling) {
    // Over the band the path is kept for the occasion's first seconds; near
    // the ceiling it is left at once. Either way the occasion is one.
    CountOverspeed(t);
    if (g.speedBandTicks >= kOverspeedTicks) {
      out.vnavVerticalSpeed = std::min(std::max(out.vnavVerticalSpeed, Trunc(band.available)), 0);
      out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
      IdleUnlessHeld(out);
    }
    if (HoldsCeiling(band, out.vnavVerticalSpeed)) FlyCeiling(t, band);
  } else if (cas < band.lower) {
    out.commandedSpeed = target;
    target = band.targetIsMach ? Trunc(CasToMach(band.lower, band.delta) * 1000.0) : Trunc(band.lower);
    out.autothrottleSubmode = AT_SUBMODE_SPD;
    CheckThrust(t);
  } else {
    // Held off the path by the speed, the aircraft a knot or two under the
    // band's top is still in the same occasion: it ends back on the path.
    if (deviation <= kCaptureBandFt) EndDragOccasion(g);
    g.thrustRequiredShown = 0;
  }
}

// A speed restriction is met by its altitude: still too fast there (a tailwind
// or the turns made the planned deceleration late), VNAV levels at it and
// slows level before it goes on down, the thrust left as the path had it.
void LevelUntilSlowedToRestriction(const VnavTick& t) {
  const AirDataRecord* air = t.systems.airData;
  if (air == nullptr || t.leg1.isHold != 0) return;
  const int32_t level = RestrictionAltitudeToSlowAt(t.perf, t.g.altitude, air->calibratedAirspeed);
  t.out.vnavTargetAltitude = std::max(t.out.vnavTargetAltitude, level);
}

// IDLE holds once the levers are at idle; near the level-off altitude the
// autothrottle holds speed.
void SettleAutothrottle(const VnavTick& t) {
  GuidanceOutputs& out = t.out;
  const SystemsRecord& s = t.systems;
  const AirDataRecord* air = s.airData;
  if (out.autothrottleSubmode == AT_SUBMODE_IDLE && air != nullptr) {
    const double idle = air->idleLeverPosition + 10.0;
    if (s.throttleReference[0] * 163.84 <= idle && s.throttleReference[1] * 163.84 <= idle)
      out.autothrottleSubmode = AT_SUBMODE_THR_HLD;
  }
  const double x = t.g.altitude - std::max<double>(out.vnavTargetAltitude, t.autoflight.selectedAltitude);
  if (Trunc(x) < kLevelOffCaptureFt) out.autothrottleSubmode = AT_SUBMODE_SPD;
}

// Never slower than the flap setting allows.
void RaiseToMinimumSpeed(const VnavTick& t) {
  GuidanceOutputs& out = t.out;
  const int32_t minimum = MinimumFlapSpeed(t.g, t.perf);
  out.vnavTargetSpeed = std::max(out.vnavTargetSpeed, minimum);
  out.commandedSpeed = std::max(out.commandedSpeed, minimum);
}

// The speed the aircraft is held under where it is (SpeedCeilingAt).
double CeilingHere(const VnavTick& t) { return SpeedCeilingAt(t.g.altitude, RestrictionSpeedAt(t.perf, t.g.altitude)); }

// VNAV asks for no more than the speed it holds the aircraft under: a 250-kt
// restriction below 10,000 ft is flown at the ceiling.
int32_t LimitToCeiling(const VnavTick& t, int32_t target) {
  const double ceiling = CeilingHere(t);
  if (ceiling > 0.0 && !IsMachSpeedWord(target) && target > ceiling) return Trunc(ceiling);
  return target;
}

// The descent schedule's speed at an altitude: the DES speeds (the Mach above
// the crossover), and below a speed transition or restriction, or within
// kSlowAheadFt above it, its speed: the slow-down is begun above the altitude
// so that the speed is the restriction's by it (what is left is levelled off
// for at the altitude, LevelUntilSlowedToRestriction).
int32_t ScheduleSpeedWord(const PerfRecord& p, double altitude, double delta) {
  // 2000 ft of an idle descent slowed on pitch (about 1 kt a second at some
  // 1000 ft/min) gives the 30-60 kt a descent speed is above a restriction's.
  constexpr double kSlowAheadFt = 2000.0;
  double cas = p.descentCas > 0 ? p.descentCas : kMaxOperatingCasKt;
  bool limited = false;
  auto limit = [&](int32_t limitAltitude, int32_t speed) {
    if (limitAltitude > 0 && speed > 0 && altitude < limitAltitude + kSlowAheadFt && speed < cas) {
      cas = speed;
      limited = true;
    }
  };
  limit(p.descentTransitionAltitude, p.descentTransitionSpeed);
  limit(p.descentRestrictionAltitude, p.descentRestrictionSpeed);
  if (!limited && p.descentMach > 0.0f && p.descentMach < 1.0f && MachToCas(p.descentMach, delta) < cas)
    return Trunc(p.descentMach * 1000.0);
  return Trunc(cas);
}

// With no AT constraint left on the route (a new destination or arrival
// without one, the last one passed) there is no path to fly: whatever the
// path last built says belongs to a route that is gone. The descent follows
// the speed schedule on pitch at idle down to the MCP altitude, no lower than
// an AT OR ABOVE still ahead, levelling at a speed restriction's altitude
// while too fast for it.
void FlyScheduleDescent(VnavTick& t) {
  GuidanceOutputs& out = t.out;
  const AutoflightRecord& af = t.autoflight;
  const AirDataRecord* air = t.systems.airData;
  const double inverse = air != nullptr && air->inversePressureRatio > 0.0 ? air->inversePressureRatio : 1.0;
  const double delta = 1.0 / inverse;
  const double cas = air != nullptr ? air->calibratedAirspeed : 0.0;
  int32_t target = LimitToHoldingSpeed(t, ScheduleSpeedWord(t.perf, t.g.altitude, delta), HoldingSpeedLimit(t));
  target = LimitToCeiling(t, target);
  // A fix's speed constraint is a limit where the aircraft passes it, with a
  // path or without one.
  if (!InApproachArea(t.leg1, t.perf)) target = SlowForSpeedConstraintsAhead(t, target);
  if (af.mcpSpeedOverride != 0) target = af.selectedSpeed;
  const double targetCas = SpeedWordCas(target, delta);
  const double available = AvailableVerticalSpeed(IsMachSpeedWord(target) ? target / 1000.0 : targetCas, &t.systems);
  out.vnavPhaseCode = InApproachArea(t.leg1, t.perf) ? VNAV_CODE_APPROACH_PATH : VNAV_CODE_LEVEL_OR_PATH;
  out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
  out.vnavVerticalSpeed = std::min(Trunc(available - (targetCas - cas) * 50.0), 0);
  if (!IsMachSpeedWord(target))
    out.vnavVerticalSpeed = std::max(out.vnavVerticalSpeed,
                                     CeilingVerticalSpeed(t.systems, CeilingHere(t), t.g.verticalSpeed));
  out.vnavTargetAltitude = Trunc(af.selectedAltitude);
  out.constraintAltitude = kNoConstraintAltitude;
  out.verticalDeviation = 0;
  out.currentPathAngle = kNoPathAngle;
  out.requiredPathAngle = 0.0f;
  out.requiredVerticalSpeed = 0.0f;
  IdleUnlessHeld(out);
  EndDragOccasion(t.g);
  t.g.thrustRequiredShown = 0;
  // The descent begun with the MCP altitude still at the cruise level (a T/D
  // reached with no constraint to descend to) cannot start: the crew is told
  // once, as at a T/D with one.
  const double mcp = af.selectedAltitude;
  RemindMcpAltitudeHolds(t,
                         mcp >= t.perf.cruiseAltitude - kCaptureBandFt && Trunc(t.g.altitude - mcp) < kLevelOffCaptureFt);
  KeepAboveConstraintsAhead(t);
  KeepAboveTurnedFix(t);
  SettleAutothrottle(t);
  LevelUntilSlowedToRestriction(t);
  KeepUnderTurnedFix(t);
  RemindMcpAltitudeHolds(t, HoldUnderMcpAltitude(t));
  out.commandedSpeed = target;
  out.vnavTargetSpeed = target;
  RaiseToMinimumSpeed(t);
}

// Before the top of a path built from a ceiling passed in this descent (a
// fix's AT, AT OR BELOW or window top), the path stands level at that
// altitude. Where the path the aircraft was on still stood above it (the fix
// sequenced where its turn begins, short of it), that path comes on down to it
// at the gradient it was read on: the path where the aircraft is never jumps.
// Returns that gradient while it does (the path altitude lowered to where it
// now stands), else 0.
double ComeDownToCeiling(const VnavTick& t, const PathPlace& at, double& pathAltitude) {
  const GuidanceState& g = t.g;
  if (g.pathTopFromCeiling == 0 || at.into >= 0.0 || g.pathAltitudeRead == kNoPathAltitudeRead) return 0.0;
  if (!(g.pathAltitudeRead > pathAltitude) || !(g.pathGradientRead > 0.0f)) return 0.0;
  const double stepNm = DistanceToGoClosureSpeed(t) / 3600.0 * kGuidanceTickSeconds;
  const double comingDown = g.pathAltitudeRead - g.pathGradientRead * stepNm * kFtPerNm;
  if (!(comingDown > pathAltitude)) return 0.0;
  pathAltitude = comingDown;
  return g.pathGradientRead;
}

// The slope the path is read on before its top (the T/D still ahead). A
// descent begun early (DES NOW) reads the slope extended above the top and
// comes down at its below-path rate to meet the path. A route made active in
// the descent that puts the new path's top ahead of the aircraft (a longer
// way to the constraint) leaves the path as the route now stands: level at
// the top's altitude, where the new route's cruise ends, until the aircraft
// is past it. Extended above the cruise level it would stand thousands of
// feet over the aircraft and take it down at once, far under the new path.
double SlopeAbovePathTop(GuidanceState& g, double pos) {
  const double slope = g.levelBeforePathTop != 0 ? 0.0 : kSlopeAbovePathTop;
  if (pos >= 0.0) g.levelBeforePathTop = 0;
  return slope;
}

// Under the path before its top the aircraft waits for the path, level: it
// neither climbs back to the cruise level in a descent nor goes down before
// the path does. The autothrottle holds the speed meanwhile.
void WaitLevelForPathTop(const VnavTick& t) {
  GuidanceOutputs& out = t.out;
  if (out.vnavVerticalSpeed <= 0) return;
  out.vnavVerticalSpeed = 0;
  out.pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
  out.autothrottleSubmode = AT_SUBMODE_SPD;
}

}  // namespace

void FlyVnavDescent(VnavTick& t) {
  PerfRecord& p = t.perf;
  GuidanceOutputs& out = t.out;
  GuidanceState& g = t.g;
  const AutoflightRecord& af = t.autoflight;
  const double altitude = g.altitude;
  out.commandedSpeed = out.vnavTargetSpeed;
  g.resetMcpAltShown = 0;
  if (p.descentConstraintAction >= 1) {
    DeleteConstraintsAboveMcp(t);
    return;
  }

  const RouteLeg* c = TargetAhead(t);
  if (c != nullptr) UpdatePathAngles(t, *c);
  RouteLeg* l = NextLevelOff(t, altitude);
  if (l == nullptr || t.systems.descentPath == nullptr || EndOfDescentGone(t)) {
    FlyScheduleDescent(t);
    return;
  }
  out.vnavTargetAltitude = l->altitude;
  const DescentPathBuffer& b = *t.systems.descentPath;
  const DescentPathExtent extent = ReadDescentPathExtent(b);
  const double toGo = DistanceToEndOfDescent(t);

  int32_t k = DESCENT_PATH_POINTS;
  for (int32_t i = 0; i < DESCENT_PATH_POINTS; ++i) {
    if (extent.length - b.distanceAlongPath[i] < toGo) {
      k = i;
      break;
    }
  }
  const int32_t holdingSpeed = HoldingSpeedLimit(t);
  int32_t target = DescentTargetWord(p, t.systems, b, extent, k, altitude);
  target = LimitToCeiling(t, LimitToHoldingSpeed(t, target, holdingSpeed));
  // A speed at a fix is a limit where the aircraft passes it, in the descent
  // as in the climb and the cruise: a fix the path reckons passed before its
  // top (where it meets the cruise, or ahead of a descent begun early) is
  // slowed for all the same, and the one turned at is held until abeam. In
  // the approach area the path's own slowing to the approach speed stands.
  const int32_t pathTarget = target;
  if (!InApproachArea(t.leg1, p)) target = SlowForSpeedConstraintsAhead(t, target);
  const bool slowingForAFix = target != pathTarget;

  StepDownPast(t, *l);
  const bool holding = t.leg1.isHold != 0;
  double pos =
      SmoothAlongPath(t, *l, b, extent,
                      RejoinRebuiltPath(t, b, extent,
                                        WaitWhileFlownAway(t, CarryAcrossSequencing(
                                                                  t, AlongPathAroundHold(t, extent.length, toGo)))));
  // Around a pattern the distance to go means nothing: the first tick after
  // the hold reads the path afresh, and a new occasion for drag begins.
  if (holding) g.alongPath.previousAlongPath = kAlongPathReset;
  else if (g.leg1WasHold != 0) EndDragOccasion(g);
  g.leg1WasHold = holding ? 1 : 0;
  g.alongPathRead = holding ? kAlongPathReset : static_cast<float>(pos);
  const double aboveTop = SlopeAbovePathTop(g, pos);
  const PathPlace at = LocateOnPath(b, extent, pos, aboveTop);
  const float carriedBeforeEase = g.carriedPathOffset;
  // What is carried is given back along the slope where the path is read:
  // above its top the slope it is read on there, not the first segment's, or
  // the path would move several times faster than VNAV is told it does.
  const double easeGradient = at.into < 0.0 ? aboveTop : b.gradient[at.segment];
  // In a hold the path does not move with the pattern: it stands at the
  // hold's altitude, which VNAV levels at.
  double pathAltitude = l->isHold != 0 ? l->altitude : PathAltitudeAt(b, at);
  const double ceilingGradient = holding || l->isHold != 0 ? 0.0 : ComeDownToCeiling(t, at, pathAltitude);
  const bool underPath = Trunc(altitude) - Trunc(pathAltitude) < -kCaptureBandFt;
  const double pathEaseFpm = holding ? 0.0 : EaseCarriedPathOffset(t, easeGradient, underPath);
  double holdFixGradient = 0.0;
  if (holding) {
    const PathPlace fix = LocateOnPath(b, extent, HoldFixAlongPath(g, extent.length), aboveTop);
    holdFixGradient = PathGradientAt(b, fix);
    pathAltitude = HoldAltitude(t, PathAltitudeAt(b, fix));
    out.vnavTargetAltitude = Trunc(pathAltitude);
  }
  out.verticalDeviation = Trunc(altitude) - Trunc(pathAltitude);
  g.pathAltitudeRead = static_cast<float>(pathAltitude);
  if (ceilingGradient == 0.0) g.pathGradientRead = holding ? 0.0f : static_cast<float>(PathGradientAt(b, at));
  out.commandedSpeed = target;
  const bool mcpHolds = McpAltitudeHoldsDescent(t, pathAltitude);

  const bool approachArea = InApproachArea(t.leg1, p);
  if (af.mcpSpeedOverride != 0 && !approachArea) {
    if (out.vnavPhaseCode == VNAV_CODE_CLIMB || out.vnavPhaseCode == VNAV_CODE_LEVEL_OR_PATH) {
      out.vnavPhaseCode = VNAV_CODE_CLIMB;
      out.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
      IdleUnlessHeld(out);
      out.vnavVerticalSpeed = 0;
    }
    g.speedBandTicks = 0;
    g.dragRequiredShown = 0;
    g.thrustRequiredShown = 0;
    target = af.selectedSpeed;
    out.commandedSpeed = target;
  } else {
    SpeedBand band = ComputeSpeedBand(t, b, extent, at, target);
    // Slowing for a hold, the holding speed is the top of the band and its
    // lower edge the planned band's own distance below it: a band whose lower
    // edge stayed at the path's speed would ask for thrust up past the
    // holding speed and never let an occasion for drag end.
    if (holdingSpeed > 0) {
      band.upper = std::min<double>(band.upper, holdingSpeed);
      band.lower = std::min(band.lower, band.upper - kBelowPlannedKt);
      // On the way down to the fix as in the pattern, a knot or two over the
      // holding speed is the autothrottle's or the path's to take off: only
      // more than the crew's speed tolerance is an occasion for drag.
      band.upper += kHoldingSpeedToleranceKt;
    }
    // Slowing for a fix, the band's lower edge never asks for thrust back up
    // toward the path's speed.
    if (slowingForAFix) band.lower = std::min(band.lower, SpeedWordCas(target, band.delta) - kBelowPlannedKt);
    // The slope of the path where the aircraft is: above the T/D the slope
    // the path altitude is extended by, not that of the first segment.
    const double gradient = holding ? 0.0 : ceilingGradient != 0.0 ? ceilingGradient : PathGradientAt(b, at);
    out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
    out.pitchSubmode = PITCH_SUBMODE_VNAV_PTH;
    // The path moves under the aircraft as fast as the distance to go shrinks,
    // which in a turn away from leg 1's fix is less than the ground speed, and
    // as the difference carried since a hold is given back.
    const double closure = gradient == 0.0 ? g.groundSpeed : DistanceToGoClosureSpeed(t);
    // Below the path, never down faster than the path comes down where the
    // aircraft is (a slow-down, a level stretch, the slope above the T/D
    // after a route change moved it ahead, a difference carried being given
    // back): the deviation closes, never grows.
    // Near a change of the path's gradient the rate is the one the autopilot
    // turns from the one slope to the other by (PathGradientFlown). Under the
    // path the aircraft waits for it: the turn may begin a flattening early,
    // never carry a steeper slope past its end.
    const double turning =
        holding ? 0.0 : ceilingGradient != 0.0 ? ceilingGradient : PathGradientFlown(b, extent, pos, closure, aboveTop);
    const double flownGradient = underPath ? std::min(turning, gradient) : turning;
    const double pathFpm = -flownGradient * closure * kFtPerNm / 60.0;
    band.belowPathFpm =
        std::max(band.belowPathFpm, std::min(Trunc(pathFpm + pathEaseFpm + kBelowPathClosureFpm), 0));
    out.vnavVerticalSpeed = Trunc(pathFpm + pathEaseFpm) - 2 * out.verticalDeviation;
    // Above the hold's altitude held under the path by a fix the pattern
    // passes (maybe in its first turn), the aircraft comes down to it no
    // slower than the path came down at the hold's fix, levelling off by the
    // crew's rule.
    const int32_t ceiling = holding ? CeilingWithinPatternReach(t, t.leg1) : 0;
    if (ceiling != 0 && altitude > ceiling && out.verticalDeviation > 0) {
      const double pathAtFixFpm = -holdFixGradient * g.groundSpeed * kFtPerNm / 60.0;
      const double levelOffFpm = -kLevelOffPerMinute * out.verticalDeviation;
      out.vnavVerticalSpeed = std::min(out.vnavVerticalSpeed, Trunc(std::max(pathAtFixFpm, levelOffFpm)));
    }
    FlyTheBand(t, band, mcpHolds, target);
    if (!holding && l->isHold == 0 && out.verticalDeviation < -kCaptureBandFt) {
      // Under the path the aircraft waits for it: never down faster than the
      // path comes down until the next reading, where it may flatten (a
      // slow-down after a steeper stretch) or a difference carried move it.
      const double next = pos + closure / 3600.0 * kGuidanceTickSeconds + (g.carriedPathOffset - carriedBeforeEase);
      const double comingFpm =
          (PathAltitudeAt(b, LocateOnPath(b, extent, next, aboveTop)) - pathAltitude) * 60.0 / kGuidanceTickSeconds;
      out.vnavVerticalSpeed = std::max(out.vnavVerticalSpeed, std::min(Trunc(comingFpm), 0));
      if (at.into < 0.0) WaitLevelForPathTop(t);
    }
    if (af.mcpSpeedOverride != 0) {
      out.autothrottleSubmode = AT_SUBMODE_SPD;
      target = af.selectedSpeed;
      out.commandedSpeed = target;
    }
    if (approachArea && out.vnavPhaseCode == VNAV_CODE_LEVEL_OR_PATH) out.vnavPhaseCode = VNAV_CODE_APPROACH_PATH;
  }
  // From more than 500 ft below the path (an early descent, DES NOW among
  // them) until the path is reached, the next constraint holds.
  if (out.verticalDeviation < -kOnPathBandFt) g.belowPathUncaptured = 1;
  else if (out.verticalDeviation >= 0) g.belowPathUncaptured = 0;
  if (g.belowPathUncaptured != 0) KeepAboveConstraintsAhead(t);
  KeepAboveTurnedFix(t);
  SettleAutothrottle(t);
  LevelUntilSlowedToRestriction(t);
  KeepUnderTurnedFix(t);
  const bool heldUnderMcp = HoldUnderMcpAltitude(t);
  // Under the MCP altitude it holds the descent up only where VNAV would go
  // lower: climbing back to a floor it lets the climb go on.
  RemindMcpAltitudeHolds(t, heldUnderMcp || (mcpHolds && !UnderMcpAltitude(t)));
  out.vnavTargetSpeed = target;
  RaiseToMinimumSpeed(t);
}
