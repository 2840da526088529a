// Choosing, keeping and publishing the descent's target (the value in
// fmcore/state/descent_target.h).
#pragma once

#include <cstdint>

#include "fmcore/state/descent_target.h"

struct GuidanceState;
struct PerfRecord;
struct RouteLeg;
struct RouteRecord;

// Takes a leg as the descent's target and publishes it.
void ChooseDescentTarget(GuidanceState& g, PerfRecord& p, RouteLeg& leg, int32_t altitude,
                       DescentTargetKind kind);
// No target: none published (no name, no altitude).
void DropDescentTarget(GuidanceState& g, PerfRecord& p);
// Keeps the target only while its leg is in `route`; a target whose leg left
// the route (sequenced, deleted, a new arrival or destination) is dropped.
// `copy`: `route` is another record holding the same route (the copy flown
// while a modification waits for EXEC, or the route again once it is erased):
// the same leg is looked up in it by its identity. Any other route flown
// drops the target.
enum class FlownRecord { kSame, kCopy, kOther };
void KeepDescentTargetOnRoute(GuidanceState& g, PerfRecord& p, const RouteRecord* route, FlownRecord record);
// The leg the path is still owed to (a constraint found missed), else null.
RouteLeg* OwedDescentTarget(const GuidanceState& g);
