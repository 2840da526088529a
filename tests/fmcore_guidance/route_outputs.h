// What a run of the route predictions leaves, for comparing two runs: every
// leg's time, fuel, speed and altitude, and the ACT record's T/D and
// destination values.
#pragma once

#include <cstdint>
#include <vector>

#include "common/fmc/perf_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/nav/leg_list.h"

struct RouteOutputs {
  std::vector<float> time, fuel, speed;
  std::vector<int32_t> altitude;
  float todDistance, todTime, tdFuel, destinationTime, destinationFuel;
  bool operator==(const RouteOutputs&) const = default;
};

inline RouteOutputs OutputsOf(const RouteRecord& route, const PerfRecord& p) {
  RouteOutputs out{{}, {}, {}, {}, p.todDistance, p.todTime, p.tdFuel, p.destinationTime, p.destinationFuel};
  for (const RouteLeg* l = FirstLeg(route.legs); l != nullptr; l = l->next) {
    out.time.push_back(l->predictedTime);
    out.fuel.push_back(l->predictedFuel);
    out.speed.push_back(l->speed);
    out.altitude.push_back(l->altitude);
  }
  return out;
}
