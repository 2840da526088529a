#include "fmcore/guidance/vnav_path_offset.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/descent_path_reader.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/state/guidance_state.h"

namespace {

// VNAV closes a deviation at 2 ft/min per foot: a path that moves 300 ft/min
// against the aircraft leaves it 150 ft off, half the 300 ft crews fly a VNAV
// path within.
constexpr double kPathOffsetEaseFpm = 300.0;
constexpr double kGuidanceTicksPerMinute = 120.0;  // the guidance runs every 500 ms
constexpr double kFtPerNm = 6080.0;
// A fix sequenced in its turn moves the distance to go by at most the turn's
// own size (under a turn's diameter); more is a change of route, read afresh.
constexpr double kSequencingReachNm = 5.0;

// What is carried is given back by this far before the next fix with an
// altitude constraint: the fix is then met on the path itself.
constexpr double kGivenBackBeforeFixNm = 1.0;
// Under the path, at most this share of the distance flown is given back.
constexpr double kUnderPathGivenBackShare = 0.5;

bool NameIs(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n) == 0; }

// The first along-path position (nm from point 0) at which the path comes down
// to an altitude: above point 0 on the slope extended upward, past the end at
// the end.
double AlongPathAtAltitude(const DescentPathBuffer& b, const DescentPathExtent& e, double altitude) {
  if (altitude >= b.altitude[0]) return -(altitude - b.altitude[0]) / (kFtPerNm * kSlopeAbovePathTop);
  double start = 0.0;
  for (int32_t i = 0; i < e.lastPoint && i + 1 < DESCENT_PATH_POINTS; ++i) {
    const double top = b.altitude[i], foot = b.altitude[i + 1];
    if (altitude >= foot && top > foot) return start + b.segmentLength[i] * (top - altitude) / (top - foot);
    start += b.segmentLength[i];
  }
  return e.length;
}

// Distance (nm) along the route to the next fix with an altitude constraint
// of its own; to the route's end when none is left.
double ToNextAltitudeConstraint(const VnavTick& t) {
  double distance = t.toLeg1;
  int32_t n = 0;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    if (leg->altitude > 0 && !AltitudeIsPredicted(leg->constraintFlags)) break;
    distance += leg->distance;  // on to the next fix
  }
  return distance;
}

// In the turn onto leg 1 after a fix sequenced (or a hold left) the way left
// is measured afresh each tick as the rest of the turn flown from here. LNAV
// turns from where it sequenced the fix and cuts inside that way, so the
// measure shrinks faster than the aircraft flies: by about what the path
// already took off the leg into the fix for the early turn, the jump back the
// sequencing carried. What the measure runs ahead of the closure is
// taken out of that difference instead of moving the path, which so moves
// under the aircraft at the speed it closes on it.
bool TurningOntoLeg1(const VnavTick& t) {
  return t.route.offset == 0 && TurnOntoLeg1Correction(t.g, t.route, t.leg1, &t.autoflight) != 0.0;
}

double ClosureNmPerTick(const VnavTick& t) { return DistanceToGoClosureSpeed(t) / 60.0 / kGuidanceTicksPerMinute; }

}  // namespace

double CarryAcrossSequencing(VnavTick& t, double pos) {
  GuidanceState& g = t.g;
  AlongPathMemory& m = g.alongPath;
  const bool sequenced = m.previousLeg1Name[0] != '\0' &&
                         !NameIs(t.leg1.name, m.previousLeg1Name, sizeof m.previousLeg1Name) &&
                         g.passedLeg.legNumber != 0 && g.passedLeg.isHold == 0 && t.leg1.isHold == 0 &&
                         g.leg1WasHold == 0 && NameIs(g.passedLeg.name, m.previousLeg1Name, sizeof m.previousLeg1Name);
  // The distance to leg 1 measured another way (to where its fix comes abeam,
  // or back along the turn) jumps the same way, the aircraft flying on.
  const int32_t abeam = Leg1PassedAbeam(t) ? 1 : 0;
  // So does the straight before the roll-in when, the turn under way, it
  // comes to be read with a length: in a turn of more than a right angle it
  // is read only once the turn left comes down through 90 degrees.
  const RollInStraight rollIn = Leg1RollInStraight(t);
  const bool rollInAppears = m.leg1RollInReading == static_cast<int32_t>(RollInReading::kNotRead) &&
                             rollIn.reading == RollInReading::kRead && rollIn.nm > 0.0;
  const bool remeasured = abeam != m.leg1MeasuredAbeam || rollInAppears;
  m.leg1MeasuredAbeam = abeam;
  m.leg1RollInReading = static_cast<int32_t>(rollIn.reading);
  if (g.alongPathRead == kAlongPathReset) return pos;
  const double read = pos - g.carriedPathOffset;
  const double expected = g.alongPathRead + ClosureNmPerTick(t);
  if (!(sequenced || remeasured)) {
    if (!(g.carriedPathOffset > 0.0f) || !TurningOntoLeg1(t)) return pos;
    g.carriedPathOffset = static_cast<float>(std::clamp(expected - read, 0.0, static_cast<double>(g.carriedPathOffset)));
    return read + g.carriedPathOffset;
  }
  const double jump = expected - read;
  g.carriedPathOffset = std::fabs(jump) <= kSequencingReachNm ? static_cast<float>(jump) : 0.0f;
  return read + g.carriedPathOffset;
}

double WaitWhileFlownAway(VnavTick& t, double pos) {
  GuidanceState& g = t.g;
  if (t.leg1.isHold != 0 || g.alongPathRead == kAlongPathReset || pos >= g.alongPathRead) return pos;
  if (DistanceToGoClosureSpeed(t) > 0.0) return pos;
  const double back = g.alongPathRead - pos;
  if (back > kSequencingReachNm) return pos;  // a change of route: read afresh
  g.carriedPathOffset = static_cast<float>(g.carriedPathOffset + back);
  return g.alongPathRead;
}

double EaseCarriedPathOffset(VnavTick& t, double gradient, bool underPath) {
  GuidanceState& g = t.g;
  const double offset = g.carriedPathOffset;
  if (offset == 0.0) return 0.0;
  // Turning onto leg 1 the turn's own measure takes a difference ahead up:
  // only what it may leave is spread out to the next constraint's margin.
  const bool takenUpByTheTurn = offset > 0.0 && TurningOntoLeg1(t);
  // The ticks left before the constraint's margin, at the closure of the
  // moment; flown away from the fix, nothing is given back meanwhile.
  const double perTick = ClosureNmPerTick(t);
  if (!(perTick > 0.0)) return 0.0;
  const double ftPerNm = std::fabs(gradient) * kFtPerNm;
  const double stepFt = kPathOffsetEaseFpm / kGuidanceTicksPerMinute;
  const double ticksLeft = (ToNextAltitudeConstraint(t) - kGivenBackBeforeFixNm) / perTick;
  double step = takenUpByTheTurn ? 0.0 : ftPerNm > 0.0 ? stepFt / ftPerNm : std::fabs(offset);
  // Under the path, giving back a position ahead holds the path up over the
  // aircraft: where the path flattens (its top after the slope it is extended
  // by) the steady rate is as much distance a tick as the aircraft flies, and
  // the path stood over it. There the path keeps coming down onto the
  // aircraft at half the rate it comes down where it is read, at least.
  if (underPath && offset > 0.0) step = std::min(step, kUnderPathGivenBackShare * perTick);
  step = ticksLeft > 1.0 ? std::max(step, std::fabs(offset) / ticksLeft) : std::fabs(offset);
  step = std::min(step, std::fabs(offset));
  g.carriedPathOffset = static_cast<float>(std::copysign(std::fabs(offset) - step, offset));
  // Giving back a position ahead moves the path's point back, where it stands higher.
  return std::copysign(step * ftPerNm * kGuidanceTicksPerMinute, offset);
}

double RejoinRebuiltPath(VnavTick& t, const DescentPathBuffer& b, const DescentPathExtent& e, double pos) {
  GuidanceState& g = t.g;
  // In a hold the path stands at the hold's level: it is joined once the hold is left.
  if (g.pathRebuiltInDescent == 0 || t.leg1.isHold != 0) return pos;
  g.pathRebuiltInDescent = 0;
  // Before the new path's top the new route's cruise has not ended: the path
  // stands level there (SlopeAbovePathTop).
  g.levelBeforePathTop = 1;
  if (g.pathAltitudeRead == kNoPathAltitudeRead) return pos;  // the aircraft stood on no path
  // A path built from a cap passed in this descent is joined no higher than
  // its top, the cap: above it the path flown still comes down to the cap
  // (the fix's turn), it is not stretched back along a slope above the top.
  double joinedAt = g.pathAltitudeRead;
  if (g.pathTopFromCeiling != 0) joinedAt = std::min<double>(joinedAt, b.altitude[0]);
  const double rejoin = AlongPathAtAltitude(b, e, joinedAt);
  // Below the new path the aircraft levels until it meets it, as after any
  // route change that leaves it there.
  if (!(rejoin < pos)) return pos;
  g.carriedPathOffset = static_cast<float>(g.carriedPathOffset + (rejoin - pos));
  return rejoin;
}
