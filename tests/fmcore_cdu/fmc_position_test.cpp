// The FMC position from the three IRS, their biases and radio updating, LAST
// POS, and the VERIFY POSITION and IRS NAV ONLY messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmcore/module/module_reset.h"
#include "fmcore/module/nav_parts.h"
#include "fmcore/nav/fmc_position.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/win/host.h"

namespace {

// Runs position updates against IRS, autoflight and systems records owned by the fixture. By
// default all three IRS are in NAV a tenth of a degree apart, so their average, 47.1/-122.1, is
// also the centre unit's own position.
class FmcPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    ResetFmcModule(Fmc());
    ResetFmcModule(Fmc());
    FmcModule& m = Fmc();
    // The module keeps pointers into this fixture, so these records must outlive every update a
    // test runs.
    m.irs = &irs;
    m.autoflight = &autoflight;
    m.systems = &systems;
    autoflight.vorTuneModeLeft = autoflight.vorTuneModeRight = 1;
    for (int i = 0; i < 3; ++i) SetIrs(i, IRS_MODE_NAV, 47.0 + i * 0.1, -122.0 - i * 0.1);
    // LAST POS lies far from every IRS position, so a result of 10/20 can only have come from it.
    s.lastPosLat = 10.0;
    s.lastPosLon = 20.0;
  }
  void TearDown() override {
    ResetFmcModule(Fmc());
    ResetFmcModule(Fmc());
  }
  void SetIrs(int i, int32_t mode, double lat, double lon) {
    irs.irsMode[i] = mode;
    irs.irsLatitude[i] = lat;
    irs.irsLongitude[i] = lon;
  }
  // One nearby navaid of kind 2 is enough to bring radio updating on in these tests; kind 0 takes
  // it away.
  void Radio(bool available) { systems.nearbyNavaids[0].kind = available ? 2 : 0; }
  std::string Scratchpad() const { return Fmc().Scratchpad; }

  IrsRecord irs{};
  AutoflightRecord autoflight{};
  SystemsRecord systems{};
  // Refers to the module's own record, so values set here are what the next update reads.
  FmcStateRecord& s = Fmc().fmcState;
};

// Expected selection: 1 averages all three, 2 is the left IRS, 3 the centre, 0 none. The average
// and the centre give the same position here, so only the selection tells them apart.
struct IrsCase {
  const char* name;
  int32_t modes[3];
  int32_t selection;
  double lat, lon;  // expected position; LAST POS is 10/20
  int32_t source;
};

class IrsSelectionTest : public FmcPositionTest, public ::testing::WithParamInterface<IrsCase> {};

TEST_P(IrsSelectionTest, ChoosesTheIrsUsed) {
  const IrsCase& c = GetParam();
  for (int i = 0; i < 3; ++i) irs.irsMode[i] = c.modes[i];
  s.onGround = 1;
  // No radio is available, so the simulator position passed in must not show up in any result.
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.5, -122.5);
  EXPECT_EQ(s.irsSelection, c.selection);
  EXPECT_NEAR(s.fmcLat, c.lat, 1e-9);
  EXPECT_NEAR(s.fmcLon, c.lon, 1e-9);
  EXPECT_EQ(s.positionSource, c.source);
  // LAST POS follows the FMC position while there is a source and keeps its 10 otherwise.
  EXPECT_NEAR(s.lastPosLat, c.source ? c.lat : 10.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, IrsSelectionTest,
    ::testing::Values(IrsCase{"AllThree", {5, 5, 5}, 1, 47.1, -122.1, 1},
                      IrsCase{"LeftAndRight", {5, 4, 5}, 2, 47.0, -122.0, 1},
                      IrsCase{"CentreAndRight", {4, 5, 5}, 3, 47.1, -122.1, 1},
                      IrsCase{"LeftAlone", {5, 0, 0}, 2, 47.0, -122.0, 1},
                      IrsCase{"RightAlone", {4, 4, 5}, 0, 10.0, 20.0, 0},
                      IrsCase{"None", {4, 7, 0}, 0, 10.0, 20.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The bias array holds three latitudes, then three longitudes, so indexes 2 and 5 both belong to
// the right IRS.
TEST_F(FmcPositionTest, BiasesCorrectTheIrsAndAreDroppedOutsideNav) {
  s.onGround = 1;
  for (int i = 0; i < 6; ++i) s.irsBias[i] = 0.5f;
  irs.irsMode[2] = IRS_MODE_ALIGN;
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 0, 0);
  EXPECT_EQ(s.irsBias[2], 0.0f);
  EXPECT_EQ(s.irsBias[5], 0.0f);
  EXPECT_EQ(s.irsBias[0], 0.5f);
  EXPECT_NEAR(s.fmcLat, 47.5, 1e-6);  // left IRS alone, plus its bias
  EXPECT_NEAR(s.fmcLon, -121.5, 1e-6);
  EXPECT_NEAR(s.irsAverageLat, 47.0, 1e-5);  // the average is raw
}

// Averaged across 180 degrees, -179.9 counts as 180.1: (179.9 + 180.1 + 179.8) / 3 = 179.9333. A
// plain mean would give about 59.9.
TEST_F(FmcPositionTest, AntimeridianAverageStaysEast) {
  s.onGround = 1;
  SetIrs(0, IRS_MODE_NAV, 10, 179.9);
  SetIrs(1, IRS_MODE_NAV, 10, -179.9);
  SetIrs(2, IRS_MODE_NAV, 10, 179.8);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 0, 0);
  EXPECT_NEAR(s.irsAverageLon, 179.9333, 1e-3);
  EXPECT_NEAR(s.fmcLon, 179.9333, 1e-3);
}

// Here the sum runs past 180: (180.1 + 180.05 + 179.95) / 3 = 180.0333, which must come back as
// -179.9667.
TEST_F(FmcPositionTest, AntimeridianAverageFoldsWest) {
  s.onGround = 1;
  SetIrs(0, IRS_MODE_NAV, 10, -179.9);
  SetIrs(1, IRS_MODE_NAV, 10, -179.95);
  SetIrs(2, IRS_MODE_NAV, 10, 179.95);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 0, 0);
  EXPECT_NEAR(s.irsAverageLon, -179.9667, 1e-3);
  EXPECT_NEAR(s.fmcLon, -179.9667, 1e-3);
}

TEST_F(FmcPositionTest, RadioUpdatingTakesTheSimulatorAndSetsTheBiases) {
  Radio(true);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.2, -122.3);
  EXPECT_EQ(s.positionSource, 2);
  EXPECT_DOUBLE_EQ(s.fmcLat, 47.2);
  EXPECT_DOUBLE_EQ(s.lastPosLon, -122.3);
  EXPECT_FLOAT_EQ(s.radioLat, 47.2f);
  // A bias is the radio position minus that unit's raw one: 0.1 for the centre latitude, and -0.1
  // for the right longitude below.
  EXPECT_NEAR(s.irsBias[1], 47.2 - 47.1, 1e-6);
  EXPECT_NEAR(s.irsBias[3 + 2], -122.3 - -122.2, 1e-6);
  // Radio lost: the IRS with their biases give the same position.
  Radio(false);
  host::AdvanceMs(RADIO_LOSS_GRACE_MS + 100);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.2, -122.3);  // notes the loss
  host::AdvanceMs(RADIO_LOSS_GRACE_MS + 100);
  // Passing 0/0 proves the simulator is no longer followed. The raw average 47.1 plus the mean
  // bias (0.2 + 0.1 + 0.0) / 3 gives 47.2.
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 0, 0);
  EXPECT_EQ(s.positionSource, 1);
  EXPECT_NEAR(s.fmcLat, 47.2, 1e-5);
  EXPECT_NEAR(s.fmcLon, -122.3, 1e-5);
}

TEST_F(FmcPositionTest, VerifyPositionOnceAboveTwelveMiles) {
  Radio(true);
  // A sixtieth of a degree of latitude is about one nautical mile. The comparison uses the raw
  // average: against bias-corrected IRS, the 13 nm step below would differ by only about 2 nm from
  // this one.
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1 + 11.0 / 60, -122.1);  // 11 nm from the IRS average
  EXPECT_EQ(Scratchpad(), "");
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1 + 13.0 / 60, -122.1);
  EXPECT_EQ(Scratchpad(), "VERIFY POSITION");
  // Cleared by hand, since a message still showing would hide whether a second one was posted.
  Fmc().fmcState.messageShown = 0;
  std::memset(Fmc().Scratchpad, 0, sizeof Fmc().Scratchpad);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1 + 13.0 / 60, -122.1);
  EXPECT_EQ(Scratchpad(), "");
  // All IRS out of NAV re-arms it.
  for (int i = 0; i < 3; ++i) irs.irsMode[i] = IRS_MODE_ALIGN;
  Radio(false);
  // The re-arming happens within an update, so one has to run while no IRS is in NAV.
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 0, 0);
  for (int i = 0; i < 3; ++i) irs.irsMode[i] = IRS_MODE_NAV;
  Radio(true);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1 + 13.0 / 60, -122.1);
  EXPECT_EQ(Scratchpad(), "VERIFY POSITION");
}

TEST_F(FmcPositionTest, IrsNavOnlyAfterTwelveMinutesNotEleven) {
  Radio(true);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1, -122.1);
  Radio(false);
  // Time counts from the first update that finds the radio gone, not from the last one that had
  // it.
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1, -122.1);  // the loss starts here
  host::AdvanceMs(11 * 60000);
  // The changed latitude shows that the simulator position is still followed during the grace
  // time, not merely held.
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.25, -122.1);
  EXPECT_EQ(s.positionSource, 2);  // still the radio position
  EXPECT_DOUBLE_EQ(s.fmcLat, 47.25);
  Radio(true);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.25, -122.1);  // regained after 11 minutes
  EXPECT_EQ(Scratchpad(), "");

  Radio(false);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.25, -122.1);
  host::AdvanceMs(12 * 60000);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.25, -122.1);
  EXPECT_EQ(Scratchpad(), "IRS NAV ONLY");
  EXPECT_EQ(s.positionSource, 1);
  Fmc().fmcState.messageShown = 0;
  std::memset(Fmc().Scratchpad, 0, sizeof Fmc().Scratchpad);
  host::AdvanceMs(60000);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.25, -122.1);
  EXPECT_EQ(Scratchpad(), "");  // once
  EXPECT_EQ(s.positionSource, 1);
}

TEST_F(FmcPositionTest, MessageNotPostedOverAnotherButStillMarked) {
  std::strcpy(Fmc().Scratchpad, "INVALID ENTRY");
  Fmc().fmcState.messageShown = 1;
  Radio(true);
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1 + 13.0 / 60, -122.1);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  // The message counts as posted even though the scratchpad was occupied and it never appeared.
  EXPECT_EQ(Fmc().fmcPosition.verifyPositionPosted, 1);
}

TEST_F(FmcPositionTest, NoIrsAirborneKeepsLastPos) {
  for (int i = 0; i < 3; ++i) irs.irsMode[i] = 0;
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1, -122.1);
  EXPECT_EQ(s.positionSource, 0);
  EXPECT_DOUBLE_EQ(s.fmcLat, 10.0);
  EXPECT_DOUBLE_EQ(s.fmcLon, 20.0);
  // A missing IRS record is handled like having no IRS in NAV, on the ground too.
  Fmc().irs = nullptr;
  s.onGround = 1;
  UpdateFmcPosition(FmcPositionPartsOf(Fmc()), 47.1, -122.1);
  EXPECT_DOUBLE_EQ(s.fmcLat, 10.0);
}

}  // namespace
