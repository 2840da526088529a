// PROGRESS and POS REPORT by keys on the sample world: RTE 1 KSEA-KPDX from the
// company route SEAPDX1 (SEA, OLM, BTG ...) active, FLT NO MRV123. Values the
// guidance and predictions write are set by the test between two of its runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cdu_harness.h"
#include "common/acsys/descent_path_buffer.h"
#include "common/acsys/performance_model.h"
#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_record.h"
#include "fmcore/state/cdu_page_ids.h"

#include <regex>

namespace {

class ProgressPageTest : public ::testing::Test {
 protected:
  ProgressPageTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    cdu.SetToken(simtoken::kOutsideAirTemperature, 15);
    cdu.LoadFuel();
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
    ASSERT_EQ(cdu.PageId(), PAGE_PROGRESS) << cdu.Screen();
  }

  RouteRecord& Rte1() { return *cdu.Block().fmcPointers()->rte1; }
  RouteLeg& Leg(int n) {
    RouteLeg* leg = Rte1().legs;
    while (leg->prev != nullptr) leg = leg->prev;
    for (int i = 1; i < n; ++i) leg = leg->next;
    return *leg;
  }
  static std::string Rounded(double v) { return std::to_string(static_cast<int>(std::floor(v + 0.5))); }
  // Great-circle distance and destination point on a sphere of 3440.065 nm.
  static constexpr double kEarthNm = 3440.065, kRad = 3.14159265358979 / 180.0;
  static double NmBetween(double lat1, double lon1, double lat2, double lon2) {
    const double a = std::sin((lat2 - lat1) * kRad / 2), b = std::sin((lon2 - lon1) * kRad / 2);
    const double h = a * a + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * b * b;
    return 2 * kEarthNm * std::asin(std::sqrt(h));
  }
  static void Project(double lat, double lon, double nm, double courseDeg, double& outLat, double& outLon) {
    const double d = nm / kEarthNm, c = courseDeg * kRad, p = lat * kRad;
    const double q = std::asin(std::sin(p) * std::cos(d) + std::cos(p) * std::sin(d) * std::cos(c));
    outLat = q / kRad;
    outLon = lon + std::atan2(std::sin(c) * std::sin(d) * std::cos(p), std::cos(d) - std::sin(p) * std::sin(q)) / kRad;
  }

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
  // Before any prediction the destination's DTG is the distance along the
  // route: to SEA, the legs, and from the last leg to KPDX.
  double route = cdu.State().distanceToActive;
  const RouteLeg* last = &Leg(1);
  for (; last->next != nullptr; last = last->next) route += last->distance;
  route += NmBetween(last->lat, last->lon, Rte1().destLat, Rte1().destLon);
  ASSERT_FALSE(cdu.Cell(6, 1).empty()) << cdu.Screen();
  EXPECT_NEAR(std::stod(cdu.Cell(6, 1)), route, 1.0);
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
  cdu.Block().systems()->slewActive = 1;  // the guidance held: the phase is the test's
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
      // Behind the aircraft (a destination nearer than the descent needs):
      // the descent starts now, never "-36 NM".
      {VNAV_CRUISE, -35.85f, 1, "TO T/D  ", "NOW"},
      {VNAV_CRUISE, 250, 0, "TO STEP CLIMB ", "NONE"},
      {VNAV_DESCENT, 150, 1, "TO E/D  ", ""},  // no leg with the E/D name
      {0, 150, 1, "", ""},
  };
  cdu.Block().systems()->slewActive = 1;  // the guidance held: the phase is the test's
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

// STEP CLIMB in the cruise, more than 200 nm before the T/D, from the sample
// aircraft's model: NONE above the highest step, NOW when light enough, else
// the point the VNAV CRZ page gives too, and no value without a ground speed.
TEST_F(ProgressPageTest, StepClimbNoneNowAndAt) {
  static PerformanceModel model;
  std::memset(&model, 0, sizeof model);
  acsys::BuildPerformanceModel(&model);
  cdu.Block().systems()->performanceData = &model;
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.AirData().trueAirspeed = 470;  // no wind: the ground speed is the TAS
  PerfRecord& p = cdu.PerfAct();
  p.cruiseSpeed = 0.8f;
  p.stepSize = 1;  // ICAO
  cdu.Block().systems()->slewActive = 1;  // the guidance held: the phase is the test's
  cdu.State().vnavPhase = VNAV_CRUISE;
  cdu.Tick();
  struct Case {
    int32_t cruiseAltitude;
    float grossWeight;
    const char* verdict;  // null: a time and distance
  };
  const Case cases[] = {
      {41000, 300.0f, "NONE"},  // the step to 45000 ft is above the highest
      {35000, 280.0f, "NOW"},
      {35000, 300.0f, nullptr},
  };
  const std::regex at("[0-9]{4} z/ {0,3}[0-9]{1,4} NM");
  for (const Case& c : cases) {
    p.cruiseAltitude = c.cruiseAltitude;
    p.zfw = c.grossWeight - 100.0f;  // the weights task keeps GR WT at ZFW plus the tanks
    p.grossWeight = c.grossWeight;
    p.todDistance = 500;
    p.destinationDistance = 2000;
    cdu.Tick();
    ASSERT_FLOAT_EQ(p.todDistance, 500.0f) << "no predictions run in between";
    EXPECT_EQ(cdu.Cell(7, 4), "TO STEP CLIMB ") << c.cruiseAltitude << "\n" << cdu.Screen();
    if (c.verdict != nullptr) {
      EXPECT_EQ(cdu.Cell(8, 4), c.verdict) << c.cruiseAltitude << " " << c.grossWeight;
      continue;
    }
    const std::string progress = cdu.Cell(8, 4);
    EXPECT_TRUE(std::regex_match(progress, at)) << progress;
    // The same point on VNAV CRZ, written there without the blank before NM.
    cdu.Press("VNAV");
    cdu.Tick();
    ASSERT_EQ(cdu.Cell(3, 4), "AT") << cdu.Screen();
    EXPECT_EQ(cdu.Cell(4, 4), progress.substr(0, progress.size() - 3) + "NM");
    cdu.Press("PROG");
    cdu.Tick();
  }
  // Before the wind task has a ground speed there is no point: the label stays.
  cdu.AirData().trueAirspeed = 0;
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(7, 4), "TO STEP CLIMB ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(8, 4), "");
  // Without a performance model (acsys not loaded) no fuel flow: no value either.
  cdu.AirData().trueAirspeed = 470;
  cdu.Block().systems()->performanceData = nullptr;
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(7, 4), "TO STEP CLIMB ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(8, 4), "");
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
  cdu.Block().systems()->slewActive = 1;  // the guidance held: the phase is the test's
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
  EXPECT_EQ(cdu.Cell(12, 4), "100.0  ");
  const std::vector<std::pair<std::pair<int, int>, std::string>> labels = {
      {{1, 2}, "WIND"},      {{1, 4}, "X/WIND  "},   {{3, 0}, "  XTK ERROR"}, {{3, 4}, "VTK ERROR  "},
      {{5, 0}, "  TAS"},     {{5, 4}, "SAT  "},      {{7, 0}, "  LEFT"},      {{7, 2}, "FUEL USED"},
      {{7, 4}, "RIGHT  "},   {{10, 2}, "FUEL QTY"},  {{11, 0}, " TOTALIZER"}, {{11, 4}, "CALCULATED "},
  };
  for (const auto& [at, text] : labels) EXPECT_EQ(cdu.Cell(at.first, at.second), text) << at.first << "/" << at.second;
  // Even in the descent with a deviation, the ground page shows no errors.
  cdu.Block().systems()->verticalDeviation = 300;
  cdu.Block().systems()->slewActive = 1;  // the guidance held: the phase is the test's
  cdu.State().vnavPhase = VNAV_DESCENT;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 2), "") << "no wind on the ground";
  EXPECT_EQ(cdu.Cell(4, 0), "") << "no cross-track error on the ground";
  EXPECT_EQ(cdu.Cell(4, 4), "") << "no vertical error on the ground";
  EXPECT_EQ(cdu.Cell(6, 0), "") << "no TAS on the ground";
  cdu.State().vnavPhase = VNAV_PHASE_NONE;
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 4), "1/2    ");
}

TEST_F(ProgressPageTest, SecondPageInTheAirShowsWindAndTas) {
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.SetToken(simtoken::kMagneticHeading, 90);
  cdu.SetToken(simtoken::kWindEast, 45.0 / 1.9394);  // blowing east at 45 kt: from 270
  cdu.SetToken(simtoken::kWindNorth, 0);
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
  EXPECT_EQ(cdu.PageId(), PAGE_POS_REPORT);
  EXPECT_EQ(cdu.Cell(0, 2), "MRV123 PROGRESS") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 0), "SEA");
  EXPECT_EQ(cdu.Cell(6, 0), "OLM");
  EXPECT_EQ(cdu.Cell(8, 0), "+15\xB0" "C");
  cdu.Press("6L");
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_PROGRESS);
  EXPECT_EQ(cdu.State().progressPage, 1);
  cdu.Press("6R");
  cdu.Tick();
  EXPECT_EQ(cdu.PageId(), PAGE_POS);
  EXPECT_EQ(cdu.State().posPage, 2);
  EXPECT_EQ(cdu.Cell(0, 4).substr(0, 3), "2/3") << cdu.Screen();
}

// In the air 2/2 gives the cross-track error from the line FROM point - TO
// waypoint, and in the descent the vertical error the guidance keeps.
TEST_F(ProgressPageTest, SecondPageTrackAndPathErrors) {
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.Press("NEXT_PAGE");
  cdu.Tick(2);
  ASSERT_EQ(cdu.State().onGround, 0);
  // A FROM point 40 nm south of SEA: the leg runs north.
  RouteLeg& sea = Leg(1);
  double fromLat = 0, fromLon = 0;
  Project(sea.lat, sea.lon, 40.0, 180.0, fromLat, fromLon);
  Rte1().fromLat = fromLat;
  Rte1().fromLon = fromLon;
  struct Case {
    double nm, bearing;  // the aircraft from the FROM point
    const char* text;
  };
  const Case cases[] = {
      {3.0, 90.0, "R 3.0    NM"},   // abeam, right of the leg
      {3.0, 270.0, "L 3.0    NM"},  // abeam, left
      {4.0, 30.0, "R 2.0    NM"},   // 4 nm out, 30 degrees off: 2 nm across
      {10.0, 0.0, "R 0.0    NM"},   // on the leg
  };
  for (const Case& c : cases) {
    double lat = 0, lon = 0;
    Project(fromLat, fromLon, c.nm, c.bearing, lat, lon);
    cdu.SetPosition(lat, lon);
    for (int unit = 0; unit < 3; ++unit) ASSERT_TRUE(cdu.Peer().SetIrsPosition(unit, lat, lon));
    cdu.Tick(3);
    ASSERT_NEAR(cdu.State().fmcLat, lat, 1e-6) << "the FMC position follows the IRS";
    ASSERT_DOUBLE_EQ(Rte1().fromLat, fromLat) << "FROM point kept";
    EXPECT_EQ(cdu.Cell(4, 0), c.text) << c.nm << " nm at " << c.bearing << "\n" << cdu.Screen();
  }
  // A hold as the TO leg has no cross-track line.
  sea.isHold = 1;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(4, 0), "");
  sea.isHold = 0;

  struct Vertical {
    int32_t phase, deviation;
    const char* text;
  };
  const Vertical vertical[] = {
      {VNAV_DESCENT, 240, "+ 240 FT"}, {VNAV_DESCENT, 0, "+ 0 FT"},
      {VNAV_DESCENT, -85, "- 85 FT"},  {VNAV_CRUISE, -85, ""},  // only in the descent
  };
  cdu.Block().systems()->slewActive = 1;  // the guidance held: the phase is the test's
  for (const Vertical& v : vertical) {
    cdu.State().vnavPhase = v.phase;
    cdu.Block().systems()->verticalDeviation = v.deviation;
    cdu.Tick();
    EXPECT_EQ(cdu.Cell(4, 4), v.text) << v.phase << " " << v.deviation << "\n" << cdu.Screen();
  }
  cdu.State().vnavPhase = VNAV_PHASE_NONE;
}

TEST_F(ProgressPageTest, PosReportShowsTheLastWaypointPassed) {
  cdu.SetToken(simtoken::kOnGround, 0);  // airborne: on the ground the route has no FROM leg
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
  ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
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
  // Without the descent-path buffer no destination fuel is predicted, so the
  // reserves of 20.0 are not reported as above it (INSUFFICIENT FUEL used to show).
  EXPECT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(6, 4), "") << "no destination fuel";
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
  ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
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
