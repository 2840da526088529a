// The running module on SEAPDX1 with the sample aircraft's performance model and
// a descent path buffer published as acsys publishes them, the tanks filled and
// PERF INIT done (GR WT 300.0, reserves 20.0, CI 100, FL150): what the VNAV
// module tests start from.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cdu_harness.h"
#include "fmc_sphere_paths.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/fmc/route_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "route_legs_in_test.h"

class VnavModuleTest : public ::testing::Test {
 protected:
  VnavModuleTest() : cdu(CduWorld::kSample) {}

  void SetUp() override;
  void TearDown() override;

  SystemsRecord& Systems() { return *cdu.Block().systems(); }
  AutoflightRecord& Autoflight() { return *cdu.Block().autoflight(); }
  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  std::string Leg1() { return FirstLegName(Rte1()); }
  const RouteLeg* Leg(const std::string& name) { return RouteLegNamed(Rte1(), name); }

  // Airborne at FL150 with LNAV and VNAV engaged and the MCP at FL150, leg 1
  // BTG after passing SEA and OLM.
  void CruiseTowardBtg();
  // The aircraft `nm` along the stretch, heading along it (no variation, no
  // wind: the track is the heading), held there for one predictions period
  // (10 s). Returns the course there (true, degrees).
  double FlyAlong(const avtest::Stretch& stretch, double nm, double& lat, double& lon);

  struct Place {
    double lat = 0, lon = 0;
  };
  Place olm_;  // where leg 1 BTG is flown from
  CduHarness cdu;
  static inline PerformanceModel model_;
  static inline DescentPathBuffer path_;
};
