// The guidance cycle's view of where the aircraft is: the FMC position while
// it holds one, else the simulator's; no position yet ends the tick.
#include <gtest/gtest.h>

#include "common/fmc/fmc_constants.h"
#include "fmcore/guidance/guidance_tick.h"
#include "tests/fmcore_guidance/guidance_fixture.h"

namespace {

class GuidanceTickPosition : public GuidanceTest {
 protected:
  GuidanceTickInputs At(double lat, double lon) {
    GuidanceTickInputs in;
    in.latDeg = lat;
    in.lonDeg = lon;
    in.altitudeFt = 5000;
    return in;
  }
};

// The FMC position of 200/200 marks none: it used to be taken as the present
// position, so guidance would fly from latitude 200.
TEST_F(GuidanceTickPosition, FmcPositionOnlyWhileItHoldsOne) {
  struct Case {
    double fmcLat, fmcLon, expectLat, expectLon;
  };
  const Case cases[] = {{200.0, 200.0, 47.5, -122.3}, {47.6, -122.1, 47.6, -122.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmcLat);
    m_.fmcState.fmcLat = c.fmcLat;
    m_.fmcState.fmcLon = c.fmcLon;
    RunGuidanceCycle(m_, At(47.5, -122.3));
    EXPECT_EQ(m_.guidance.lat, c.expectLat);
    EXPECT_EQ(m_.guidance.lon, c.expectLon);
    EXPECT_EQ(m_.guidance.altitude, 5000.0f);
  }
}

TEST_F(GuidanceTickPosition, NoPositionYetEndsTheTick) {
  m_.fmcState.fmcLat = m_.fmcState.fmcLon = 200.0;
  m_.guidance.lat = 1.0;
  RunGuidanceCycle(m_, At(0.0, 0.0));
  EXPECT_EQ(m_.guidance.lat, 1.0);
  EXPECT_EQ(m_.guidance.altitude, 0.0f);
}

}  // namespace
