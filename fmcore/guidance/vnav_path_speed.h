// The descent path's speed as VNAV flies it: the speed commanded, and the band
// of speeds around the path's planned speed.
#pragma once

#include <cstdint>

struct DescentPathBuffer;
struct DescentPathExtent;
struct PathPlace;
struct PerfRecord;
struct SystemsRecord;

// A Mach number of the path read below the crossover altitude, where the
// descent schedule flies a calibrated airspeed, is that airspeed (never more
// than the Mach's own CAS there): holding the Mach down there would speed the
// aircraft up past the descent CAS toward the speed limit. Above the crossover,
// and a CAS anywhere, the path's speed as it is.
double PathSpeedAtAltitude(const PerfRecord& p, double pathSpeed, double altitudeFt);

// The speed commanded on path segment k (the segment the along-path position
// falls in): the speed flown into the segment, or on a deceleration the speed
// it slows to, shown from its start so that the crew sees the constraint ahead.
// The aircraft is also held to the speed of the segment at its own altitude,
// when that is lower: below the path it is lower down than the path position
// says, and a restriction's altitude is reached before its place on the path.
// Below a speed restriction's altitude, never more than its speed.
int32_t DescentTargetWord(const PerfRecord& p, const SystemsRecord& systems, const DescentPathBuffer& b,
                          const DescentPathExtent& e, int32_t k, double altitudeFt);

// The speed band at a place on the path, CAS in knots.
// The band's lower edge lies this far below the speed the path plans (or a
// fix's speed being slowed for).
inline constexpr double kBelowPlannedKt = 10.0;

struct PlannedSpeedBand {
  double planned = 0.0;  // the path's speed at the place
  double lower = 0.0, upper = 0.0;
  double ceiling = 0.0;  // the speed held on pitch (SpeedCeilingAt); 0 none
};
// Around the planned speed: 10 kt below it, 15 kt above it where the path
// flies the descent schedule. A deceleration closes the upper margin toward
// its end, and has none where idle does not slow the aircraft on its gradient
// (`systems` gives the performance model; `airPerGround`, ground speed over
// true airspeed, turns the path's gradient over the ground into the air's).
// Where the path is held below the schedule (past a speed constraint) the
// upper edge is a few knots over that speed, within the crew's tolerance.
// Below a speed restriction's altitude the planned speed is at most the
// restriction's, with the same room above it, and below 10,000 ft the upper
// edge is at most the speed ceiling (speed_ceiling.h). The band is the path's at
// the place, whatever speed is commanded. altitude: the
// aircraft's (ft); vmo: the upper limit of the airframe; delta: the present
// pressure ratio.
PlannedSpeedBand PlannedBandAt(const PerfRecord& p, const DescentPathBuffer& b, const PathPlace& at, double altitude,
                               double vmo, double delta, const SystemsRecord* systems, double airPerGround);

// Below the path the aircraft descends at `steepest` ft/min (negative), but
// while it is faster than the path's speed at its own altitude, no steeper
// than the path's own gradient there: a deceleration on the path is flown on a
// shallow gradient, and below the path too the speed must come off by the
// altitude where the path reaches it.
double BelowPathVerticalSpeed(const DescentPathBuffer& b, const DescentPathExtent& e, double altitudeFt,
                              double groundSpeedKt, bool fasterThanTarget, double steepest);

// The lowest speed restriction (kt) whose altitude the aircraft (altitude,
// ft) is at or below: the descent's restriction or its speed transition; 0
// for none.
double RestrictionSpeedAt(const PerfRecord& p, double altitudeFt);

// The altitude (ft) of a speed restriction the aircraft has not yet slowed to:
// the highest one it is at or just above (within a level band below, within
// a capture's height above) while faster
// than its speed by more than the crew's speed tolerance. VNAV levels there
// until slowed, so that the slow-down is complete by the restriction's
// altitude whatever the wind and the turns did to the planned deceleration.
// 0 when there is none.
int32_t RestrictionAltitudeToSlowAt(const PerfRecord& p, double altitudeFt, double casKt);
