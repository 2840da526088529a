// The runway APPROACH REF shows: the origin's departure runway until half the
// route (or 400 nm) is flown, then the destination's runway leg.
#include <gtest/gtest.h>

#include <cstring>

#include "fmcore/perf/approach_ref_entries.h"
#include "fmcore/state/fmc_module_state.h"
#include "nav_world_fixture.h"

namespace navtest {
namespace {

class ApproachRunwayChoice : public NavWorldTest {
 protected:
  void SetUp() override {
    NavWorldTest::SetUp();
    LoadSampleWorld();
    // Along the equator, 60 nm to a degree; no legs, so no destination runway.
    std::memcpy(route.origin, "KSEA", 5);
    std::memcpy(route.destination, "KPDX", 5);
    std::memcpy(route.departureRunway, "RW16L", 6);
  }
  // The runway chosen with the FMC that many nm along a route of that length.
  std::string Chosen(double routeNm, double flownNm) {
    route.destLon = routeNm / 60.0;
    state.fmcLat = 0.0;
    state.fmcLon = flownNm / 60.0;
    ApproachRefRecord rec{};
    SelectApproachRefRunway(rec, state, &route, Fmc().navDb);
    return std::string(rec.runway.icao) + rec.runway.runway;
  }

  RouteRecord route{};
  FmcStateRecord state{};
};

TEST_F(ApproachRunwayChoice, OriginUntilHalfwayOrFourHundredMiles) {
  struct Case {
    double routeNm, flownNm;
    const char* runway;  // "": the destination's (none without a runway leg)
  };
  for (const Case& c : {Case{400, 150, "KSEA16L"}, Case{400, 200, ""}, Case{1000, 399, "KSEA16L"},
                        Case{1000, 401, ""}}) {
    EXPECT_EQ(Chosen(c.routeNm, c.flownNm), c.runway) << c.routeNm << " nm route, " << c.flownNm << " flown";
  }
}

TEST_F(ApproachRunwayChoice, AKeptCopyStaysAndNoRouteChoosesNothing) {
  ApproachRefRecord rec{};
  SelectApproachRefRunway(rec, state, nullptr, Fmc().navDb);
  EXPECT_EQ(rec.runway.icao[0], 0);
  std::memcpy(rec.runway.name, "KEPT", 5);
  SelectApproachRefRunway(rec, state, &route, Fmc().navDb);
  EXPECT_STREQ(rec.runway.name, "KEPT");
}

}  // namespace
}  // namespace navtest
