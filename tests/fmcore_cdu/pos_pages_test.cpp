// POS INIT, POS REF and the IRS positions by keys on the sample world: the IRS
// aligned by a typed position and heading, the reference airport, and the
// positions and stations as the pilot reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "cdu_harness.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/state/cdu_page_ids.h"
#include "simhost/cdu_screen_text.h"

namespace {

// Drives the POS pages by key presses and reads back screen cells, the scratchpad and the IRS
// record. The constructor's callback captures this and asks the simulator on each call, so the
// peer gets the token values of that moment, not those at construction.
class PosPagesTest : public ::testing::Test {
 protected:
  PosPagesTest() : cdu(CduWorld::kSample) {
    // The IRS in NAV report the simulator's position, as under simhost.
    cdu.Peer().SetSimulatorVariables(
        [this](int32_t token) { return cdu.Sim().Token(static_cast<GAUGE_TOKEN>(token)); });
    cdu.Peer().Tick(100);
    cdu.Tick(2);
  }

  // A reference into the shared block, so tests read the biases through it and also write them.
  // Unit 0 is IRS L, unit 1 the centre one.
  IrsRecord& Irs() { return *cdu.Block().irs(); }
  // One CLR may not empty the scratchpad: after a message it can bring the typed entry back. The
  // limit of 30 ends the loop if it never empties.
  void ClearAll() {
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
  }
  // RTE 1 KSEA-KPDX active.
  void ActivateRoute() {
    // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on
    // without an active route.
    cdu.Press("RTE");
    cdu.Enter("SEAPDX3", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, RTE1_ACTIVE) << cdu.Screen();
  }
  // POS INIT with IRS L aligning and the ENTER IRS POSITION message cleared.
  void OpenPosInitAligning() {
    cdu.Tick(3);  // the FMC position, and with it LAST POS, from the IRS in NAV
    // Only unit 0 leaves NAV, and only after the ticks above have stored a position; LAST POS
    // would otherwise have nothing to show.
    ASSERT_TRUE(cdu.Peer().SetIrsMode(0, IRS_MODE_ALIGN));
    cdu.Tick(2);
    ClearAll();
    cdu.Press("INIT_REF");
    ASSERT_EQ(cdu.PageId(), PAGE_POS) << cdu.Screen();
  }

  CduHarness cdu;
};

TEST_F(PosPagesTest, PosInitShowsLastPositionGmtAndThePrompts) {
  OpenPosInitAligning();
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "POS INIT") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 4), "1/3    ");
  // The literal is split after \xB0 because a hex escape takes in all hex digits that follow, here
  // the 27 of the minutes.
  EXPECT_EQ(cdu.Cell(2, 4), "N47\xB0" "27.0W122\xB0" "18.6 ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(3, 0), "  REF AIRPORT");
  EXPECT_EQ(cdu.Cell(4, 0), "  - - - -");
  EXPECT_EQ(cdu.Cell(7, 0), "  GMT");
  EXPECT_EQ(cdu.Cell(8, 0).size(), 9u) << cdu.Screen();
  EXPECT_EQ(cdu.Cell(8, 0).back(), 'z');
  EXPECT_EQ(cdu.Cell(9, 4), "SET IRS POS  ");
  EXPECT_EQ(sim::CduScreenRow(*cdu.Block().cduScreen(), 10), "      ###\xB0##.# ####\xB0##.#")
      << "the latitude/longitude box prompt";
  EXPECT_EQ(cdu.Cell(9, 0), "") << "no heading entry without an IRS in mode 2";
  EXPECT_EQ(cdu.Cell(12, 0), " < INDEX");
  EXPECT_EQ(cdu.Cell(12, 4), "ROUTE > ");

  // LAST POS down in the form SET IRS POS takes.
  cdu.Press("1R");
  // The copied form drops the degree signs and the trailing blank, so it can be typed straight
  // into 5R.
  EXPECT_EQ(cdu.Scratchpad(), "N4727.0W12218.6");
}

TEST_F(PosPagesTest, RefAirportTakesAKnownIcaoAndCopiesItsPositionDown) {
  OpenPosInitAligning();
  cdu.Enter("KSEA", "2L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(4, 0), " KSEA") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 4), "N47\xB0" "27.8W122\xB0" "18.7 ") << cdu.Screen();
  cdu.Press("2R");
  EXPECT_EQ(cdu.Scratchpad(), "N4727.8W12218.7");
  ClearAll();
  cdu.Press("2L");
  EXPECT_EQ(cdu.Scratchpad(), "KSEA") << "copy-down of the ICAO";
  ClearAll();

  cdu.Enter("KZZZ", "2L");
  EXPECT_EQ(cdu.Scratchpad(), "NOT IN DATABASE");
  ClearAll();
  // Three letters fail on form, while the well-formed but unknown KZZZ gets as far as the database
  // message.
  cdu.Enter("KSE", "2L");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  ClearAll();
  cdu.Press("DEL");
  cdu.Press("2L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(4, 0), "  - - - -");

  // Airborne the line is empty and the key does nothing.
  cdu.Enter("KSEA", "2L");
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(4, 0), "") << cdu.Screen();
  // The stored airport itself is cleared in the air, not just hidden.
  EXPECT_EQ(cdu.State().refAirport[0], 0);
  cdu.Enter("KPDX", "2L");
  EXPECT_EQ(cdu.Scratchpad(), "KPDX");
}

TEST_F(PosPagesTest, SetIrsPosAwayFromTheOriginWarnsOnceThenAlignsOnlyTheAligningIrs) {
  // The route comes first because the typed position is compared with its origin. KSEA reads N47
  // 27.8 on this page, so N47 38.0 lies 10.2 minutes of latitude, about 10 nm, to the north.
  ActivateRoute();
  OpenPosInitAligning();
  const double centreBias = Irs().irsLatBias[1];
  cdu.Enter("N4738.0W12218.7", "5R");
  EXPECT_EQ(cdu.Scratchpad(), "IRS POS/ORIGIN DISAGREE");
  // The first press only warns and stores nothing; the same entry pressed again is accepted.
  EXPECT_EQ(cdu.State().setIrsLat, POSITION_NONE);
  cdu.Press("CLR");
  EXPECT_EQ(cdu.Scratchpad(), "N4738.0W12218.7");
  cdu.Press("5R");
  EXPECT_EQ(cdu.Scratchpad(), "");
  EXPECT_NEAR(cdu.State().setIrsLat, 47.6333, 1e-4);
  EXPECT_NEAR(cdu.State().setIrsLon, -122.3117, 1e-4);
  // The bias is the typed latitude minus the simulator's. The conversion factors turn 47.45 into
  // about 47.44993, which leaves a bias near 0.1834.
  EXPECT_NEAR(Irs().irsLatBias[0], 47.6333 - 47.45 * 111130.40236 / 10001750.0 * 90.0, 1e-4);
  EXPECT_EQ(Irs().irsLatBias[1], centreBias);
  EXPECT_EQ(Irs().irsLatBias[2], centreBias);
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(10, 4), "N47\xB0" "38.0W122\xB0" "18.7 ") << cdu.Screen();

  cdu.Enter("N47", "5R");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
}

TEST_F(PosPagesTest, SetIrsHeadingSetsTheBiasAndShowsTheValueForTwoSeconds) {
  // The heading line needs a unit in this mode, so the centre IRS is set apart from the aligning
  // left one.
  ASSERT_TRUE(cdu.Peer().SetIrsMode(1, IRS_MODE_HEADING_ENTRY));
  OpenPosInitAligning();
  cdu.SetToken(simtoken::kMagneticHeading, 170.4);
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(9, 0), " SET IRS HDG") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(10, 0), "- - -");
  cdu.Enter("163", "5L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(10, 0), "163.0") << cdu.Screen();
  // The bias is in tenths of a degree and the heading loses its fraction: 170.4 counts as 1700,
  // 163 as 1630, which gives 70.
  EXPECT_DOUBLE_EQ(Irs().irsHeadingBias[1], 1700.0 - 1630.0);
  cdu.SetToken(simtoken::kUtcSecond, cdu.Sim().Token(simtoken::kUtcSecond.id) + 3);  // the simulator clock 3 s on
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(10, 0), "- - -") << cdu.Screen();

  cdu.Enter("360", "5L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(10, 0), "000.0") << cdu.Screen();
  // Exactly three digits are taken: two, four or a decimal point are refused.
  for (const char* refused : {"36", "360.5", "1630", "16.3"}) {
    ClearAll();
    cdu.Enter(refused, "5L");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << refused;
  }
}

TEST_F(PosPagesTest, PosRefAndTheIrsPositionsInNav) {
  cdu.Press("INIT_REF");
  cdu.Press("6L");  // INIT/REF INDEX
  cdu.Press("2L");  // POS
  ASSERT_EQ(cdu.PageId(), PAGE_POS);
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "POS REF") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 4), "2/3    ");
  EXPECT_EQ(cdu.Cell(1, 0), "  FMC POS (IRS)") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(3, 0), "  IRS (3)") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(7, 0), "  RADIO");

  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 4), "3/3    ");
  EXPECT_EQ(cdu.Cell(1, 0), "    IRS L");
  EXPECT_EQ(cdu.Cell(2, 0), "  N47\xB0" "27.0 W122\xB0" "18.6 ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(6, 0), "  N47\xB0" "27.0 W122\xB0" "18.6 ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(12, 4), "BRG/DIST > ");
  // Centre IRS 0.1 degree north of the others: due north is 360.
  Irs().irsLatBias[1] = 0.1;
  cdu.Press("6R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(12, 4), "LAT/LON > ");
  // 0.1 degree of latitude is 6 minutes, hence 6.0 NM.
  EXPECT_EQ(cdu.Cell(4, 0), "  360\xB0/  6.0NM") << cdu.Screen();
  // Page 3 wraps round to page 1.
  cdu.Press("NEXT_PAGE");
  EXPECT_EQ(cdu.State().posPage, 1);
}

TEST_F(PosPagesTest, PosRefAirborneNamesTheAutoTunedStation) {
  cdu.Block().autoflight()->vorTuneModeLeft = 2;
  cdu.Tick();
  cdu.Block().autoflight()->vorTuneModeLeft = 1;
  cdu.Block().autoflight()->vorTuneModeRight = 2;
  NearbyNavaid& n = cdu.Block().systems()->nearbyNavaids[0];
  std::snprintf(n.ident, sizeof n.ident, "SEA");
  n.kind = 3;
  n.frequency = 116.8f;
  cdu.Press("INIT_REF");
  cdu.Press("6L");
  cdu.Press("2L");
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(10, 4), "  ") << "nothing named on the ground";
  // The station and tuning modes were set while still on the ground, so this token alone makes the
  // name appear.
  cdu.SetToken(simtoken::kOnGround, 0);
  cdu.Tick(2);
  EXPECT_EQ(cdu.Cell(9, 4), "DME  ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(10, 4), "SEA  ") << cdu.Screen();
}

}  // namespace
