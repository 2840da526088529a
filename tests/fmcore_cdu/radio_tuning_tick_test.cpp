// The navigation radios as the module's main tick keeps them, on the harness:
// the VOR tuning states from the mode switches, stations tracked while the FMC
// tunes, the panel's frequencies while it does not, the ADF frequency, and the
// arrival ILS tuned once near the destination.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cdu_harness.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/nav_radio_record.h"
#include "common/sim/sim_tokens.h"

namespace {

constexpr uint32_t kNavFrequencyEvent = 0x100AC;
constexpr uint32_t kNavCourseEvent = 0x100B4;

class RadioTuningTest : public ::testing::Test {
 protected:
  explicit RadioTuningTest(CduWorld world = CduWorld::kIdentOnly) : cdu(world) {}

  NavRadioRecord& Radio() { return *cdu.State().navRadio; }
  AutoflightRecord& Autoflight() { return *cdu.Block().autoflight(); }
  SystemsRecord& Systems() { return *cdu.Block().systems(); }
  NavRadioPanelRecord& Panel() { return *cdu.Block().navRadioPanel(); }

  // The events the FMC sent the simulator to tune NAV 1, as (id, value).
  std::vector<std::pair<uint32_t, uint32_t>> NavEvents() {
    std::vector<std::pair<uint32_t, uint32_t>> events;
    for (const sim::KeyEvent& e : cdu.Sim().KeyEvents())
      if (e.id == kNavFrequencyEvent || e.id == kNavCourseEvent) events.emplace_back(e.id, e.value);
    return events;
  }

  void SetStation(int i, const char* ident, int32_t kind, float frequency) {
    NearbyNavaid& n = Systems().nearbyNavaids[i];
    std::snprintf(n.ident, sizeof n.ident, "%s", ident);
    n.kind = kind;
    n.frequency = frequency;
  }

  CduHarness cdu;
};

TEST_F(RadioTuningTest, TuningStateFollowsTheModeSwitchAndReachesAutoOnlyFromManual) {
  struct Step {
    int32_t mode;
    int32_t tuning;
  };
  // 0 inhibits; 1 does not lift the inhibit; 2 hands the receiver to the panel;
  // 1 then lets the FMC tune; 3 inhibits again.
  const Step steps[] = {{0, TUNE_INHIBITED}, {1, TUNE_INHIBITED}, {2, TUNE_MANUAL},
                        {1, TUNE_AUTO},      {1, TUNE_AUTO},      {3, TUNE_INHIBITED}};
  for (const Step& step : steps) {
    Autoflight().vorTuneModeLeft = step.mode;
    Autoflight().vorTuneModeRight = step.mode == 1 ? 2 : step.mode;
    cdu.Tick();
    EXPECT_EQ(Radio().leftTuning, step.tuning) << "left switch " << step.mode;
    EXPECT_EQ(Radio().rightTuning, step.mode == 1 ? TUNE_MANUAL : step.tuning) << "right switch " << step.mode;
  }
}

TEST_F(RadioTuningTest, AutoTuningTracksTheNearestStationsWithAMapShown) {
  Autoflight().vorTuneModeLeft = Autoflight().vorTuneModeRight = 2;
  cdu.Tick();
  Autoflight().vorTuneModeLeft = Autoflight().vorTuneModeRight = 1;
  Systems().efisSettings[0].mode = Systems().efisSettings[1].mode = 5;
  SetStation(0, "SEA", 3, 116.80f);
  SetStation(1, "OLMPIA", 3, 113.40f);
  Panel().leftMhz = 110;
  Panel().leftHundredths = 50;
  Panel().leftCourse = 123;
  cdu.Tick();
  ASSERT_EQ(Radio().leftTuning, TUNE_AUTO);
  EXPECT_FLOAT_EQ(Radio().leftFrequency, 116.80f);
  EXPECT_EQ(Radio().leftCourse, 400);
  EXPECT_STREQ(Radio().leftIdent, "SEA");
  EXPECT_FLOAT_EQ(Radio().rightFrequency, 113.40f);
  EXPECT_STREQ(Radio().rightIdent, "OLM");

  // The station lost: no ident, and the frequency last tracked stays.
  SetStation(0, "", 0, 0.0f);
  cdu.Tick();
  EXPECT_STREQ(Radio().leftIdent, "");
  EXPECT_FLOAT_EQ(Radio().leftFrequency, 116.80f);
}

TEST_F(RadioTuningTest, ThePanelTunesAReceiverTheFmcDoesNotTuneOrWithoutAMap) {
  Autoflight().vorTuneModeLeft = Autoflight().vorTuneModeRight = 2;
  Systems().efisSettings[0].mode = 3;
  Systems().efisSettings[1].mode = 5;
  Panel().leftMhz = 113;
  Panel().leftHundredths = 40;
  Panel().leftCourse = 250;
  Panel().rightMhz = 116;
  Panel().rightHundredths = 80;
  Panel().rightCourse = 10;
  cdu.Tick();
  ASSERT_EQ(Radio().leftTuning, TUNE_MANUAL);
  EXPECT_FLOAT_EQ(Radio().leftFrequency, 113.401f);
  EXPECT_EQ(Radio().leftCourse, 250);
  EXPECT_FLOAT_EQ(Radio().rightFrequency, 116.801f);
  EXPECT_EQ(Radio().rightCourse, 10);

  // Auto-tuned: the captain's side below MAP still takes the panel, the first
  // officer's in MAP keeps its station.
  Autoflight().vorTuneModeLeft = Autoflight().vorTuneModeRight = 1;
  SetStation(0, "SEA", 3, 116.80f);
  SetStation(1, "BTG", 3, 116.60f);
  cdu.Tick();
  ASSERT_EQ(Radio().rightTuning, TUNE_AUTO);
  EXPECT_FLOAT_EQ(Radio().leftFrequency, 113.401f);
  EXPECT_EQ(Radio().leftCourse, 250);
  EXPECT_FLOAT_EQ(Radio().rightFrequency, 116.60f);
  EXPECT_EQ(Radio().rightCourse, 400);
}

TEST_F(RadioTuningTest, AdfFrequencyFromTheSimulatorsBcdValue) {
  struct Case {
    double bcd, extension;
    float khz;
  };
  for (const Case& c : {Case{0x0345, 5, 345.5f}, Case{0x0345, 261, 1345.5f}, Case{0x0190, 0, 190.0f},
                        Case{0x0999, 9, 999.9f}, Case{0x0200, 256, 1200.0f}}) {
    cdu.SetToken(simtoken::kAdfFrequency, c.bcd);
    cdu.SetToken(simtoken::kAdfExtension, c.extension);
    cdu.Tick();
    EXPECT_FLOAT_EQ(Radio().adfFrequency, c.khz) << "BCD " << c.bcd << " extension " << c.extension;
  }
}

// The arrival ILS of SEAPDX3's runway 10R at KPDX, armed by ACTIVATE and EXEC.
class IlsAutoTuneTest : public RadioTuningTest {
 protected:
  IlsAutoTuneTest() : RadioTuningTest(CduWorld::kSample) {}

  void ActivateRoute(int n, const char* name) {
    cdu.Press("RTE");
    if (cdu.State().rteRouteShown != n) cdu.Press("6L");
    ASSERT_EQ(cdu.State().rteRouteShown, n);
    cdu.Enter(name, "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, n) << cdu.Screen();
  }

  // The aircraft and its three IRS (in NAV from the start) moved there.
  void FlyTo(double lat, double lon) {
    cdu.SetPosition(lat, lon);
    for (int unit = 0; unit < 3; ++unit) ASSERT_TRUE(cdu.Peer().SetIrsPosition(unit, lat, lon));
    cdu.Tick(3);
  }

  static constexpr double kOlm[2] = {46.9714, -122.9024};
  static constexpr double kBtg[2] = {45.7477, -122.5922};
};

TEST_F(IlsAutoTuneTest, TunesNav1OnceWithin25NmOfTheDestinationInFlight) {
  ASSERT_NO_FATAL_FAILURE(ActivateRoute(1, "SEAPDX3"));
  EXPECT_FLOAT_EQ(Radio().ilsFrequency, 111.30f);
  EXPECT_EQ(Radio().ilsCourse, 80);
  EXPECT_EQ(Radio().ilsTuneState, 1);
  EXPECT_EQ(Radio().ilsRoute, RTE1_ACTIVE);

  cdu.SetToken(simtoken::kOnGround, 0);
  Systems().optionBits |= 0x10;
  FlyTo(kOlm[0], kOlm[1]);
  ASSERT_NEAR(cdu.State().fmcLat, kOlm[0], 1e-6);
  EXPECT_TRUE(NavEvents().empty());
  EXPECT_EQ(Radio().ilsTuneState, 1);

  FlyTo(kBtg[0], kBtg[1]);
  const std::vector<std::pair<uint32_t, uint32_t>> tuned{{kNavFrequencyEvent, 0x1130}, {kNavCourseEvent, 80}};
  EXPECT_EQ(NavEvents(), tuned);
  EXPECT_EQ(Radio().ilsTuneState, 0);

  FlyTo(45.6, -122.6);
  cdu.Tick(20);
  EXPECT_EQ(NavEvents(), tuned) << "tuned once only";
}

TEST_F(IlsAutoTuneTest, NothingTunedOnTheGroundOrWithoutTheOption) {
  ASSERT_NO_FATAL_FAILURE(ActivateRoute(1, "SEAPDX3"));
  struct Case {
    const char* how;
    double onGround;
    uint32_t optionBits;
  };
  for (const Case& c : {Case{"on the ground", 1, 0x10}, Case{"option off", 0, 0x00}}) {
    SCOPED_TRACE(c.how);
    cdu.SetToken(simtoken::kOnGround, c.onGround);
    Systems().optionBits = c.optionBits;
    FlyTo(kBtg[0], kBtg[1]);
    EXPECT_TRUE(NavEvents().empty());
    EXPECT_EQ(Radio().ilsTuneState, 1);
  }
}

TEST_F(IlsAutoTuneTest, ActivatingTheOtherRouteCancelsTheTune) {
  // KSEA-KPDX without an arrival runway: its activation arms nothing.
  std::ofstream(cdu.Root() / "Marovan Didededivod" / "navdata" / "FlightPlans" / "SEAPDXN.rte")
      << "h,KSEA,KPDX,16L,\n"
         "w,SEA,,0,47.435400,-122.309700,116.80,0,0,0,0\n"
         "w,BTG,,0,45.747700,-122.592200,116.60,0,0,0,0\n";
  ASSERT_NO_FATAL_FAILURE(ActivateRoute(1, "SEAPDX3"));
  ASSERT_EQ(Radio().ilsTuneState, 1);
  ASSERT_NO_FATAL_FAILURE(ActivateRoute(2, "SEAPDXN"));
  cdu.Tick();
  EXPECT_EQ(Radio().ilsTuneState, 2);
  EXPECT_EQ(Radio().ilsFrequency, 0.0f);

  cdu.SetToken(simtoken::kOnGround, 0);
  Systems().optionBits |= 0x10;
  FlyTo(kBtg[0], kBtg[1]);
  EXPECT_TRUE(NavEvents().empty());
}

// Fault pinned: a database frequency outside the NAV band was turned into a BCD
// value all the same (negative or five digits) and sent to the radio.
TEST_F(IlsAutoTuneTest, AnArmedFrequencyOutsideTheNavBandSendsNoFrequency) {
  ASSERT_NO_FATAL_FAILURE(ActivateRoute(1, "SEAPDX3"));
  Radio().ilsFrequency = 99.5f;
  cdu.SetToken(simtoken::kOnGround, 0);
  Systems().optionBits |= 0x10;
  FlyTo(kBtg[0], kBtg[1]);
  const std::vector<std::pair<uint32_t, uint32_t>> courseOnly{{kNavCourseEvent, 80}};
  EXPECT_EQ(NavEvents(), courseOnly);
  EXPECT_EQ(Radio().ilsTuneState, 0);
}

}  // namespace
