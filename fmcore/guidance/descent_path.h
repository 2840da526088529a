// The descent path: an idle descent on the descent speed schedule from the top
// of descent to the bottom, with the transition from level flight, the Mach
// stretch above the crossover, the decelerations to the speed restrictions and
// constraints and the final approach, written into the DescentPathBuffer that
// acsys publishes.
#pragma once

#include <cstdint>

struct DescentPathBuffer;
struct PerfRecord;
struct RouteLeg;
struct RouteRecord;
struct SystemsRecord;
struct TurnCuts;

// The most points a path uses: element 250 of every array stays 0, so a reader
// always finds the end.
inline constexpr int32_t kDescentPathLastPoint = 249;
// The points before the backward construction's area.
inline constexpr int32_t kDescentPathTopPoints = 128;

// Builds the path for a weight (thousand lb) from top to bottom (ft) toward
// targetLeg (null: to the destination elevation with the standard final
// approach). With a target leg and a route, the path below the transition is
// built back from the target over the route's legs and goes on from it to the
// runway; without a route the profile from the top is the path. Outputs:
// distance (nm), time (hours) and fuel (thousand lb, negative) from the top to
// the bottom. Without a buffer nothing is built and the outputs are 0. With
// `cuts` the legs are measured along the turns (each fix where its turn passes
// it), else from fix to fix.
void BuildDescentPath(const PerfRecord& speeds, double weight, int32_t top, int32_t bottom, double* outDistance,
                      double* outTime, double* outFuel, const SystemsRecord* systems, const PerfRecord* perf,
                      const RouteRecord* route, RouteLeg* targetLeg, const TurnCuts* cuts = nullptr);

// The last point of a built path: the first index from 1 whose distance along
// the path is 0 (at most 250), as every reader of the path finds it.
int32_t DescentPathLastPoint(const DescentPathBuffer& path);
