// The takeoff in a crosswind: the stand-in aircraft's roll down the runway and
// the systems module's TO roll mode after liftoff, the autopilot flying the
// aircraft through its tokens as the simulator runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aircraft_fixture.h"
#include "common/sim/sim_tokens.h"
#include "peers/systems/systems_peer.h"

// Named: the test sources are built as one unit beside other anonymous helpers.
namespace takeoff_crosswind {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kEarthRadiusNm = 3438.0;
constexpr double kRunwayLat = 47.4638, kRunwayLon = -122.3079, kRunwayElevationFt = 433.0;

// b - a folded into -180..180.
double Difference(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// Distance (nm) right of the rhumb line from the runway threshold along a true
// track: straight on the Mercator chart, scaled back at the present latitude.
double CrossTrackNm(const sim::aircraft::GeoPosition& p, double trackDeg) {
  auto mercatorY = [](double lat) { return std::log(std::tan(std::numbers::pi / 4.0 + lat * kRad / 2.0)); };
  const double dx = (p.longitudeDeg - kRunwayLon) * kRad;
  const double dy = mercatorY(p.latitudeDeg) - mercatorY(kRunwayLat);
  return (dx * std::cos(trackDeg * kRad) - dy * std::sin(trackDeg * kRad)) * kEarthRadiusNm *
         std::cos(p.latitudeDeg * kRad);
}

struct Takeoff {
  double runwayDeg, windFromDeg, windKt;
};

// Takeoffs from the KSEA 16L threshold of the sample world on a runway
// heading in a constant wind.
const Takeoff kTakeoffs[] = {
    {180.0, 0.0, 0.0},     {180.0, 250.0, 25.0}, {180.0, 110.0, 25.0}, {163.0, 250.0, 25.0},
    {180.0, 270.0, 40.0},  {340.0, 30.0, 30.0},  {180.0, 180.0, 30.0}, {90.0, 10.0, 35.0},
};

class TakeoffCrosswindTest : public AircraftTest {
 protected:
  TakeoffCrosswindTest() {
    peer_.SetSimulatorVariables([this](int32_t token) { return sim_.Token(static_cast<GAUGE_TOKEN>(token)); });
    peer_.SetFollowAircraft(true);
    peer_.SetFlightControls({[this](double bank) { aircraft_->CommandBank(bank); },
                             [this](const systems::PitchCommand& c) {
                               aircraft_->CommandVerticalLaw(c);
                             }});
    sim_.AddFrameHook([this](uint64_t) { peer_.Tick(sim_.FramePeriodMs()); });
  }
  ~TakeoffCrosswindTest() override {
    sim::aircraft::DetachFromSimulator(sim_);
    peer_.SetFlightControls({});
    peer_.Stop();
  }

  // Parked on the threshold with full levers, the wind set, the MCP set and
  // TO/GA pressed as the pilot does; then the brakes are released.
  void LineUpAndRelease(const Takeoff& t) {
    peer_.Stop();
    ASSERT_TRUE(peer_.Start());
    aircraft_->SetTerrainElevation(kRunwayElevationFt);
    aircraft_->ClearWind();
    if (t.windKt > 0.0) aircraft_->SetWindLayer({0.0, t.windFromDeg, t.windKt});
    aircraft_->StartParked({{kRunwayLat, kRunwayLon}, t.runwayDeg});
    Attach();
    sim_.SetToken(simtoken::kEngine1Lever.id, 1.0);
    sim_.SetToken(simtoken::kEngine2Lever.id, 1.0);
    ASSERT_TRUE(peer_.SetMcpSpeed(150));
    ASSERT_TRUE(peer_.SetMcpAltitude(10000.0));
    ASSERT_TRUE(peer_.PressToga());
    ASSERT_EQ(peer_.Block()->autoflight()->rollMode, ROLL_MODE_TO);
    aircraft_->BeginTakeoffRoll(150.0);
  }
  const AutoflightRecord& Autoflight() { return *peer_.Block()->autoflight(); }

  systems::SystemsPeer peer_;
};

// The wheels carry the aircraft along the runway heading: no wind moves it
// sideways on the ground, and the autopilot keeps the wings level there.
TEST_F(TakeoffCrosswindTest, TheRollRunsAlongTheRunwayHeadingWhateverTheWind) {
  for (const Takeoff& t : kTakeoffs) {
    SCOPED_TRACE(testing::Message() << "runway " << t.runwayDeg << " wind " << t.windFromDeg << "/" << t.windKt);
    LineUpAndRelease(t);
    int frames = 0;
    double maxCross = 0.0, maxTrackError = 0.0, maxBank = 0.0, maxSpeedError = 0.0;
    while (State().onGround && frames < 3000) {
      sim_.AdvanceToNextFrame();
      ++frames;
      if (!State().onGround) break;
      maxCross = std::max(maxCross, std::fabs(CrossTrackNm(State().position, t.runwayDeg)));
      maxTrackError = std::max(maxTrackError, std::fabs(Difference(t.runwayDeg, State().trackDeg)));
      maxBank = std::max(maxBank, std::fabs(aircraft_->CommandedBankDeg()));
      maxSpeedError = std::max(maxSpeedError, std::fabs(State().groundSpeedKt - State().trueAirspeedKt));
      EXPECT_EQ(State().trueHeadingDeg, t.runwayDeg);
    }
    ASSERT_FALSE(State().onGround);
    EXPECT_GT(State().distanceFlownNm, 0.3);
    EXPECT_LT(maxCross, 1e-6);
    EXPECT_LT(maxTrackError, 1e-9);
    EXPECT_LT(maxSpeedError, 1e-9);
    EXPECT_EQ(maxBank, 0.0);
  }
}

// After liftoff TO holds the runway's track, the heading turned into the wind;
// in calm air it flies the runway heading wings level, as it always did.
TEST_F(TakeoffCrosswindTest, AfterLiftoffToHoldsTheRunwayTrackForAMinute) {
  for (const Takeoff& t : kTakeoffs) {
    SCOPED_TRACE(testing::Message() << "runway " << t.runwayDeg << " wind " << t.windFromDeg << "/" << t.windKt);
    LineUpAndRelease(t);
    int frames = 0;
    while (State().onGround && frames < 3000) {
      sim_.AdvanceToNextFrame();
      ++frames;
    }
    ASSERT_FALSE(State().onGround);
    sim_.SetToken(simtoken::kEngine1Lever.id, 0.7);
    sim_.SetToken(simtoken::kEngine2Lever.id, 0.7);
    const uint64_t liftoffMs = State().elapsedMs;
    double maxCross = 0.0, maxSettledTrackError = 0.0, maxHeadingChange = 0.0, maxBank = 0.0;
    while (State().elapsedMs < liftoffMs + 60000) {
      sim_.AdvanceToNextFrame();
      maxCross = std::max(maxCross, std::fabs(CrossTrackNm(State().position, t.runwayDeg)));
      maxHeadingChange = std::max(maxHeadingChange, std::fabs(Difference(t.runwayDeg, State().trueHeadingDeg)));
      maxBank = std::max(maxBank, std::fabs(State().bankDeg));
      if (State().elapsedMs >= liftoffMs + 20000) {
        maxSettledTrackError = std::max(maxSettledTrackError, std::fabs(Difference(t.runwayDeg, State().trackDeg)));
      }
    }
    EXPECT_EQ(Autoflight().rollMode, ROLL_MODE_TO);
    EXPECT_EQ(Autoflight().pitchMode, PITCH_MODE_TO);
    EXPECT_GT(State().altitudeFt, kRunwayElevationFt + 1000.0);
    EXPECT_LT(maxSettledTrackError, 1.0);
    EXPECT_LT(std::fabs(Difference(t.runwayDeg, State().trackDeg)), 0.1);
    // The drift of the few seconds the heading takes to turn into the wind
    // stays: about 0.0015 nm per knot of crosswind (wings level it grows by
    // the crosswind each hour, 0.39 nm in the minute at 23.5 kt).
    const double crosswindKt = std::fabs(t.windKt * std::sin((t.windFromDeg - t.runwayDeg) * kRad));
    EXPECT_LT(maxCross, 0.001 + 0.002 * crosswindKt);
    EXPECT_LE(maxBank, systems::kTakeoffBankLimitDeg + 1e-9);
    if (t.windKt == 0.0) {
      EXPECT_LT(maxHeadingChange, 1e-6);
      EXPECT_LT(maxBank, 1e-6);
    }
  }
}

}  // namespace takeoff_crosswind
