// The stand-in aircraft's motion over the sphere: against GeographicLib's rhumb
// line, through wind, and repeated bit for bit.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "aircraft_fixture.h"
#include "common/sim/sim_tokens.h"

namespace {

constexpr double kSphereRadiusM = 3438.0 * 1852.0;

TEST_F(AircraftTest, AnHourAtConstantHeadingFollowsTheRhumbLine) {
  StartInAir(40.0, -30.0, 35000.0, 260.0, 57.0);
  const double lat0 = State().position.latitudeDeg, lon0 = State().position.longitudeDeg;
  Fly(3600 * 1000);
  const double lat = Token(simtoken::kLatitude) / 111130.40236;
  double lon = Token(simtoken::kLongitude) / 781874922259.2;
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
    EXPECT_NEAR(Token(simtoken::kWindEast) * 1.9394, c.windKt * std::sin((c.windFromDeg + 180) * rad), 1e-9);
    EXPECT_NEAR(Token(simtoken::kWindNorth) * 1.9394, c.windKt * std::cos((c.windFromDeg + 180) * rad), 1e-9);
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
  EXPECT_NEAR(Token(simtoken::kWindEast) * 1.9394, 20.0, 1e-9);
  EXPECT_NEAR(Token(simtoken::kWindNorth) * 1.9394, -40.0, 1e-9);
}

// A flight in a simulator of its own, from the files to the last frame: every
// token the simulator holds, frame by frame.
std::vector<std::vector<double>> FlyOnce(const std::filesystem::path& simRoot) {
  sim::Simulator sim;
  host::SetSimRoot(simRoot);
  auto model = sim::ReadAircraftFiles([] { return -1.0; });
  sim::aircraft::Aircraft aircraft(*model);
  aircraft.SetWindLayer({5000.0, 200.0, 30.0});
  aircraft.SetWindLayer({15000.0, 250.0, 70.0});
  aircraft.SetIsaDeviation(7.0);
  aircraft.SetClock({100, 23 * 3600 + 59 * 60});
  for (int t = 0; t < 3; ++t) aircraft.SetFuel(t, 3000.0 + 1000.0 * t);
  aircraft.StartInAir({{47.5, -122.3}, 8000.0, 250.0, 160.0});
  sim::aircraft::AttachToSimulator(aircraft, sim);
  aircraft.CommandVerticalSpeed(2000.0, 12000.0);
  sim.TriggerKeyEvent(0x100A1, 14000);
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 3000; ++i) {
    sim.AdvanceToNextFrame();
    std::vector<double> row;
    for (const auto& [id, value] : sim.Tokens()) {
      row.push_back(id);
      row.push_back(value);
    }
    rows.push_back(row);
  }
  sim::aircraft::DetachFromSimulator(sim);
  return rows;
}

TEST(AircraftRuns, TwoIdenticalRunsGiveIdenticalTokenLogs) {
  avtest::TempSimFolder root("aircraft_runs");
  std::filesystem::create_directories(root.AircraftFolder());
  for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"}) {
    std::filesystem::copy_file(avtest::SourceDir() / "data" / "aircraft" / name, root.AircraftFolder() / name);
  }
  const auto first = FlyOnce(root.Path());
  const auto second = FlyOnce(root.Path());
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // The flight did something: it climbed to its altitude, burned fuel, and the
  // clock passed midnight into the next day.
  const auto token = [&](int id) {
    for (size_t k = 0; k + 1 < first.back().size(); k += 2) {
      if (first.back()[k] == id) return first.back()[k + 1];
    }
    return -1.0;
  };
  EXPECT_EQ(token(74), 12000.0);
  EXPECT_LT(token(304), 4000.0);
  EXPECT_EQ(token(8), 101.0);
  EXPECT_EQ(token(6), 0.0);
}

}  // namespace
