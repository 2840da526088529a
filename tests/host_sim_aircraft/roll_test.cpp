// The stand-in aircraft's roll and turn: the bank follows its command at the
// roll rate within the bank limit, and the heading turns at g tan(bank) / V.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "aircraft_fixture.h"
#include "common/sim/sim_tokens.h"

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kG = 32.174;            // ft/s^2
constexpr double kFps = 1.6878098571;    // ft/s per kt

// Signed difference b - a folded into -180..180.
double HeadingChange(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

TEST_F(AircraftTest, BankMovesTowardTheCommandAtTheRollRate) {
  StartInAir(47.0, -122.0, 5000.0, 250.0, 90.0);
  EXPECT_EQ(State().bankDeg, 0.0);
  EXPECT_EQ(Token(simtoken::kBank), 0.0);
  aircraft_->CommandBank(25.0);
  // Frames of 55 ms: after 2.2 s (40 frames) the bank is 5 deg/s x 2.2 s = 11 deg.
  Fly(2200);
  const double after = State().bankDeg;
  EXPECT_NEAR(after, 5.0 * State().elapsedMs / 1000.0, 1e-9);
  // Right wing down shows as 360 - bank on token 79.
  EXPECT_NEAR(Token(simtoken::kBank), 360.0 - after, 1e-9);
  // No step rolls more than 5 deg/s x the frame period, and it settles on the command.
  double last = State().bankDeg;
  double maxRate = 0.0;
  for (int i = 0; i < 200; ++i) {
    sim_.AdvanceToNextFrame();
    maxRate = std::max(maxRate, std::fabs(State().bankDeg - last) / (sim_.FramePeriodMs() / 1000.0));
    last = State().bankDeg;
  }
  EXPECT_LE(maxRate, 5.0 + 1e-9);
  EXPECT_GT(maxRate, 4.9);
  EXPECT_DOUBLE_EQ(State().bankDeg, 25.0);
  // Rolling back left through wings level: left wing down shows as a small positive token.
  aircraft_->CommandBank(-10.0);
  Fly(10000);
  EXPECT_DOUBLE_EQ(State().bankDeg, -10.0);
  EXPECT_NEAR(Token(simtoken::kBank), 10.0, 1e-9);
}

TEST_F(AircraftTest, CommandedBankIsHeldWithinTheLimit) {
  StartInAir(47.0, -122.0, 5000.0, 250.0, 90.0);
  struct Case {
    double command, expected;
  };
  const Case cases[] = {{60.0, 35.0}, {-90.0, -35.0}, {34.0, 34.0}, {0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    aircraft_->CommandBank(c.command);
    EXPECT_EQ(aircraft_->CommandedBankDeg(), c.expected);
    Fly(30000);
    EXPECT_DOUBLE_EQ(State().bankDeg, c.expected);
  }
  // A command that is not finite changes nothing.
  aircraft_->CommandBank(20.0);
  aircraft_->CommandBank(std::numeric_limits<double>::quiet_NaN());
  aircraft_->CommandBank(std::numeric_limits<double>::infinity());
  EXPECT_EQ(aircraft_->CommandedBankDeg(), 20.0);
}

TEST_F(AircraftTest, HeadingTurnsAtGTanBankOverTrueAirspeed) {
  struct Case {
    double altitudeFt, casKt, bankDeg;
  };
  const Case cases[] = {{5000.0, 250.0, 25.0}, {5000.0, 250.0, -15.0}, {35000.0, 260.0, 30.0}, {1000.0, 160.0, -25.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bankDeg);
    StartInAir(10.0, 20.0, c.altitudeFt, c.casKt, 0.0);
    aircraft_->CommandBank(c.bankDeg);
    Fly(10000);  // rolled in
    ASSERT_DOUBLE_EQ(State().bankDeg, c.bankDeg);
    const double h0 = State().trueHeadingDeg;
    const double tas0 = State().trueAirspeedKt;
    const uint64_t t0 = State().elapsedMs;
    Fly(20000);
    const double tas = 0.5 * (tas0 + State().trueAirspeedKt);
    const double seconds = (State().elapsedMs - t0) / 1000.0;
    const double expected = kG * std::tan(c.bankDeg * kRad) / (tas * kFps) / kRad * seconds;
    EXPECT_NEAR(HeadingChange(h0, State().trueHeadingDeg), expected, std::fabs(expected) * 1e-3);
    // Token 86 and 81 follow the turning heading.
    EXPECT_NEAR(Token(simtoken::kTrueHeading), State().trueHeadingDeg, 1e-9);
  }
}

TEST_F(AircraftTest, AFullCircleComesBackNearItsStart) {
  // 360 degrees at 25 deg bank and 250 kt at 5000 ft: the circle closes on itself.
  StartInAir(47.0, -122.0, 5000.0, 250.0, 0.0);
  const auto start = State().position;
  aircraft_->CommandBank(25.0);
  double turned = 0.0, last = State().trueHeadingDeg;
  while (turned < 360.0) {
    sim_.AdvanceToNextFrame();
    turned += HeadingChange(last, State().trueHeadingDeg);
    last = State().trueHeadingDeg;
  }
  // The roll-in offsets the circle's centre a little: back within 0.3 nm.
  const double dLat = (State().position.latitudeDeg - start.latitudeDeg) * 60.0;
  const double dLon = (State().position.longitudeDeg - start.longitudeDeg) * 60.0 * std::cos(47.0 * kRad);
  EXPECT_LT(std::hypot(dLat, dLon), 0.3);
  EXPECT_GT(State().distanceFlownNm, 3.0);
}

TEST_F(AircraftTest, TheSameCommandsGiveTheSameTurnBitForBit) {
  // Stepped directly, 55 ms a step, away from the simulator's clock.
  auto fly = [this] {
    sim::aircraft::Aircraft a(*model_);
    for (int t = 0; t < 3; ++t) a.SetFuel(t, 3000.0);
    a.StartInAir({{47.0, -122.0}, 5000.0, 250.0, 45.0});
    a.CommandBank(-25.0);
    for (int i = 0; i < 700; ++i) a.Step(55, {});
    a.CommandBank(10.0);
    for (int i = 0; i < 400; ++i) a.Step(55, {});
    return a.State();
  };
  const auto a = fly();
  const auto b = fly();
  EXPECT_EQ(a.trueHeadingDeg, b.trueHeadingDeg);
  EXPECT_EQ(a.bankDeg, b.bankDeg);
  EXPECT_EQ(a.position.latitudeDeg, b.position.latitudeDeg);
  EXPECT_EQ(a.position.longitudeDeg, b.position.longitudeDeg);
  EXPECT_NE(a.trueHeadingDeg, 45.0);
}

TEST_F(AircraftTest, ParkedAircraftNeitherRollsNorTurns) {
  aircraft_->StartParked({{47.0, -122.0}, 160.0});
  Attach();
  aircraft_->CommandBank(25.0);
  Fly(10000);
  EXPECT_EQ(State().bankDeg, 0.0);
  EXPECT_EQ(State().trueHeadingDeg, 160.0);
}

}  // namespace
