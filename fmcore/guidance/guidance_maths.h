// The small routines the guidance cycle and the predictions share: the bank
// limit, the intercept schedules, the drift correction, the next step-climb
// altitude, the hold turn bank and the guidance's wind and track. Angles in
// degrees, distances in nm, speeds in knots.
#pragma once

#include <cstdint>

#include "common/geo/angle_units.h"
#include "fmcore/nav/wind_and_track.h"
#include "fmcore/state/fmc_module_state.h"

struct AutoflightRecord;
struct FmcStateRecord;
struct GuidanceState;
struct HoldPathRecord;
struct PerfRecord;
struct RouteLeg;

inline constexpr float kAutoBankLimitDeg = 25.0f;

// Bank limit of the MCP selector: AUTO (and any selector outside 1..5) 25,
// else 5 per position; 0 without the autoflight record.
float BankLimit(const AutoflightRecord* autoflight, float trueAirspeed);

// Radius (nm) of a turn at tasKt true airspeed banked bankRad: v^2 / (g tan bank).
double TurnRadiusNm(double tasKt, double bankRad);
// The radius at the bank limit, as LNAV's turn anticipation and VNAV's distances
// along the turns take it. `units` converts the limit to radians: LNAV's
// sequencing and capture turn with geo::kAircraftAngles, VNAV's corner cuts with
// geo::kFullPiAngles; the two radii differ in their last bits and the flights are
// pinned to each.
double BankLimitTurnRadiusNm(const AutoflightRecord* autoflight, double tasKt, const geo::AngleUnits& units);

// Heading corrected toward the course line for a cross-track distance
// (positive right of the line): the LNAV capture, the hold and the offset bands.
float InterceptHeading(float heading, float crossTrack);
float HoldInterceptHeading(float heading, float crossTrack, float legCourse);
float OffsetInterceptHeading(float heading, float crossTrack);

// Heading that holds a true course in the guidance's wind (0..360).
double WindCorrectedHeading(const GuidanceState& g, double course);
// The same for a given true airspeed and wind (from, kt), not folded into
// 0..360; `units` converts the angles (LNAV with geo::kAircraftAngles, the turn
// in wind with geo::kFullPiAngles). A crosswind as strong as the airspeed leaves
// the course.
double WindCorrectedHeading(double course, double tasKt, double windFromDeg, double windKt,
                            const geo::AngleUnits& units);

// Cruise altitude stepped by the ACT step size toward the optimum altitude for
// a weight (lb) and trip distance; never below the cruise altitude.
int32_t NextStepAltitude(const PerfRecord& p, const FmcStateRecord& fmcState, float grossWeightLb,
                         float tripDistanceNm);
// The stepping itself: from the cruise altitude by step (0 or below: none)
// up to an optimum, one step back when that overshoots by more than half a step.
int32_t StepAltitudeToward(int32_t cruiseAltitude, int32_t step, float optimum);

// Bank (degrees) for a hold's turn (1 at the fix, 2 at the far end) in the
// guidance's wind; 25 when the wind leaves no sensible turn.
float HoldTurnBank(const GuidanceState& g, const HoldPathRecord& hold, const RouteLeg& holdLeg, int32_t turn);

// Refreshes the guidance's true airspeed, wind, ground speed and track.
void UpdateWindAndTrack(FmcModule& m, const WindInputs& in);
