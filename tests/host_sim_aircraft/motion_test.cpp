// The stand-in aircraft's motion over the sphere: against GeographicLib's rhumb
// line, through wind, and repeated bit for bit.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <numbers>
#include <vector>

#include "aircraft_fixture.h"
#include "host/sim/aircraft/aircraft_tokens.h"

namespace {

constexpr double kSphereRadiusM = 3438.0 * 1852.0;

TEST_F(AircraftTest, AnHourAtConstantHeadingFollowsTheRhumbLine) {
  StartInAir(40.0, -30.0, 35000.0, 260.0, 57.0);
  const double lat0 = State().position.latitudeDeg, lon0 = State().position.longitudeDeg;
  Fly(3600 * 1000);
  const double lat = Token(71) / 111130.40236;
  double lon = Token(72) / 781874922259.2;
  if (lon > 180.0) lon -= 360.0;

  const GeographicLib::Rhumb rhumb(kSphereRadiusM, 0.0);
  double expectLat = 0, expectLon = 0;
  rhumb.Direct(lat0, lon0, 57.0, State().distanceFlownNm * 1852.0, expectLat, expectLon);
  const GeographicLib::Geodesic sphere(kSphereRadiusM, 0.0);
  double missM = 0;
  sphere.Inverse(lat, lon, expectLat, expectLon, missM);
  EXPECT_LT(missM / 1852.0, 0.01);
  // It went somewhere: several hundred miles north-east.
  EXPECT_GT(State().distanceFlownNm, 400.0);
  EXPECT_GT(lat, lat0 + 3.0);
  EXPECT_GT(lon, lon0 + 5.0);
}

TEST_F(AircraftTest, GroundSpeedAndTrackAreTheWindTriangle) {
  struct Case {
    double headingDeg, windFromDeg, windKt;
  };
  const Case cases[] = {{90, 0, 40}, {0, 270, 80}, {225, 225, 100}, {300, 120, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headingDeg);
    aircraft_->ClearWind();
    aircraft_->SetWindLayer({0.0, c.windFromDeg, c.windKt});
    StartInAir(10.0, 20.0, 20000.0, 300.0, c.headingDeg);
    const auto startPos = State().position;
    Fly(60 * 1000);
    const double tas = State().trueAirspeedKt;
    const double rad = std::numbers::pi / 180.0;
    // Air vector plus the velocity the wind blows with (toward from + 180).
    const double east = tas * std::sin(c.headingDeg * rad) + c.windKt * std::sin((c.windFromDeg + 180) * rad);
    const double north = tas * std::cos(c.headingDeg * rad) + c.windKt * std::cos((c.windFromDeg + 180) * rad);
    double track = std::atan2(east, north) / rad;
    if (track < 0) track += 360.0;
    EXPECT_NEAR(State().groundSpeedKt, std::hypot(east, north), 1e-6);
    EXPECT_NEAR(State().trackDeg, track, 1e-6);
    // The wind tokens carry the same wind, as the FMC converts them.
    EXPECT_NEAR(Token(345) * 1.9394, c.windKt * std::sin((c.windFromDeg + 180) * rad), 1e-9);
    EXPECT_NEAR(Token(347) * 1.9394, c.windKt * std::cos((c.windFromDeg + 180) * rad), 1e-9);
    // The position moved along the track, not the heading.
    const GeographicLib::Rhumb rhumb(kSphereRadiusM, 0.0);
    double s12 = 0, azi = 0;
    rhumb.Inverse(startPos.latitudeDeg, startPos.longitudeDeg, State().position.latitudeDeg,
                  State().position.longitudeDeg, s12, azi);
    if (azi < 0) azi += 360.0;
    EXPECT_NEAR(azi, track, 0.05);
  }
}

TEST_F(AircraftTest, WindBetweenLayersIsLinearInItsComponents) {
  aircraft_->SetWindLayer({10000.0, 270.0, 40.0});
  aircraft_->SetWindLayer({30000.0, 360.0, 80.0});
  StartInAir(10.0, 20.0, 20000.0, 300.0, 0.0);
  sim_.AdvanceToNextFrame();
  // From the west at 40 kt blows east (+40 east); from the north at 80 blows south.
  EXPECT_NEAR(Token(345) * 1.9394, 20.0, 1e-9);
  EXPECT_NEAR(Token(347) * 1.9394, -40.0, 1e-9);
}

// Every token the aircraft writes, and its levers, frame by frame.
std::vector<std::vector<double>> TokenLog(sim::Simulator& sim, int frames) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < frames; ++i) {
    sim.AdvanceToNextFrame();
    std::vector<double> row;
    for (int32_t id : sim::aircraft::AircraftTokenIds()) row.push_back(sim.Token(id));
    row.push_back(sim.Token(558));
    row.push_back(sim.Token(568));
    rows.push_back(row);
  }
  return rows;
}

TEST_F(AircraftTest, TwoIdenticalRunsGiveIdenticalTokenLogs) {
  auto run = [this]() {
    sim_.SetToken(558, 0.0);
    aircraft_->ClearWind();
    aircraft_->SetWindLayer({5000.0, 200.0, 30.0});
    aircraft_->SetWindLayer({15000.0, 250.0, 70.0});
    aircraft_->SetFuel(0, 5000.0);
    aircraft_->SetFuel(1, 8000.0);
    aircraft_->SetFuel(2, 5000.0);
    StartInAir(47.5, -122.3, 8000.0, 250.0, 160.0);
    aircraft_->CommandVerticalSpeed(2000.0, 12000.0);
    sim_.TriggerKeyEvent(0x100A1, 14000);
    return TokenLog(sim_, 3000);
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // The flight did something: it reached its altitude and burned fuel.
  EXPECT_EQ(State().altitudeFt, 12000.0);
  EXPECT_LT(State().fuelGal[1], 8000.0);
}

}  // namespace
