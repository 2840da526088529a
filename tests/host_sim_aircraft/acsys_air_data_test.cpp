// acsys loaded beside the stand-in aircraft: the air data it publishes from the
// aircraft's tokens, and what the systems module senses of the aircraft.
#include <gtest/gtest.h>

#include <string>

#include "aircraft_fixture.h"
#include "common/acsys/air_data_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "peers/systems/systems_peer.h"

namespace {

class AcsysBesideAircraftTest : public AircraftTest {
 protected:
  AcsysBesideAircraftTest() {
    EXPECT_TRUE(peer_.Start());
    // The callback reads sim_, a base class member, which outlives peer_.
    peer_.SetSimulatorVariables([this](int32_t token) { return sim_.Token(static_cast<GAUGE_TOKEN>(token)); });
    peer_.SetFollowAircraft(true);
    sim_.AddFrameHook([this](uint64_t) { peer_.Tick(sim_.FramePeriodMs()); });
  }
  ~AcsysBesideAircraftTest() override {
    // The base destructor detaches too, but it runs only after peer_ is gone.
    sim::aircraft::DetachFromSimulator(sim_);
    while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
    // Stopped last, so the peer is still running while the modules unload.
    peer_.Stop();
  }
  void LoadAcsys() {
    std::string error;
    ASSERT_NE(sim_.LoadModule(avtest::ModuleDir() / "acsys.so", &error), nullptr) << error;
    ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", "", sim::CanvasKind::kRecording, &error), nullptr) << error;
  }
  const AirDataRecord& AirData() { return *peer_.Block()->systems()->airData; }

  systems::SystemsPeer peer_;
};

TEST_F(AcsysBesideAircraftTest, PublishedCalibratedAirspeedIsTheAircrafts) {
  LoadAcsys();
  // AirData() dereferences this pointer without a check, so null has to be ruled out first.
  ASSERT_NE(peer_.Block()->systems()->airData, nullptr);
  struct Case {
    double altitudeFt, casKt, deviationC;
  };
  const Case cases[] = {{1500, 180, 0}, {10000, 250, 0}, {18000, 320, 10}, {29000, 300, 0}, {41000, 240, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitudeFt);
    // Must come before the start, which converts the calibrated airspeed to a true airspeed
    // through the air at that altitude.
    aircraft_->SetIsaDeviation(c.deviationC);
    StartInAir(47.0, -122.0, c.altitudeFt, c.casKt, 270.0);
    Fly(1000);
    EXPECT_NEAR(AirData().calibratedAirspeed, State().calibratedAirspeedKt, 0.1);
    EXPECT_NEAR(AirData().altitude, State().altitudeFt, 1e-9);
    EXPECT_NEAR(AirData().outsideAirTemperature, State().air.oatC, 1e-9);
  }
}

TEST_F(AcsysBesideAircraftTest, EnginesOfTheAircraftRunInAcsysEngineModel) {
  // Without the run flags and the fuel-control switches the start model keeps the
  // engines in their start phase.
  LoadAcsys();
  StartInAir(47.0, -122.0, 12000.0, 270.0, 0.0);
  Fly(30 * 1000);
  const SystemsRecord& s = *peer_.Block()->systems();
  for (int e = 0; e < 2; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(s.engineStartPhase[e], 0);
    // The lever token is a fraction and the reference a percentage: 0.8 is compared as 80. Both
    // engines are held to engine 1's lever, so the two levers must stand alike.
    EXPECT_NEAR(s.throttleReference[e], Token(simtoken::kEngine1Lever) * 100.0, 1e-3);
  }
  // The indication follows the aircraft's N1 (the right one is shown 0.1 % high).
  EXPECT_NEAR(s.engineN1[0], Token(simtoken::kEngine1N1), 0.5);
  EXPECT_NEAR(s.engineN1[1], Token(simtoken::kEngine2N1) * 1.001, 0.5);
  EXPECT_NEAR(AirData().totalThrust, Token(simtoken::kEngine1Thrust) + Token(simtoken::kEngine2Thrust), 1e-6);
  // Both count the weight the same way: empty, payload and fuel at 6.7 lb/gal.
  EXPECT_NEAR(AirData().grossWeight * 1000.0, aircraft_->GrossWeightLb(), 1e-6 * aircraft_->GrossWeightLb());
}

TEST_F(AcsysBesideAircraftTest, SystemsModuleSensesTheFlyingAircraft) {
  aircraft_->SetTerrainElevation(1200.0);
  // acsys is not loaded here, so the records read below are filled without it.
  StartInAir(45.5, -122.6, 9000.0, 250.0, 135.0);
  Fly(1000);
  const SystemsBlock& block = *peer_.Block();
  const IrsRecord& irs = *block.irs();
  for (int unit = 0; unit < IRS_COUNT; ++unit) {
    EXPECT_NEAR(irs.irsLatitude[unit], State().position.latitudeDeg, 1e-9);
    EXPECT_NEAR(irs.irsLongitude[unit], State().position.longitudeDeg, 1e-9);
    EXPECT_NEAR(irs.irsHeading[unit], 135.0, 1e-9);
    EXPECT_EQ(irs.irsMode[unit], IRS_MODE_NAV);
  }
  // Height over the terrain set above: 7800 ft.
  EXPECT_NEAR(block.autoflight()->radioAltitude, 9000.0 - 1200.0, 1e-9);
  EXPECT_EQ(block.antiIce()->fuelControlLeft, 1);
  EXPECT_EQ(block.antiIce()->fuelControlRight, 1);
  EXPECT_EQ(irs.engineRunLeft, 1);
  EXPECT_EQ(irs.engineRunRight, 1);
}

}  // namespace
