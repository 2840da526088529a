// The geometry lateral guidance and the holds share: bank limits and turn
// radii, the turn centre onto the next course, course differences and arcs,
// the holding speed, the turn anticipation test and the intercept test.
// Degrees (north and east positive), nautical miles, knots.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "fmcore/state/guidance_state.h"

struct AutoflightRecord;

// Turn directions of RouteLeg (high half of procTurn): 0 any, 1 left, 2 right.
inline constexpr int32_t kLegTurnAny = 0;
inline constexpr int32_t kLegTurnLeft = 1;
inline constexpr int32_t kLegTurnRight = 2;
// How far ahead of a fly-by turn's own tangent LNAV sequences the fix, to roll in (nm).
inline constexpr double kTurnRollInLeadNm = 0.6;

// The fly-over bit and the forced turn direction packed in RouteLeg.procTurn.
inline constexpr uint32_t kFlyOverBit = 1u;
inline int32_t LegFlyOver(const RouteLeg& leg) { return static_cast<int32_t>(leg.procTurn & 0xFFFFu); }
inline int32_t LegTurnDirection(const RouteLeg& leg) { return static_cast<int32_t>(leg.procTurn >> 16); }

// b - a folded into [-180, 180]; a forced right turn (2) makes a positive
// difference negative (d - 360), a forced left turn (1) a negative one positive.
double SignedCourseDifference(double a, double b, int32_t turnDirection);

// Whether the route turns back at a fix (courses in and out, degrees) by more
// than a fly-by turn takes (turn_back::FlownOver): the fix is flown over.
bool TurnsBackAtTheFix(double courseIn, double courseOut);

// 1 when c lies on the clockwise arc from a to b (bounds inside).
int32_t InArc(double a, double b, double c);

// Bank limit of the selector: 5..25 by position, 25 for AUTO (and any selector
// outside 1..5) or with LNAV/LOC engaged; 30 in ROLLOUT, else 5 below 200 ft.
float TurnBankLimit(const AutoflightRecord* af, float speedKt);

// Bank for a course change a -> b (negative for a right turn), full bank past a
// threshold that falls from 1.5 x limit at 140 kt to limit / 1.5 at 410 kt.
// A limit of 0 or below counts as AUTO.
int32_t BankForCourseChange(float limit, float speedKt, double a, double b, int32_t turnDirection);

// The bank for a leg's turn: the selector's limit, lowered to the leg's own.
int8_t LegBankAngle(const AutoflightRecord* af, float speedKt, const RouteLeg& leg, double a, double b);

// Centre of the turn at P2 onto `nextCourse`. `radius` carries in the course
// into P2 for a leg numbered below 2 and carries out the turn radius (nm).
void TurnCentre(double lat1, double lon1, double lat2, double lon2, int32_t turnDirection, float speedKt,
                double nextCourse, double& centreLat, double& centreLon, double& radius, const RouteLeg& leg,
                const AutoflightRecord* af);

// Holding speed (kt) by altitude and gross weight (thousand lb), interpolated.
float HoldingSpeed(float altitudeFt, float grossWeightK);

// The turn anticipation test: 1 when the leg is to be sequenced.
int32_t SequencingTest(SequencingMemory& memory, float radius, float courseChange, float distanceToGo,
                       float groundSpeed, int32_t lnav);

// 1 when the line from P along the heading (extraNm + 70 nm long) crosses the
// FROM-TO segment.
int32_t InterceptTest(double fromLat, double fromLon, double toLat, double toLon, double lat, double lon,
                      double headingDeg, double extraNm);

