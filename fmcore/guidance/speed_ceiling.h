// The speed VNAV never lets the aircraft pass in the descent, and the pitch
// that keeps it there: below 10,000 ft no more than 250 kt (14 CFR 91.117(a)).
// The speed band's upper edge stops short of it, and as the speed comes to it
// the aircraft leaves the path at once to hold it on pitch, whatever the wind
// made of the path: a count of seconds over the band first would let it
// through.
#pragma once

#include <cstdint>

struct SystemsRecord;

// The speed limit below 10,000 ft (14 CFR 91.117(a)).
inline constexpr double kLowAltitudeSpeedLimitKt = 250.0;
inline constexpr double kLowAltitudeSpeedLimitFt = 10000.0;

// The CAS (kt) held on pitch at an altitude (ft) under a speed restriction of
// `restrictionKt` (0 for none): at or below 10,000 ft the limit less the
// crew's 5 kt speed tolerance, so that what a speed held on pitch swings by
// stays under the limit. 0 where there is none: above 10,000 ft, or with no
// restriction at all (the crew deleted the speed transition, as a clearance
// to fly faster allows).
double SpeedCeilingAt(double altitudeFt, double restrictionKt);

// The vertical speed (ft/min, at most 0) that holds the speed at `ceilingCas`
// on pitch: from the present thrust and drag, the descent that brings the
// speed the aircraft will have once its flight path has turned (at an
// autopilot's 0.05 g from the vertical speed flown, `verticalSpeedFpm`) to the
// ceiling within a few seconds. Far under the ceiling it is far steeper than
// any path; VNAV flies it wherever it is less steep than what VNAV would fly,
// which leaves the path as late as the turn of the flight path allows. The
// lowest int32_t without air data or performance model: nothing to fly.
int32_t CeilingVerticalSpeed(const SystemsRecord& systems, double ceilingCas, double verticalSpeedFpm);
