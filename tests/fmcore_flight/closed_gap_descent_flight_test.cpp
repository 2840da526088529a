// The descent after the crew closes a discontinuity on LEGS, flown with LNAV
// and VNAV engaged and the crew's keys. The legs behind the discontinuity had
// no predictions while it stood (no path is planned through one), so the run
// that first plans them measures their turns at the present speed, high and
// fast. The path must be measured as the legs are then predicted and flown:
// each constraint is crossed at its altitude.
#include <gtest/gtest.h>

#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"
#include "crew_key_presses.h"
#include "flight_fixture.h"
#include "flight_geometry.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "host/sim/aircraft/aircraft.h"

namespace flight {
// Named: the flight tests are built as one unit.
namespace closed_gap_descent {

constexpr double kCourse = 180.0;
constexpr double kStartAltitudeFt = 16000.0;
constexpr double kStartCasKt = 300.0;
constexpr int32_t kMcpAltitudeFt = 1000;
// An AT crossed within 150 ft, an AT OR ABOVE no more than 100 ft under (the
// limits crews work to at a crossing restriction; the ATP certification
// standards hold an altitude within 100 ft).
constexpr double kAtToleranceFt = 150.0;
constexpr double kWrongSideFt = 100.0;
// A fly-by turn passes its fix inside the corner: at 240 kt and 25 degrees of
// bank a right-angle turn's arc passes some 0.8 nm from it, so a fix is read
// at the closest approach within 2 nm (as the flight matrix reads them).
constexpr double kFixReachNm = 2.0;

struct Fix {
  const char* name;
  double lat = 0.0, lon = 0.0;
  double closestNm = 1e9, altitudeThere = 0.0;
};

// The route flown, level at 16000 ft heading south: EXA 6 nm ahead, EXB
// (AT 6000) 50 nm on, a discontinuity, EXC (AT OR ABOVE 3000) 14 nm past EXB
// on the same course, then a right-angle turn at EXC to EXD (AT 2000) 12 nm
// east: a turn the present speed at 15000 ft would take far wider than the
// 240 kt flown at EXC.
class ClosedGapDescentFlightTest : public ::testing::Test, protected CrewKeyPresses {
 protected:
  ClosedGapDescentFlightTest() : CrewKeyPresses(h) {}

  void DescendingWithAGap() {
    AirStart s;
    s.altitudeFt = kStartAltitudeFt;
    s.casKt = kStartCasKt;
    s.trueHeadingDeg = kCourse;
    h.StartInAir(s);
    ASSERT_TRUE(routes.EnterOrigin("KSEA")) << h.Scratchpad();
    ASSERT_TRUE(routes.EnterDestination("KPDX")) << h.Scratchpad();
    ASSERT_NE(routes.AppendWaypointAlong("EXA", s.lat, s.lon, kCourse, 6.0), nullptr);
    ASSERT_NE(routes.AppendWaypointAlong("EXB", s.lat, s.lon, kCourse, 50.0), nullptr);
    ASSERT_NE(routes.AppendDiscontinuity(), nullptr);
    ASSERT_NE(routes.AppendWaypointAlong("EXC", s.lat, s.lon, kCourse, 70.0), nullptr);
    ASSERT_NE(routes.AppendWaypointAlong("EXD", 0.0, 0.0, 90.0, 12.0), nullptr);
    ASSERT_TRUE(routes.ActivateAndExecute());
    LightLoad(h, static_cast<int32_t>(kStartAltitudeFt));
    h.Run("mcp altitude " + std::to_string(kMcpAltitudeFt));
    h.ArmLnav();
    h.Run("mcp vnav");
    // The constraints typed on LEGS: EXB line 2, EXC line 4 (after the
    // discontinuity's line), EXD line 5.
    Function(FK_LEGS);
    Type("6000");
    LineSelect(2, true);
    Type("3000A");
    LineSelect(4, true);
    Type("2000");
    LineSelect(5, true);
    Function(FK_EXEC);
    ASSERT_EQ(h.Scratchpad(), "");
    for (Fix* f : {&exb, &exc, &exd}) {
      const RouteLeg* leg = nullptr;
      for (int32_t n = 1; n <= 5 && leg == nullptr; ++n) {
        const RouteLeg* l = FindLeg(h.FlownRoute()->legs, n);
        if (l != nullptr && std::string(l->name) == f->name) leg = l;
      }
      ASSERT_NE(leg, nullptr) << f->name;
      f->lat = leg->lat;
      f->lon = leg->lon;
    }
    ASSERT_TRUE(h.FlyUntil([&] { return h.State().vnavPhase == VNAV_DESCENT; }, 600.0));
    ASSERT_TRUE(h.FlyUntil([&] { return h.Autoflight().pitchMode == PITCH_MODE_VNAV; }, 30.0));
  }

  // The crew closes the discontinuity: EXC, on the line after it, copied
  // onto its line.
  void CloseTheGap() {
    int32_t gap = 0;
    for (int32_t n = 1; n <= 5 && gap == 0; ++n) {
      const RouteLeg* l = FindLeg(h.FlownRoute()->legs, n);
      if (l != nullptr && l->discontinuity != 0) gap = n;
    }
    ASSERT_GT(gap, 0) << "the discontinuity on the first LEGS page";
    Function(FK_LEGS);
    LineSelect(gap + 1, false);
    ASSERT_EQ(h.Scratchpad(), "EXC");
    LineSelect(gap, false);
    Function(FK_EXEC);
    ASSERT_EQ(h.Scratchpad(), "");
    ASSERT_EQ(std::string(FindLeg(h.FlownRoute()->legs, gap)->name), "EXC");
  }

  // Flies until EXD is a mile behind, keeping each fix's closest approach.
  void FlyPastExd() {
    for (double t = 0.0; t < 1800.0; t += 0.5) {
      h.FlySeconds(0.5);
      AnswerDragRequired();
      const auto& at = h.Aircraft().State().position;
      for (Fix* f : {&exb, &exc, &exd}) {
        const double d = OracleDistanceNm(at.latitudeDeg, at.longitudeDeg, f->lat, f->lon);
        if (d < f->closestNm) {
          f->closestNm = d;
          f->altitudeThere = h.Aircraft().State().altitudeFt;
        }
      }
      if (exd.closestNm < 0.5 && OracleDistanceNm(at.latitudeDeg, at.longitudeDeg, exd.lat, exd.lon) > 1.0) break;
    }
  }

  FlightHarness h;
  HarnessRoutes routes{h.Fmc()};
  Fix exb{"EXB"}, exc{"EXC"}, exd{"EXD"};
};

// The discontinuity closed just after the descent began: EXB, the fix before
// it, is crossed at its AT, EXC no lower than its AT OR ABOVE and EXD at its
// AT. Before, the path was built on the turn at EXC measured at the speed of
// 15000 ft and never built again, while VNAV's distance to go measured the
// turn flown at 240 kt: the path stood a mile short and EXB was crossed some
// 350 ft high.
TEST_F(ClosedGapDescentFlightTest, EachConstraintIsCrossedAtItsAltitude) {
  DescendingWithAGap();
  if (HasFailure()) return;
  h.FlySeconds(10.0);
  CloseTheGap();
  if (HasFailure()) return;
  FlyPastExd();
  for (const Fix* f : {&exb, &exc, &exd}) ASSERT_LT(f->closestNm, kFixReachNm) << f->name << ": LNAV flies the route";
  EXPECT_NEAR(exb.altitudeThere, 6000.0, kAtToleranceFt);
  EXPECT_GE(exc.altitudeThere, 3000.0 - kWrongSideFt);
  EXPECT_NEAR(exd.altitudeThere, 2000.0, kAtToleranceFt);
}

}  // namespace closed_gap_descent
}  // namespace flight
