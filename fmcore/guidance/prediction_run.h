// One pass of the route predictions: the running altitude, time and fuel along
// the legs, shared by the climb, cruise and descent walks.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/climb_run_memos.h"
#include "fmcore/guidance/climb_speed_gains.h"

struct FmcModule;
struct GuidanceOutputs;
struct PerfRecord;
struct PerformanceModel;
struct SystemsRecord;

struct PredictionRun {
  FmcModule& m;
  RouteRecord& route;
  PerfRecord& perf;
  const PerformanceModel* model;
  int32_t reset;
  GuidanceOutputs& out;  // the descent constraint the path is built to

  // The level the pass plans the cruise at: the cruise altitude, or the
  // climb's ceiling when the cruise level cannot be flown before the descent.
  int32_t level = 0;

  double lat = 0.0, lon = 0.0;  // present position
  double h = 0.0;               // ft, whole feet
  double t = 0.0;               // UTC hours
  double f = 0.0;               // thousand lb
  RouteLeg* leg1 = nullptr;
  double d1 = 0.0;            // present position to leg 1
  RouteLeg* cur = nullptr;    // next leg to reach
  double segment = 0.0;       // distance to reach cur
  double covered = 0.0;       // from the present position to the start of the segment
  RouteLeg* lastPassed = nullptr;  // last leg given predictions in the climb
  RouteLeg* firstCruise = nullptr;  // first leg the cruise walk reaches
  // First leg reached at or past the T/C: the legs before it are passed in
  // the climb (the climb's own walk may stop a leg short of its T/C), so none
  // of their constraints is one the descent is built to.
  RouteLeg* firstPastToc = nullptr;
  RouteLeg* lastCruise = nullptr;  // last leg given predictions in the cruise
  bool climbPassedEveryLeg = false;
  RouteLeg* target = nullptr;      // descent target leg of this pass
  RouteLeg* tdLeg = nullptr;       // last leg before the T/D
  double cruiseTas = 0.0;
  float cruiseV = 0.0f;
  // Whether this pass wrote the destination distance, time and fuel (a pass
  // without a descent path to place the E/D on leaves them as they were).
  bool destinationPredicted = false;
  ClimbRunMemos* climbMemos = nullptr;  // the run's, kept over its passes
  // A speed below the schedule's the climb gains from where it was flown: the
  // present speed, or a cap's at the fix that ends it.
  ClimbStartSpeed climbStart{};

  double W() const;
};

// CruiseFuelFlow with the run's model; a pass that repeats the run asks again
// for the same flows, and gets them from the run's memo.
double LevelFuelFlow(PredictionRun& run, double trueAirspeed, double altitude, double weight);

void PredictClimb(PredictionRun& run);
// Cruise, the T/D and, without a descent target, the destination. Returns
// whether the descent walk follows.
bool PredictCruise(PredictionRun& run);
void PredictDescent(PredictionRun& run, bool fromCruise);

// Writes the unconstrained altitude and speed of a leg.
void SetPredictedAltitude(RouteLeg& leg, double altitude);
void SetPredictedSpeed(RouteLeg& leg, double speed);
// A leg's winds on the course of the stretch flown to it: a leg's own course
// runs on to the next leg, so the stretch to a leg is flown on the course
// from where it starts (InboundLeg), or on the previous leg's course
// (StretchTo). Unlinked copies, for ground speeds only.
RouteLeg InboundLeg(const RouteLeg& leg, double fromLat, double fromLon);
RouteLeg StretchTo(const RouteLeg& leg);
