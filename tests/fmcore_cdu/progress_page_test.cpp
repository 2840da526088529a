// PROGRESS and POS REPORT by keys on the sample world: RTE 1 KSEA-KPDX from the
// company route SEAPDX1 (SEA, OLM, BTG ...) active, FLT NO MRV123. Values the
// guidance and predictions write are set by the test between two of its runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "cdu_harness.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"

#include <regex>

namespace {

class ProgressPageTest : public ::testing::Test {
 protected:
  ProgressPageTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    cdu.Sim().SetToken(341, 15);
    for (int token : {303, 304, 305}) cdu.Sim().SetToken(token, token == 303 ? 6000 : 2000);
    cdu.Sim().SetToken(306, 10);
    cdu.Tick(3);
    cdu.Press("RTE");
    cdu.Enter("KSEA", "1L");
    cdu.Enter("KPDX", "1R");
    cdu.Enter("SEAPDX1", "3R");
    cdu.Enter("MRV123", "2R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
    cdu.Press("PROG");
    cdu.Tick();
    ASSERT_EQ(cdu.PageId(), 19) << cdu.Screen();
  }

  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  RouteLeg& Leg(int n) {
    RouteLeg* leg = Rte1().legs;
    while (leg->prev != nullptr) leg = leg->prev;
    for (int i = 1; i < n; ++i) leg = leg->next;
    return *leg;
  }
  static std::string Rounded(double v) { return std::to_string(static_cast<int>(std::floor(v + 0.5))); }

  CduHarness cdu;
};

TEST_F(ProgressPageTest, WaypointsAndDestinationWithoutPredictions) {
  EXPECT_EQ(cdu.Cell(0, 2), "MRV123 PROGRESS") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 4), "1/2    ");
  EXPECT_EQ(cdu.Cell(2, 0), "SEA");
  EXPECT_EQ(cdu.Cell(2, 1), Rounded(cdu.State().distanceToActive));
  EXPECT_EQ(cdu.Cell(4, 0), "OLM");
  EXPECT_EQ(cdu.Cell(4, 1), Rounded(Leg(1).distance + cdu.State().distanceToActive));
  EXPECT_EQ(cdu.Cell(6, 0), "KPDX");
  EXPECT_NE(cdu.Cell(6, 1), "");
  for (int row : {2, 4, 6}) {
    EXPECT_EQ(cdu.Cell(row, 3), "") << "no ETA before the first prediction, row " << row;
    EXPECT_EQ(cdu.Cell(row, 4), "") << "no fuel before the first prediction, row " << row;
  }
  EXPECT_EQ(cdu.Cell(7, 0), "  MCP SPD");
  char mcp[16];
  std::snprintf(mcp, sizeof mcp, " %d", cdu.Block().autoflight()->selectedSpeed);
  EXPECT_EQ(cdu.Cell(8, 0), mcp);
  EXPECT_EQ(cdu.Cell(12, 0), "  < POS REPORT");
  EXPECT_EQ(cdu.Cell(12, 4), "POS REF >  ");
}

TEST_F(ProgressPageTest, PredictedValuesFillTheEtaAndFuelCells) {
  Leg(1).predictedTime = 12.5f;
  Leg(1).predictedFuel = 95.25f;
  Leg(2).predictedTime = 12.75f;
  cdu.PerfAct().destinationDistance = 123.4f;
  cdu.PerfAct().destinationTime = 13.25f;
  cdu.PerfAct().destinationFuel = 80.0f;
  cdu.State().vnavPhase = VNAV_CLIMB;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 3), "1230 z") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 4), "95.2 ");
  EXPECT_EQ(cdu.Cell(4, 3), "1245 z");
  EXPECT_EQ(cdu.Cell(4, 4), "") << "no predicted fuel";
  EXPECT_EQ(cdu.Cell(6, 1), "123");
  EXPECT_EQ(cdu.Cell(6, 3), "1315 z");
  EXPECT_EQ(cdu.Cell(6, 4), "80.0 ");
  // A time that is not a number leaves its cell empty.
  Leg(1).predictedTime = std::nanf("");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 3), "");
}

TEST_F(ProgressPageTest, NextEventByPhase) {
  PerfRecord& p = cdu.PerfAct();
  p.tocTime = 12.5f;
  p.tocDistance = 80;
  p.todTime = 13.0f;
  p.todDistance = 150;
  struct Case {
    int32_t phase;
    float todDistance;
    int32_t stepSize;
    const char* label;
    const char* value;
  };
  const Case cases[] = {
      {VNAV_CLIMB, 150, 1, "TO T/C  ", "1230 z/  80 NM"},
      {VNAV_CRUISE, 150, 1, "TO T/D  ", "1300 z/ 150 NM"},
      {VNAV_CRUISE, 250, 0, "TO STEP CLIMB ", "NONE"},
      {VNAV_DESCENT, 150, 1, "TO E/D  ", ""},  // no leg with the E/D name
      {0, 150, 1, "", ""},
  };
  for (const Case& c : cases) {
    p.todDistance = c.todDistance;
    p.stepSize = c.stepSize;
    cdu.State().vnavPhase = c.phase;
    cdu.Tick();
    EXPECT_EQ(cdu.Cell(7, 4), c.label) << c.phase << "\n" << cdu.Screen();
    EXPECT_EQ(cdu.Cell(8, 4), c.value) << c.phase;
  }
  // E/D found walking back by name and altitude.
  RouteLeg& olm = Leg(2);
  olm.altitude = 8000;
  olm.predictedTime = 12.25f;
  std::snprintf(p.endOfDescentFix, sizeof p.endOfDescentFix, "OLM");
  p.endOfDescentAltitude = 8000;
  cdu.State().vnavPhase = VNAV_DESCENT;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 4).substr(0, 7), "1215 z/") << cdu.Screen();
  p.endOfDescentAltitude = 9000;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 4), "") << "same name at another altitude";
}

// A flight number from a state file may fill its array without a terminator.
TEST_F(ProgressPageTest, AFlightNumberThatFillsItsArray) {
  std::memcpy(cdu.State().flightNumber, "ABCDEFGHIJK", sizeof cdu.State().flightNumber);
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "ABCDEFGHIJK PROGRESS") << cdu.Screen();
}

TEST_F(ProgressPageTest, AVectorsLegShowsItsNameOnly) {
  Leg(1).procLegType = PROC_VECTORS;
  Leg(1).predictedTime = 12.5f;
  cdu.State().vnavPhase = VNAV_CLIMB;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 0), "SEA") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 1), "");
  EXPECT_EQ(cdu.Cell(2, 3), "");
}

TEST_F(ProgressPageTest, SecondPageOnTheGroundAndInTheAir) {
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 4), "2/2    ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(6, 4), "+15\xB0" "C  ");
  EXPECT_EQ(cdu.Cell(8, 0), "  L 0.0  ");
  EXPECT_EQ(cdu.Cell(8, 2), "TOT 0.0  ");
  EXPECT_EQ(cdu.Cell(12, 0), "  100.0");
  EXPECT_EQ(cdu.Cell(2, 2), "") << "no wind on the ground";
  EXPECT_EQ(cdu.Cell(6, 0), "") << "no TAS on the ground";
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 4), "1/2    ");
}

TEST_F(ProgressPageTest, SecondPageInTheAirShowsWindAndTas) {
  cdu.Sim().SetToken(60, 0);
  cdu.Sim().SetToken(81, 90);
  cdu.Sim().SetToken(345, 45.0 / 1.9394);  // blowing east at 45 kt: from 270
  cdu.Sim().SetToken(347, 0);
  cdu.AirData().trueAirspeed = 250;
  cdu.Press("NEXT_PAGE");
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(2, 2), "270\xB0/45") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(1, 0), "  T/WIND");
  EXPECT_EQ(cdu.Cell(2, 0), "  45 KT");
  EXPECT_EQ(cdu.Cell(2, 4), "R 0 KT  ");
  EXPECT_EQ(cdu.Cell(6, 0), "250 KT");
  // With the fuel source MANUAL the totalizer goes; the calculated fuel stays.
  cdu.PerfAct().fuelSource = 3;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(12, 0), "");
  EXPECT_NE(cdu.Cell(12, 4), "");
}

TEST_F(ProgressPageTest, KeysBetweenProgressPosReportAndPosRef) {
  cdu.Press("6L");
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), 20);
  EXPECT_EQ(cdu.Cell(0, 2), "MRV123 PROGRESS") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 0), "SEA");
  EXPECT_EQ(cdu.Cell(6, 0), "OLM");
  EXPECT_EQ(cdu.Cell(8, 0), "+15\xB0" "C");
  cdu.Press("6L");
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), 19);
  EXPECT_EQ(cdu.State().progressPage, 1);
  cdu.Press("6R");
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), 2);
  EXPECT_EQ(cdu.State().posPage, 2);
}

TEST_F(ProgressPageTest, PosReportShowsTheLastWaypointPassed) {
  cdu.Sim().SetToken(60, 0);  // airborne: on the ground the route has no FROM leg
  cdu.Tick(2);
  RouteLeg& from = Rte1().fromLeg;
  std::snprintf(from.name, sizeof from.name, "ALDER");
  from.legNumber = 1;
  from.altitude = 35000;
  from.predictedTime = 12.5f;
  from.predictedFuel = 90.0f;
  cdu.Press("6L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 0), "ALDER") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 3), "1230 z");
  EXPECT_EQ(cdu.Cell(2, 4), "FL350  ");
  EXPECT_EQ(cdu.Cell(10, 4), "90.0  ");
  from.altitude = 8000;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 4), " 8000  ");
  // A name that fills its array is read within it.
  std::memcpy(from.name, "ABCDEFGH", 8);
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 0), "ABCDEFGH");
  from.legNumber = 0;
}

// The route predictions of the guidance on SEAPDX1 at FL350 with the sample
// aircraft's model: the times and fuel they give the legs appear in the TO and
// NEXT cells.
TEST_F(ProgressPageTest, RealPredictionsFillTheWaypointCells) {
  static PerformanceModel model;
  std::memset(&model, 0, sizeof model);
  acsys::BuildPerformanceModel(&model);
  cdu.Block().systems()->performanceData = &model;
  cdu.Press("INIT_REF");
  ASSERT_EQ(cdu.PageId(), 3) << cdu.Screen();
  cdu.Enter("300", "1L");
  cdu.Enter("20", "4L");
  cdu.Enter("100", "2R");
  cdu.Enter("FL350", "1R");
  ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  cdu.AdvanceMs(1000);  // the guidance starts the climb, and the new phase a run
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_CLIMB);
  cdu.Press("PROG");
  cdu.Tick();
  ASSERT_GT(cdu.PerfAct().tocDistance, 0.0f) << "the predictions ran";
  const std::regex eta("[0-9]{4} z");
  for (int n : {1, 2}) {
    const int row = 2 * n;
    ASSERT_NE(Leg(n).predictedTime, 0.0f) << "leg " << n;
    ASSERT_GT(Leg(n).predictedFuel, 0.0f) << "leg " << n;
    EXPECT_TRUE(std::regex_match(cdu.Cell(row, 3), eta)) << "leg " << n << "\n" << cdu.Screen();
    char fuel[16];
    std::snprintf(fuel, sizeof fuel, "%4.1f ", static_cast<double>(Leg(n).predictedFuel));
    EXPECT_EQ(cdu.Cell(row, 4), fuel) << "leg " << n;
  }
  cdu.Block().systems()->performanceData = nullptr;
}

// The destination ETA and fuel come from the descent part of the predictions,
// which builds its path in the buffer the systems module publishes: with that
// buffer given, a climb-phase run from the ground on SEAPDX1 at FL350 reaches
// the destination and the KPDX row shows its time and fuel. Cost index 0: the
// ECON climb of a higher one would top out beyond KPDX.
TEST_F(ProgressPageTest, RealPredictionsGiveTheDestinationEtaAndFuel) {
  static PerformanceModel model;
  std::memset(&model, 0, sizeof model);
  acsys::BuildPerformanceModel(&model);
  static DescentPathBuffer path;
  std::memset(&path, 0, sizeof path);
  cdu.Block().systems()->performanceData = &model;
  cdu.Block().systems()->descentPath = &path;
  cdu.Press("INIT_REF");
  ASSERT_EQ(cdu.PageId(), 3) << cdu.Screen();
  cdu.Enter("300", "1L");
  cdu.Enter("20", "4L");
  cdu.Enter("0", "2R");
  cdu.Enter("FL350", "1R");
  ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  cdu.AdvanceMs(1000);  // the guidance starts the climb, and the new phase a run
  ASSERT_EQ(cdu.State().vnavPhase, VNAV_CLIMB);
  cdu.Press("PROG");
  cdu.Tick();
  const PerfRecord& p = cdu.PerfAct();
  ASSERT_GT(p.tocDistance, 0.0f) << "the predictions ran";
  EXPECT_EQ(std::string(p.endOfDescentFix), "BTG");
  const RouteLeg& last = Leg(3);
  ASSERT_NE(last.predictedTime, 0.0f) << "the descent placed the E/D";
  // KPDX lies beyond the E/D: later, with less fuel, farther than the legs.
  EXPECT_GT(p.destinationTime, last.predictedTime);
  EXPECT_GT(p.destinationFuel, 0.0f);
  EXPECT_LT(p.destinationFuel, last.predictedFuel);
  EXPECT_LT(p.destinationFuel, p.fuel);
  EXPECT_GT(p.destinationDistance, Leg(1).distance + Leg(2).distance);

  const int minutes = static_cast<int>(std::floor(static_cast<double>(p.destinationTime) * 60.0));
  char eta[16], fuel[16], distance[16];
  std::snprintf(eta, sizeof eta, "%02d%02d z", minutes / 60 % 24, minutes % 60);
  std::snprintf(fuel, sizeof fuel, "%4.1f ", static_cast<double>(p.destinationFuel));
  std::snprintf(distance, sizeof distance, "%d", static_cast<int>(std::floor(p.destinationDistance + 0.5)));
  EXPECT_EQ(cdu.Cell(6, 0), "KPDX") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(6, 1), distance);
  EXPECT_EQ(cdu.Cell(6, 3), eta);
  EXPECT_EQ(cdu.Cell(6, 4), fuel);

  // In cruise the VNAV CRZ page gives the same run's destination line.
  cdu.Press("VNAV");
  cdu.Press("NEXT_PAGE");
  cdu.State().vnavPhase = VNAV_CRUISE;  // a new phase runs the predictions again
  cdu.AdvanceMs(1000);
  cdu.Tick();
  ASSERT_NE(p.destinationTime, 0.0f);
  ASSERT_GT(p.destinationFuel, 0.0f);
  const int crzMinutes = static_cast<int>(std::floor(static_cast<double>(p.destinationTime) * 60.0));
  char line[32];
  std::snprintf(line, sizeof line, "%02d%02d z / %4.1f ", crzMinutes / 60 % 24, crzMinutes % 60,
                static_cast<double>(p.destinationFuel));
  EXPECT_EQ(cdu.Cell(5, 4), "KPDX ETA/FUEL") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(6, 4), line);
  cdu.Block().systems()->descentPath = nullptr;
  cdu.Block().systems()->performanceData = nullptr;
}

}  // namespace
