// The segment predictions: idle descent gradients, the deceleration distance,
// the cruise fuel flow, the forecast wind and ground speed, and the four
// integrators of a climb or descent segment. Altitudes in feet, speeds in knots
// (a speed below 1 is a Mach number), distances in nm, weights passed in
// thousand lb, integrator times in hours and fuel in thousand lb.
//
// Functions that fly the VNAV speed schedules take the module first (the
// schedules are those of its ACT performance record); the rest of each
// argument list is in the order the pages and predictions call it.
#pragma once

#include <cstdint>

class ClimbDistanceMemo;
struct ClimbStartSpeed;
class ClimbStepMemo;
struct LevelThrustHint;
struct PerfRecord;
struct PerformanceModel;
struct RouteLeg;
struct RouteRecord;
struct SystemsRecord;

// The smallest idle descent gradient (sine of the path angle) the path and the
// integrators use: idle thrust at or above drag still descends.
inline constexpr double kMinIdleGradient = 0.005;

// The ISA deviation (deg C) the predictions fly in: the one the air data
// measure now (0 without air data). The climb, the cruise true airspeeds and
// the times along the descent path take it; the descent path's gradients and
// decelerations, which VNAV flies, stay those of the standard atmosphere.
double PredictionIsaDeviation(const SystemsRecord* systems);

// Sine of the idle-thrust path angle at the descent schedule's speed for that
// altitude (negative descending); 0 without systems or performance model.
double IdleDescentGradient(const PerfRecord& speeds, double weight, double altitude, const SystemsRecord* systems);
// The same at a given speed; a speed of 0 or below gives -kMinIdleGradient.
double IdleDescentGradientAtSpeed(double weight, double altitude, double speed, const SystemsRecord* systems);

// Vertical speed (ft/min) the present total thrust gives at a speed, from the
// air data acsys publishes; 0 without them.
double AvailableVerticalSpeed(double speed, const SystemsRecord* systems);

// Distance (nm, 1..20) to change from speed s1 to s2 at idle thrust on a path
// gradient; 1 when it cannot be computed.
double DecelerationDistance(double weight, double altitude, double s1, double s2, double gradient,
                            const SystemsRecord* systems);
// Whether idle thrust on a path gradient slows the aircraft from s1 to a lower
// s2 (true when it cannot be computed, as DecelerationDistance then gives its
// fixed distance). Where it does not, the deceleration distance is only its
// lower clamp.
bool IdleSlowsOnGradient(double weight, double altitude, double s1, double s2, double gradient,
                         const SystemsRecord* systems);

// Fuel flow of all engines (thousand lb/h) holding a true airspeed in level
// flight; at the continuous N1 limit when that thrust does not reach the drag.
double CruiseFuelFlow(double trueAirspeed, double altitude, double weight, const PerformanceModel* model);
// The same, the N1 search given where the last one of a walk stopped (see
// LevelThrustHint): the very same flow.
double CruiseFuelFlow(double trueAirspeed, double altitude, double weight, const PerformanceModel* model,
                      LevelThrustHint* hint);

// Forecast wind of a leg at an altitude: direction (degrees from, not folded
// into 0..360) and speed; 0/0 without a leg or entries.
void WindAtAltitude(const RouteLeg* leg, int32_t altitude, int32_t* direction, int32_t* speed);
// Change of the forecast wind speed with altitude (kt per ft); 0 without a leg.
double WindSpeedGradient(const RouteLeg* leg, int32_t altitude);

// Ground speed along a true track (degrees) at a true airspeed in a wind (from).
double GroundSpeed(double track, double trueAirspeed, double windDirection, double windSpeed);
// A true track (degrees) with the sines and cosines the wind triangle takes of
// it, worked out once for all the ground speeds along one leg; the ground speed
// on it is the very value of GroundSpeed on that track.
struct TrackAngles {
  double track = 0.0;
  double signedTrack = 0.0;  // -180..180
  double cosSigned = 1.0, sinSigned = 0.0;
  double cosTrack = 1.0, sinTrack = 0.0;
};
TrackAngles TrackAnglesOf(double track);
double GroundSpeed(const TrackAngles& track, double trueAirspeed, double windDirection, double windSpeed);
// Ground speed at a speed and altitude along the leg's course in its forecast
// wind; the true airspeed without a leg; never below 1 kt (1 for a speed of 0).
double GroundSpeedAtAltitude(double speed, int32_t altitude, const RouteLeg* leg, double isaDeviationC = 0.0);
// True airspeed over the effective ground speed of a leg's wind; 1 without a leg.
double WindGradientDistanceRatio(double speed, int32_t altitude, const RouteLeg* leg);

// Idle descent from top to bottom on the descent schedule, decelerating once to
// the speed restriction of perf (or the leg's speed constraint). Zero outputs
// without systems or when bottom is at or above top.
void IntegrateDescent(const PerfRecord& speeds, double weight, double top, double bottom, double* distance,
                      double* time, double* fuel, const SystemsRecord* systems, const PerfRecord* perf,
                      const RouteLeg* leg);
// Idle descent over a distance: the altitude reached there.
void IntegrateDescentDistance(const PerfRecord& speeds, double weight, double start, double distance,
                              double* endAltitude, double* time, double* fuel, const SystemsRecord* systems,
                              const RouteLeg* leg);
// Climb at climb thrust over a distance: the altitude reached there. A memo
// (null: none) serves a climb its run has flown before. Both climbs gain the
// speeds their schedule steps up to, and a start speed below it (none: the
// schedule's), at climb thrust (ClimbSpeedGains).
void IntegrateClimbDistance(const PerfRecord& speeds, double weight, double start, double distance, double* endAltitude,
                            double* time, double* fuel, const SystemsRecord* systems, const RouteLeg* leg,
                            const RouteRecord* route, ClimbDistanceMemo* memo = nullptr);
void IntegrateClimbDistance(const PerfRecord& speeds, double weight, double start, double distance, double* endAltitude,
                            double* time, double* fuel, const SystemsRecord* systems, const RouteLeg* leg,
                            const RouteRecord* route, ClimbDistanceMemo* memo, const ClimbStartSpeed& startSpeed);
// Climb at climb thrust from one altitude to another in 500-ft steps (a memo
// of the climb walk, when given, serves the steps it can).
void IntegrateClimb(const PerfRecord& speeds, double weight, double from, double to, double* distance, double* time,
                    double* fuel, const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route,
                    ClimbStepMemo* memo = nullptr);
void IntegrateClimb(const PerfRecord& speeds, double weight, double from, double to, double* distance, double* time,
                    double* fuel, const SystemsRecord* systems, const RouteLeg* leg, const RouteRecord* route,
                    ClimbStepMemo* memo, const ClimbStartSpeed& start);
