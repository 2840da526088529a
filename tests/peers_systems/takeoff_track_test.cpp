// The TO roll mode's lateral steering driven through the systems module's
// records and the simulator's variables: the ground track the peer senses from
// the tokens, and the bank that holds the runway track once in the air.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "host/win/host.h"
#include "peers/systems/ground_track.h"
#include "peers/systems/systems_peer.h"

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// The simulator's tokens of an aircraft, in their raw units.
struct AircraftTokens {
  std::map<int32_t, double> values;

  void Set(const simtoken::TokenInfo& token, double value) { values[token.id] = value; }

  systems::SimulatorVariables Variables() {
    return [this](int32_t token) {
      auto it = values.find(token);
      return it == values.end() ? 0.0 : it->second;
    };
  }
  void OnGround(bool onGround) {
    Set(simtoken::kOnGround, onGround ? 1.0 : 0.0);
    Set(simtoken::kRadioAltitudeM, ((onGround ? 0.0 : 800.0) + 17.0) * 0.3048);
  }
  // True airspeed (kt) at an outside air temperature, through the Mach token.
  void Air(double tasKt, double oatC, double fpm) {
    Set(simtoken::kOutsideAirTemperature, oatC);
    Set(simtoken::kMach, tasKt / (661.4786 * std::sqrt((oatC + 273.15) / 288.15)) * 20480.0);
    Set(simtoken::kVerticalSpeed, fpm / 0.7689);
  }
  void Heading(double trueDeg, double variationDeg = 0.0) {
    Set(simtoken::kTrueHeading, trueDeg);
    Set(simtoken::kMagneticHeading, std::fmod(trueDeg - variationDeg + 360.0, 360.0));
  }
  // The wind blowing from a true direction, as the velocity of the air (m/s).
  void Wind(double fromDeg, double kt) {
    Set(simtoken::kWindEast, -kt * std::sin(fromDeg * kRad) / 1.9394);
    Set(simtoken::kWindNorth, -kt * std::cos(fromDeg * kRad) / 1.9394);
  }
};

// Track over the ground of an air vector along a heading plus a wind.
double ExpectedTrack(double headingDeg, double horizontalKt, double windFromDeg, double windKt) {
  const double east = horizontalKt * std::sin(headingDeg * kRad) - windKt * std::sin(windFromDeg * kRad);
  const double north = horizontalKt * std::cos(headingDeg * kRad) - windKt * std::cos(windFromDeg * kRad);
  return std::fmod(std::atan2(east, north) / kRad + 360.0, 360.0);
}

TEST(SensedGroundTrack, IsTheHeadingOnTheWheelsAndTheAirVectorPlusTheWindInTheAir) {
  struct Case {
    const char* what;
    bool onGround;
    double heading, tas, oat, fpm, windFrom, windKt;
    double expected;  // NAN: none sensed
  };
  const double climbHorizontal = 150.0 * std::sqrt(1.0 - std::pow(4000.0 / 60.0 / (150.0 * 1.6878098571), 2));
  const Case cases[] = {
      {"on the runway in a crosswind", true, 163.0, 120.0, 15.0, 0.0, 250.0, 25.0, 163.0},
      {"parked", true, 180.0, 0.0, 15.0, 0.0, 250.0, 25.0, 180.0},
      {"calm", false, 90.0, 250.0, -30.0, 3000.0, 0.0, 0.0, 90.0},
      {"crosswind from the right", false, 180.0, 150.0, 15.0, 0.0, 250.0, 25.0,
       ExpectedTrack(180.0, 150.0, 250.0, 25.0)},
      {"crosswind from the east, cold", false, 0.0, 200.0, -40.0, 0.0, 90.0, 30.0,
       ExpectedTrack(0.0, 200.0, 90.0, 30.0)},
      {"climbing: the horizontal part of the air vector", false, 180.0, 150.0, 15.0, 4000.0, 270.0, 40.0,
       ExpectedTrack(180.0, climbHorizontal, 270.0, 40.0)},
      {"across north", false, 355.0, 160.0, 15.0, 0.0, 300.0, 20.0, ExpectedTrack(355.0, 160.0, 300.0, 20.0)},
      {"no air speed, a light wind", false, 180.0, 0.0, 15.0, 0.0, 250.0, 10.0, NAN},
      {"heading not finite", false, NAN, 150.0, 15.0, 0.0, 250.0, 25.0, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AircraftTokens tokens;
    tokens.OnGround(c.onGround);
    tokens.Air(c.tas, c.oat, c.fpm);
    tokens.Heading(c.heading);
    tokens.Wind(c.windFrom, c.windKt);
    const auto track = systems::SensedTrueTrackDeg(tokens.Variables());
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(track.has_value());
    } else {
      ASSERT_TRUE(track.has_value());
      EXPECT_NEAR(*track, c.expected, 1e-6);
    }
  }
  // The crosswind case really drifts: the track is not the heading.
  EXPECT_GT(std::fabs(ExpectedTrack(180.0, 150.0, 250.0, 25.0) - 180.0), 5.0);
  EXPECT_FALSE(systems::SensedTrueTrackDeg({}).has_value());
}

class TakeoffTrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    ASSERT_TRUE(peer_.Start());
    peer_.SetSimulatorVariables(tokens_.Variables());
    peer_.SetFlightControls({[this](double bank) { banks_.push_back(bank); }, {}});
    peer_.SetFollowAircraft(true);
    tokens_.OnGround(true);
    tokens_.Air(0.0, 15.0, 0.0);
    tokens_.Heading(180.0, -15.0);
  }
  void TearDown() override {
    peer_.SetFollowAircraft(false);
    peer_.SetFlightControls({});
    peer_.Stop();
  }
  // One frame; the bank the autopilot commanded in it.
  double Frame() {
    const size_t before = banks_.size();
    peer_.Tick(55);
    EXPECT_EQ(banks_.size(), before + 1);
    return banks_.empty() ? NAN : banks_.back();
  }
  // In the air at 160 kt with no wind: the track is the heading.
  void AirborneOnHeading(double trueDeg) {
    tokens_.OnGround(false);
    tokens_.Air(160.0, 15.0, 1500.0);
    tokens_.Wind(0.0, 0.0);
    tokens_.Heading(trueDeg, -15.0);
  }
  AutoflightRecord& autoflight() { return *peer_.Block()->autoflight(); }
  SystemsRecord& systems() { return *peer_.Block()->systems(); }

  AircraftTokens tokens_;
  std::vector<double> banks_;
  systems::SystemsPeer peer_;
};

TEST_F(TakeoffTrackTest, OnTheRunwayWingsLevelAndTheLastGroundTrackIsTheRunwayTrack) {
  ASSERT_TRUE(peer_.PressToga());
  ASSERT_EQ(autoflight().rollMode, ROLL_MODE_TO);
  // A crosswind on the runway: the wheels hold the heading, the wings stay level.
  tokens_.Air(120.0, 15.0, 0.0);
  tokens_.Wind(250.0, 25.0);
  EXPECT_EQ(Frame(), 0.0);
  EXPECT_EQ(peer_.Autopilot().RunwayTrackDeg(), 180.0);
  // Lined up anew before the liftoff: the last frame on the ground counts.
  tokens_.Heading(178.5, -15.0);
  EXPECT_EQ(Frame(), 0.0);
  EXPECT_EQ(peer_.Autopilot().RunwayTrackDeg(), 178.5);
  // Airborne on the same heading, no wind: nothing to correct.
  AirborneOnHeading(178.5);
  EXPECT_NEAR(Frame(), 0.0, 1e-9);
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_TO);
}

TEST_F(TakeoffTrackTest, InTheAirTheBankIsTwiceTheTrackErrorWithinTheLimits) {
  ASSERT_TRUE(peer_.PressToga());
  EXPECT_EQ(Frame(), 0.0);  // on the runway, heading 180
  struct Case {
    double track;
    int32_t selector;
    double bank;
  };
  const Case cases[] = {
      {183.0, 0, -6.0},  {176.0, 0, 8.0},  {180.0, 0, 0.0},   {171.0, 0, 15.0},  // TO holds 15 at most
      {195.0, 0, -15.0}, {176.0, 1, 5.0},  {176.0, 2, 8.0},   {170.0, 2, 10.0},  // or the selector's limit
      {181.25, 0, -2.5}, {0.5, 0, 15.0},   {359.5, 0, -15.0},  // turned about: the shorter way back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "track " << c.track << " selector " << c.selector);
    autoflight().bankLimit = c.selector;
    AirborneOnHeading(c.track);
    EXPECT_NEAR(Frame(), c.bank, 1e-9);
    EXPECT_EQ(autoflight().rollMode, ROLL_MODE_TO);
    EXPECT_EQ(peer_.Autopilot().RunwayTrackDeg(), 180.0);
  }
}

TEST_F(TakeoffTrackTest, ADriftIsCorrectedOnTheTrackNotTheHeading) {
  ASSERT_TRUE(peer_.PressToga());
  EXPECT_EQ(Frame(), 0.0);
  // Heading 180 in a wind from 250: drifting left of the runway track, the
  // autopilot banks right, into the wind.
  tokens_.OnGround(false);
  tokens_.Air(160.0, 15.0, 1500.0);
  tokens_.Wind(250.0, 25.0);
  const double horizontal = 160.0 * std::cos(std::asin(1500.0 / 60.0 / (160.0 * 1.6878098571)));
  const double drift = ExpectedTrack(180.0, horizontal, 250.0, 25.0) - 180.0;
  ASSERT_LT(drift, -5.0);
  EXPECT_NEAR(Frame(), 15.0, 1e-9);
  // Half corrected: the bank is twice what is left of the track error.
  tokens_.Heading(180.0 - drift / 2.0, -15.0);
  EXPECT_NEAR(Frame(), -2.0 * (ExpectedTrack(180.0 - drift / 2.0, horizontal, 250.0, 25.0) - 180.0), 1e-9);
  // Turned into the wind by the crosswind's angle: the track is the runway's, wings level.
  const double crosswindEast = -25.0 * std::sin(250.0 * kRad);
  tokens_.Heading(180.0 + std::asin(crosswindEast / horizontal) / kRad, -15.0);
  EXPECT_NEAR(Frame(), 0.0, 1e-9);
}

TEST_F(TakeoffTrackTest, ARunwayTrackAcrossNorthIsHeldTheShorterWay) {
  tokens_.Heading(359.0, -15.0);
  ASSERT_TRUE(peer_.PressToga());
  EXPECT_EQ(Frame(), 0.0);
  AirborneOnHeading(1.0);
  EXPECT_NEAR(Frame(), -4.0, 1e-9);
  AirborneOnHeading(357.5);
  EXPECT_NEAR(Frame(), 3.0, 1e-9);
}

TEST_F(TakeoffTrackTest, ATakeoffBegunInTheAirHoldsTheTrackOfItsFirstFrame) {
  // TO set in the air (as a record write): it holds the track it finds.
  AirborneOnHeading(95.0);
  autoflight().rollMode = ROLL_MODE_TO;
  EXPECT_NEAR(Frame(), 0.0, 1e-9);
  EXPECT_NEAR(*peer_.Autopilot().RunwayTrackDeg(), 95.0, 1e-9);
  AirborneOnHeading(97.0);
  EXPECT_NEAR(Frame(), -4.0, 1e-9);
  // No track sensed (no speed, no wind): wings level.
  tokens_.Air(0.0, 15.0, 0.0);
  EXPECT_EQ(Frame(), 0.0);
}

TEST_F(TakeoffTrackTest, ArmedLnavTakesOverAbove50FeetAndTheRunwayTrackIsForgotten) {
  ASSERT_TRUE(peer_.PressToga());
  ASSERT_TRUE(peer_.PressLnav());
  EXPECT_EQ(Frame(), 0.0);
  systems().lnavValid = 1;
  systems().lnavStatus = LNAV_STATUS_STEER;
  systems().lnavCourse = 200.0f;  // magnetic: heading 180 true is 195 magnetic
  AirborneOnHeading(183.0);
  tokens_.Set(simtoken::kRadioAltitudeM, (40.0 + 17.0) * 0.3048);
  EXPECT_NEAR(Frame(), -6.0, 1e-9);  // still TO below 50 ft
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_TO);
  tokens_.Set(simtoken::kRadioAltitudeM, (60.0 + 17.0) * 0.3048);
  EXPECT_NEAR(Frame(), 4.0, 1e-9);  // LNAV steers 200 from 198 magnetic
  EXPECT_EQ(autoflight().rollMode, ROLL_MODE_LNAV);
  EXPECT_FALSE(peer_.Autopilot().RunwayTrackDeg().has_value());
}

}  // namespace
