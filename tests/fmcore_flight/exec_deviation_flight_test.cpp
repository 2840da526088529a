// The vertical deviation VNAV publishes across the EXEC of a route change in
// the descent. The crew, descending on the path, goes direct to a fix further
// on: the path is built again for the route as it now stands. From the first
// tick that flies the new route the deviation is read against the path built
// for it. Fault: that tick read the new route against the path of the route
// before (whose end of descent may be gone from the route) and published a
// deviation belonging to neither for one tick, the next tick the new path's
// (generated flights 22 and 168: +15244 ft, then -5512 ft). So did the first
// tick flying the backup of the route while the modification waited for EXEC,
// its turns not yet measured (generated flight 137: -1771 ft).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "fmcore/cdu/function_key_codes.h"

namespace flight {
// Named: the flight tests are built as one unit.
namespace exec_deviation {

constexpr double kCourse = 180.0;
constexpr int32_t kCruiseFt = 9000;
constexpr int32_t kMcpAltitudeFt = 2000;
constexpr uint64_t kGuidancePeriodMs = 500;
// Between two guidance ticks (500 ms) the aircraft climbs or descends a few
// tens of feet at the most (4000 ft/min is 33 ft), and the path under it moves
// no more (a 3-degree path at 300 kt comes down 13 ft): 100 ft between two
// readings is more than either can give.
constexpr int32_t kTickToTickFt = 100;

struct Fix {
  const char* name;
  double courseDeg;  // true, from the fix before (the start for the first)
  double nm;
};

struct ExecCase {
  const char* name;
  std::vector<Fix> fixes;
  int endOfDescentLine;  // LEGS line of the fix given 4000 before the descent (leg 1 the first fix)
  const char* endOfDescent;
  const char* flyingTo;  // leg 1 when the crew goes direct
  bool atTopOfDescent;  // direct at once when the descent begins, before a tick reads the path; else on the path
  const char* directTo;  // on LEGS line 2 then
  const char* typedAtDirectTo;  // an altitude typed at it after the direct-to; "" none
  const char* newEndOfDescent;
  // The new path comes down under the aircraft: it is taken up where the
  // aircraft stands, which keeps the deviation it had from the path before.
  bool newPathLower;
};

void PrintTo(const ExecCase& c, std::ostream* os) { *os << c.name; }

class ExecDeviationFlightTest : public ::testing::TestWithParam<ExecCase>, protected CrewKeyPresses {
 protected:
  ExecDeviationFlightTest() : CrewKeyPresses(h) {}

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
};

TEST_P(ExecDeviationFlightTest, TheDeviationAfterExecIsTheNewPathsFromTheFirstTick) {
  const ExecCase& c = GetParam();
  AirStart s;
  s.altitudeFt = kCruiseFt;
  s.trueHeadingDeg = kCourse;
  h.StartInAir(s);
  ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
  ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
  for (const Fix& f : c.fixes) ASSERT_NE(routes.AppendWaypointAlong(f.name, s.lat, s.lon, f.courseDeg, f.nm), nullptr);
  ASSERT_TRUE(routes.ActivateAndExecute());
  LightLoad(h, kCruiseFt);
  h.Run("mcp altitude " + std::to_string(kMcpAltitudeFt));
  h.ArmLnav();
  h.Run("mcp vnav");
  Function(FK_LEGS);
  Type("4000");
  LineSelect(c.endOfDescentLine, true);
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");
  ASSERT_TRUE(h.FlyUntil([&] { return h.State().vnavPhase == VNAV_DESCENT; }, 180.0));
  if (!c.atTopOfDescent) {
    ASSERT_TRUE(h.FlyUntil([&] { return h.Autoflight().pitchMode == PITCH_MODE_VNAV; }, 30.0));
    ASSERT_TRUE(h.FlyUntil([&] { return h.Leg1() == c.flyingTo; }, 180.0));
    ASSERT_TRUE(h.FlyUntil([&] { return h.Systems().pitchSubmode == PITCH_SUBMODE_VNAV_PTH; }, 60.0));
    h.FlySeconds(10.0);
  }
  ASSERT_EQ(std::string(h.Fmc().perfAct.endOfDescentFix), c.endOfDescent);
  ASSERT_EQ(h.Leg1(), c.flyingTo);

  // Level at the cruise altitude into the T/D the aircraft stands on the path.
  const int32_t before = c.atTopOfDescent ? 0 : h.Systems().verticalDeviation;

  // DIRECT TO the fix on line 2, an altitude typed there, EXEC.
  Function(FK_LEGS);
  LineSelect(2, false);
  ASSERT_EQ(h.Scratchpad(), c.directTo);
  LineSelect(1, false);
  if (std::string(c.typedAtDirectTo) != "") {
    Type(c.typedAtDirectTo);
    LineSelect(1, true);
  }
  // While the modification waits for EXEC the route before is flown, from
  // its backup: the path under the aircraft has not moved.
  if (!c.atTopOfDescent) {
    int32_t last = before;
    for (int i = 0; i < 2; ++i) {
      h.Fly(kGuidancePeriodMs);
      const int32_t now = h.Systems().verticalDeviation;
      EXPECT_LE(std::abs(now - last), kTickToTickFt) << "modification waiting: " << last << " then " << now;
      last = now;
    }
  }
  Function(FK_EXEC);
  ASSERT_EQ(h.Scratchpad(), "");
  ASSERT_EQ(h.Leg1(), c.directTo);

  // The first reading is the tick that takes the activation.
  std::vector<int32_t> read;
  for (int i = 0; i < 20; ++i) {
    h.Fly(kGuidancePeriodMs);
    read.push_back(h.Systems().verticalDeviation);
  }
  EXPECT_EQ(std::string(h.Fmc().perfAct.endOfDescentFix), c.newEndOfDescent);
  if (c.newPathLower) {
    EXPECT_LE(std::abs(read[0] - before), kTickToTickFt) << before << " then " << read[0];
  }
  for (size_t i = 1; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(std::abs(read[i] - read[i - 1]), kTickToTickFt) << read[i - 1] << " then " << read[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    DirectTo, ExecDeviationFlightTest,
    ::testing::Values(
        // Past the end of descent: EXB 4000 leaves the route, 3000 typed at EXC.
        ExecCase{"PastTheEndOfDescent",
                 {{"EXA", kCourse, 6.0}, {"EXB", kCourse, 16.0}, {"EXC", kCourse, 40.0}},
                 2, "EXB", "EXB", false, "EXC", "3000", "EXC", false},
        // Across a dogleg to the end of descent: the path comes down under the
        // aircraft by what the cut takes off the distance to go.
        ExecCase{"AcrossADoglegToTheEndOfDescent",
                 {{"EXD", kCourse, 6.0}, {"EXE", kCourse - 60.0, 12.0}, {"EXF", kCourse + 60.0, 12.0},
                  {"EXG", kCourse, 20.0}},
                 3, "EXF", "EXE", false, "EXF", "", "EXF", true},
        // The same at the T/D, the descent begun and no tick yet reading the
        // path (generated seeds 140328 and 140974 on the YKM arrival).
        ExecCase{"AcrossADoglegAtTheTopOfDescent",
                 {{"EXD", kCourse, 6.0}, {"EXE", kCourse - 60.0, 12.0}, {"EXF", kCourse + 60.0, 12.0},
                  {"EXG", kCourse, 20.0}},
                 3, "EXF", "EXE", true, "EXF", "", "EXF", true}),
    [](const ::testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

}  // namespace exec_deviation
}  // namespace flight
