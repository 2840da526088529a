// The watch for values that are not finite reaches the FMC's routes and its
// descent path, which hang off pointers the record field table does not walk:
// a NaN or infinity in any leg of RTE1, RTE2 or the route kept during a
// modification (and their FROM legs), or in any point of the descent path, fails
// the run with its name. The route records' own positions are in the record
// field table already.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_block.h"
#include "tests/host_sim_aircraft/scenario_runner_fixture.h"

namespace {

class FiniteWatchRoutesTest : public ScenarioRunnerTest {
 protected:
  FiniteWatchRoutesTest() : ScenarioRunnerTest("finite_watch_routes", SampleAircraft::kNone) {
    // A route of three legs and a descent path, published as fmcore would.
    std::memset(&route_, 0, sizeof route_);
    std::memset(&legs_, 0, sizeof legs_);
    const char* names[] = {"SEA", "OLM", "BTG"};
    for (int i = 0; i < 3; ++i) {
      std::strncpy(legs_[i].name, names[i], sizeof legs_[i].name - 1);
      legs_[i].lat = 47.0 - i;
      legs_[i].lon = -122.0;
      legs_[i].prev = i > 0 ? &legs_[i - 1] : nullptr;
      legs_[i].next = i < 2 ? &legs_[i + 1] : nullptr;
    }
    route_.legs = &legs_[1];  // any node of the list
    route_.legCount = 3;
    std::memset(&path_, 0, sizeof path_);
    path_.segmentLength[0] = 10.0;
    path_.distanceAlongPath[0] = 10.0;
  }
  void Publish(RouteRecord* rte1, RouteRecord* rte2, RouteRecord* modBackup) {
    FmcPointerTable* table = peer_.Block()->fmcPointers();
    ASSERT_NE(table, nullptr);
    table->rte1 = rte1;
    table->rte2 = rte2;
    table->modBackup = modBackup;
    peer_.Block()->systems()->descentPath = &path_;
  }
  RouteRecord route_;
  RouteLeg legs_[3];
  DescentPathBuffer path_;
};

TEST_F(FiniteWatchRoutesTest, EachLegAndPathPointIsWatched) {
  struct Case {
    const char* slot;  // where the route is published
    std::function<void(RouteRecord&, RouteLeg*, DescentPathBuffer&)> poison;
    const char* name;
  };
  const Case cases[] = {
      {"RTE1", [](RouteRecord&, RouteLeg* l, DescentPathBuffer&) { l[0].lat = NAN; }, "RTE1 leg 1 (SEA) lat"},
      {"RTE1", [](RouteRecord&, RouteLeg* l, DescentPathBuffer&) { l[2].speed = INFINITY; }, "RTE1 leg 3 (BTG) speed"},
      {"RTE2", [](RouteRecord&, RouteLeg* l, DescentPathBuffer&) { l[1].predictedTime = NAN; },
       "RTE2 leg 2 (OLM) predictedTime"},
      {"MODBACKUP", [](RouteRecord&, RouteLeg* l, DescentPathBuffer&) { l[2].procValue = -INFINITY; },
       "MODBACKUP leg 3 (BTG) procValue"},
      {"RTE1", [](RouteRecord& r, RouteLeg*, DescentPathBuffer&) { r.fromLeg.course = NAN; }, "RTE1 FROM leg course"},
      {"RTE1", [](RouteRecord&, RouteLeg*, DescentPathBuffer& p) { p.gradient[12] = NAN; },
       "descent path point 12 gradient"},
      {"RTE1", [](RouteRecord&, RouteLeg*, DescentPathBuffer& p) { p.speed[250] = INFINITY; },
       "descent path point 250 speed"},
      {"RTE1", [](RouteRecord&, RouteLeg*, DescentPathBuffer& p) { p.distanceAlongPath[0] = NAN; },
       "descent path point 0 distanceAlongPath"},
  };
  for (const Case& c : cases) {
    const std::string slot = c.slot;
    Publish(slot == "RTE1" ? &route_ : nullptr, slot == "RTE2" ? &route_ : nullptr,
            slot == "MODBACKUP" ? &route_ : nullptr);
    ASSERT_TRUE(Run("watch finite on\nadvance 200ms\n")) << log_.str();  // all finite: quiet
    c.poison(route_, legs_, path_);
    const int failedBefore = runner_->ExpectationsFailed();
    EXPECT_FALSE(Run("advance 200ms\n")) << c.name;
    EXPECT_EQ(runner_->ExpectationsFailed(), failedBefore + 1) << c.name;
    EXPECT_NE(log_.str().find(std::string("not finite: ") + c.name + "\n"), std::string::npos)
        << c.name << "\n" << log_.str();
    // Mended for the next case.
    Unpublish();
    std::memset(&route_.fromLeg, 0, sizeof route_.fromLeg);
    for (RouteLeg& leg : legs_) leg.lat = 47.0, leg.speed = leg.predictedTime = leg.procValue = 0.0f;
    std::memset(&path_, 0, sizeof path_);
  }
}

}  // namespace
