// The limits every generated flight is held to, the same for every seed. Each is
// what a crew or a rule works to; the source is given beside it.
#pragma once

namespace flightgen {

// An AT altitude constraint crossed within 150 ft; ABOVE and BELOW not more than
// 100 ft on the wrong side (the limits crews work to at a crossing restriction;
// the airline transport pilot certification standards hold an altitude within
// 100 ft).
inline constexpr int kAtConstraintFt = 150;
inline constexpr int kWrongSideFt = 100;
// A constrained fix is read at the closest approach, within 2 nm (the turn
// anticipation of a fly-by fix at ordinary speeds); a larger turn passes further
// inside the fix, by what its radius gives (computed for each flight, printed).
inline constexpr double kConstraintApproachNm = 2.0;
// On the descent path within 300 ft (the limit crews fly a VNAV path to), from
// 3 nm after the T/D, leaving out holds, DES NOW until the path is captured and
// 2 nm after a direct-to or offset (the checker's own exceptions).
inline constexpr int kPathDeviationFt = 300;
inline constexpr double kPathCheckAfterTdNm = 3.0;
// The descent begun within 2 nm of the T/D published 20 nm before it.
inline constexpr double kTdWithinNm = 2.0;
// At most 250 kt below 10000 ft (14 CFR 91.117(a)).
inline constexpr int kSpeedLimitAltitudeFt = 10000;
inline constexpr int kSpeedLimitKt = 250;
// At most the constraint + 5 kt at a speed constraint (a speed constraint is an
// upper limit; the crew's speed tolerance is 5 kt).
inline constexpr int kSpeedConstraintMarginKt = 5;
// The cruise level held within 65 ft from a minute after the T/C (RVSM altitude
// keeping, ICAO Doc 9574).
inline constexpr int kCruiseHoldFt = 65;
// The final fix reached within 2 minutes of the time predicted at the T/C (ICAO
// Annex 2, 3.6.2.2: an estimate out by more than 2 minutes is corrected to ATC).
inline constexpr int kEtaMinutes = 2;
// LNAV engages below 100 ft and VNAV below 500 ft radio altitude (the autopilot's
// own engage heights, peers/systems/README.md).
inline constexpr int kLnavEngageBelowFt = 100;
inline constexpr int kVnavEngageBelowFt = 500;
// Within 1 nm of the line between the route's fixes, or of an offset's (the
// lateral total system error of RNAV 1, FAA AC 90-100A: within 1 nm for 95 %
// of the flight time, on the terminal procedures these routes fly), beyond
// what a fly-by turn at the bank limit cuts off its corner and the join of an
// offset at a 30-degree intercept.
inline constexpr double kLateralNm = 1.0;
// Turns are judged at the bank LNAV turns at, 25 degrees (the autopilot's
// bank limit at AUTO, the selector's setting in these flights), and the
// roll rate of the aircraft flown, 5 degrees a second (host/sim/aircraft's
// README: the bank moves toward the command at that rate). In a steady wind
// the ground track of a constant-bank turn is a trochoid, the still-air
// circle carried down the wind; its radius of curvature, Vg^2 / (g tan(bank)
// cos(drift)), is largest heading down the wind: no part of it curves wider
// than the circle at the highest ground speed, the true airspeed plus the
// wind's speed. A fly-by turn is judged to that circle, begun up to
// R tan(turn / 2) before its fix and no farther out than R (1 - cos(turn)),
// and the way flown while the bank comes in and goes out again (2 x 5 s) as
// if flown straight on (simhost/flight_lateral.h).
inline constexpr double kLateralBankDeg = 25.0;
inline constexpr double kRollRateDegPerSec = 5.0;
// A heading leg no fix ends (a SID's VECTORS) is flown on its heading, as a
// crew holds an assigned heading: within 5 degrees (the heading tolerance of
// the airline transport pilot practical test, FAA-S-ACS-11), once the turn
// onto it at the bank limit is over.
inline constexpr double kHeadingLegDeg = 5.0;
// One CDU message shown more than 3 times in 5 minutes is a nuisance to a crew
// (FAA AC 25.1322-1: nuisance alerts are to be minimized; a crew cleared it
// and it came back unasked twice more): each occasion shows it once.
inline constexpr int kMessageRepeats = 3;
inline constexpr int kMessageRepeatMinutes = 5;
// A hold is left within one circuit of EXIT HOLD (the crew's clearance; the
// circuit as ICAO Doc 8168 Vol I builds it: 1-minute inbound legs up to
// 14000 ft and 1.5 minutes above, turns at 25 degrees of bank at no more than
// the maximum holding speed of the level, 230 kt to 14000 ft, 240 kt to
// 20000 ft, 265 kt above, and the outbound leg timed against the wind).
inline constexpr int kHoldLegSecondsLow = 60;
inline constexpr int kHoldLegSecondsHigh = 90;
inline constexpr int kHoldLowLevelFt = 14000;
inline constexpr int kHoldMidLevelFt = 20000;
inline constexpr int kHoldSpeedLowKt = 230;
inline constexpr int kHoldSpeedMidKt = 240;
inline constexpr int kHoldSpeedHighKt = 265;
inline constexpr double kHoldBankDeg = 25.0;
// At a discontinuity flown into, the aircraft is held level and at a safe
// speed: a minute after reaching it (the level-off from a descent), no more
// than 100 ft/min up or down (what keeps it within the 100 ft the airline
// transport pilot certification standards hold an altitude to over the
// minutes flown there), never slower than the flaps-up manoeuvring speed,
// VREF 30 + 80 kt (the flap manoeuvre speed schedule crews fly this class of
// aircraft by).
inline constexpr int kDiscontinuitySettleSeconds = 60;
inline constexpr int kLevelHeldFpm = 100;
inline constexpr int kFlapsUpManoeuvreAboveVrefKt = 80;
// A direct-to a fix behind the aircraft is given no nearer to it than the
// diameter of the turn back, 2 V^2 / (g tan 25 deg) (the bank limit above) at
// 540 kt over the ground (some 440 kt of true airspeed at 320 kt at FL190, the
// highest cruise of the routes that return, and the 100-kt wind, the
// strongest the generator draws): about 18.2 nm. Nearer, the aircraft cannot
// come round over the fix and passes beside it, where its constraint cannot
// be read.
inline constexpr double kTurnBackNm = 18.2;
// A crew answers a message no sooner than this after it is shown.
inline constexpr int kCrewAnswerSeconds = 3;

}  // namespace flightgen
