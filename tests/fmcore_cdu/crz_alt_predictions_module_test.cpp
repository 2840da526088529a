// A new CRZ ALT typed on the VNAV CRZ page and executed in the cruise, in the
// running module on SEAPDX1 at FL150 toward BTG: the T/D the crew reads on
// PROGRESS and the map is the one for the new level from the next guidance
// tick, not from the next 10-s predictions run. The aircraft is held still,
// so the periodic run after it must find the same T/D.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "vnav_module_fixture.h"
#include "common/fmc/fmc_state_enums.h"

namespace {

struct NewLevel {
  const char* name;
  const char* typed;
  int32_t feet;
  bool tdCloser;  // a higher level starts down sooner
};
void PrintTo(const NewLevel& l, std::ostream* os) { *os << l.typed; }

class CrzAltPredictionsModuleTest : public VnavModuleTest, public ::testing::WithParamInterface<NewLevel> {
 protected:
  // The distance of PROGRESS page 1's "TO T/D" line (nm), -1 when the line is
  // not the T/D's.
  int ProgressTdNm() {
    cdu.Press("PROG");
    if (cdu.Cell(7, 4) != "TO T/D  ") return -1;
    int hhmm = 0, nm = -1;
    if (std::sscanf(cdu.Cell(8, 4).c_str(), "%d z/ %d NM", &hhmm, &nm) != 2) return -1;
    return nm;
  }
};

TEST_P(CrzAltPredictionsModuleTest, TdShownForTheNewLevelAtOnce) {
  const NewLevel& c = GetParam();
  {
    CruiseTowardBtg();
    // Cleared to the new level, the crew sets the MCP first; the FMC offers a
    // higher MCP altitude in the scratchpad within about 5 s, which the crew
    // clears to type the level.
    Autoflight().selectedAltitude = c.feet;
    cdu.AdvanceMs(10500);
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
    ASSERT_EQ(cdu.State().vnavPhase, VNAV_CRUISE);
    const int before = ProgressTdNm();
    ASSERT_GT(before, 0) << cdu.Screen();
    // Just after a periodic run (it writes the T/D's position afresh): the
    // next is 10 s away, longer than the crew's keys take.
    cdu.PerfAct().tdLat = 0.0;
    for (int ticks = 0; ticks < 25 && cdu.PerfAct().tdLat == 0.0; ++ticks) cdu.AdvanceMs(500);
    const double tdLat = cdu.PerfAct().tdLat;
    ASSERT_NE(tdLat, 0.0) << "no periodic run";

    cdu.Press("VNAV");
    ASSERT_NE(cdu.Row(0).find("CRZ"), std::string::npos) << cdu.Screen();
    cdu.Enter(c.typed, "1L");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.PerfAct().cruiseAltitude, c.feet) << cdu.Screen();
    // One guidance tick (500 ms) and the page's redraw.
    cdu.AdvanceMs(600);
    const int atOnce = ProgressTdNm();
    // The distance is shown in whole miles: a T/D one mile or more away from
    // the old one has moved.
    if (c.tdCloser) { EXPECT_LT(atOnce, before) << cdu.Screen(); }
    else EXPECT_GT(atOnce, before) << cdu.Screen();
    EXPECT_NE(cdu.PerfAct().tdLat, tdLat) << "the map's T/D stayed at the old level's";

    // The next periodic run, the aircraft where it was: the same T/D (a mile
    // of rounding either way).
    cdu.AdvanceMs(10500);
    ASSERT_EQ(cdu.PerfAct().cruiseAltitude, c.feet);
    EXPECT_NEAR(ProgressTdNm(), atOnce, 1) << cdu.Screen();
  }
}

// A step climb and a step descent from FL150.
INSTANTIATE_TEST_SUITE_P(StepClimbAndDescent, CrzAltPredictionsModuleTest,
                         ::testing::Values(NewLevel{"StepClimb", "FL190", 19000, true},
                                           NewLevel{"StepDescent", "FL110", 11000, false}),
                         [](const ::testing::TestParamInfo<NewLevel>& info) { return std::string(info.param.name); });

}  // namespace
