// The descent path tests' fixture: a build on the sample aircraft into the
// module's buffer over a route of the test's own, and the invariants every
// reader of the path relies on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/route_record.h"
#include "fmcore/guidance/descent_path.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/nav/leg_list.h"
#include "tests/fmcore_guidance/guidance_fixture.h"

class DescentPath : public GuidanceTest {
 protected:
  // The mile the slowing to a fix's speed starts sooner for the autothrottle
  // to close the last knots (its speed law asks 0.05 kt/s per kt).
  static constexpr double kSpeedLawMarginNm = 1.0;

  struct Out {
    double distance = -1, time = -1, fuel = -1;
  };
  // An empty route under the 240-kt restriction at 10,000 ft; returns idle's
  // descent gradient at `kt` at 4,000 ft and 300,000 lb (ft per ft, down).
  double FreshRouteUnderTheRestriction(double kt) {
    ClearRoute(route_);
    m_.perfAct.descentTransitionAltitude = 10000;
    m_.perfAct.descentTransitionSpeed = 240;
    return -IdleDescentGradientAtSpeed(300, 4000, kt, &systems_);
  }
  Out Build(int32_t top, int32_t bottom, RouteLeg* target = nullptr, double weight = 300, bool withRoute = true) {
    Out o;
    BuildDescentPath(m_.perfAct, weight, top, bottom, &o.distance, &o.time, &o.fuel, &systems_, &m_.perfAct,
                     withRoute ? &route_ : nullptr, target);
    return o;
  }
  // What every reader relies on: the end found by the readers' rule, altitudes
  // not rising, the distances the running sum of the lengths, the incoming
  // gradients shifted by one, and nothing written past the end.
  int CheckInvariants() {
    const int n = DescentPathLastPoint(path_);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, kDescentPathLastPoint);
    double along = 0;
    for (int i = 0; i < n; ++i) {
      EXPECT_LE(path_.altitude[i + 1], path_.altitude[i]) << "point " << i;
      EXPECT_GT(path_.segmentLength[i], 0.0) << "point " << i;
      EXPECT_TRUE(std::isfinite(path_.gradient[i]) && path_.gradient[i] >= 0.0) << "point " << i;
      along += path_.segmentLength[i];
      EXPECT_NEAR(path_.distanceAlongPath[i], along, 1e-9) << "point " << i;
      EXPECT_EQ(path_.gradientIn[i + 1], path_.gradient[i]) << "point " << i;
    }
    EXPECT_EQ(path_.segmentLength[n], 0.0);
    EXPECT_EQ(path_.gradient[n], 0.0);
    for (int i = n + 1; i < DESCENT_PATH_POINTS; ++i) {
      EXPECT_EQ(path_.altitude[i], 0) << i;
      EXPECT_EQ(path_.segmentLength[i], 0.0) << i;
      EXPECT_EQ(path_.distanceAlongPath[i], 0.0) << i;
      EXPECT_EQ(path_.speed[i], 0.0) << i;
    }
    return n;
  }
  ~DescentPath() override { ClearRoute(route_); }
  RouteRecord route_{};
};
