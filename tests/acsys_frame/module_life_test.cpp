// The built acsys module in the simulator stand-in, bound to the systems module:
// module start, the AT gauge's timers, the gate, and module end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModule = avtest::ModuleDir() / "acsys.so";
const fs::path kSampleAircraft = avtest::SourceDir() / "data" / "aircraft";

// Each test gets its own simulator, systems peer and temporary simulator folder. The peer is not
// started here: a test calls Start before Load, because the module binds to the peer's block when
// it loads.
class AcsysModuleTest : public ::testing::Test {
 protected:
  // The aircraft files are copied into the temporary folder before it is made current, so they are
  // in place when a test loads the module, which builds its performance model from them.
  void SetUp() override {
    const fs::path aircraft = root_.AircraftFolder();
    fs::create_directories(aircraft);
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"}) fs::copy_file(kSampleAircraft / name, aircraft / name);
    root_.MakeCurrent();
  }
  // Modules are unloaded before the peer stops, because module end still clears the pointers it
  // published in the peer's block. This also covers a test that left early on a failed assertion.
  void TearDown() override {
    while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
    peer_.Stop();
  }
  // A failed ASSERT inside this helper returns from the helper only; the calling test goes on.
  void Load() {
    std::string error;
    ASSERT_NE(sim_.LoadModule(kModule, &error), nullptr) << error;
  }
  SystemsRecord* Systems() { return peer_.Block()->systems(); }

  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"acsys_module"};
};

TEST_F(AcsysModuleTest, StartWritesTheDocumentedValuesAndPublishesItsRecords) {
  ASSERT_TRUE(peer_.Start());
  Load();
  EXPECT_TRUE(host::MessageBoxes().empty());
  const SystemsRecord& s = *Systems();
  const std::pair<int32_t, int32_t> values[] = {
      {s.thrustReferenceMode, 1}, {s.constraintAltitude, 99999}, {s.vnavRecalcRequest, 0},
      {s.polarRegion, 0},         {s.liftoffTick, -1200},
  };
  for (const auto& [actual, expected] : values) EXPECT_EQ(actual, expected);

  const void* published[] = {s.performanceData, s.airData, s.descentPath, s.trafficArray,
                             s.tcasAdvisory, s.trafficCount};
  // Each pointer is compared with those before it, so every pair is checked once and no two fields
  // may share a record.
  for (size_t i = 0; i < std::size(published); ++i) {
    ASSERT_NE(published[i], nullptr) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(published[i], published[j]) << i << " " << j;
  }
  // No navigation files are loaded yet: zero counts and null pointers.
  EXPECT_EQ(s.navDatabase.airportCount, 0);
  EXPECT_EQ(s.navDatabase.airportLat, nullptr);
  EXPECT_EQ(*s.trafficCount, 0);
}

// The model is read from the flight-model file first, and Aircraft.cfg then replaces the values it
// also holds. The station loads add up to 44880 forward and 26500 aft; the aspect ratio is span
// squared over wing area, 156.1 x 156.1 / 3050, or about 7.99.
TEST_F(AcsysModuleTest, PerformanceModelFromTheFlightModelFileAndAircraftCfgOverIt) {
  ASSERT_TRUE(peer_.Start());
  Load();
  const PerformanceModel& m = *Systems()->performanceData;
  EXPECT_EQ(m.engineCount, 2);                   // flight-model file only
  EXPECT_GT(m.thrustTable.rows, 1);              // flight-model file only
  EXPECT_NE(m.cmElevator, 0.0);                  // flight-model file only
  EXPECT_EQ(m.staticThrust, 61500.0);            // Aircraft.cfg over the file's 60000
  EXPECT_EQ(m.fuelFlowScalar, 0.5);              // fuel_flow_scalar 1.0 x 0.5
  EXPECT_EQ(m.emptyWeight, 197000.0);
  EXPECT_EQ(m.payloadForward, 3060.0 + 14620 + 13090 + 14110);
  EXPECT_EQ(m.payloadAft, 8000.0 + 6500 + 6000 + 4500 + 1500);
  EXPECT_NEAR(m.aspectRatio, 156.1 * 156.1 / 3050, 1e-9);
}

// The timers belong to the module and not to a gauge: the first connect starts all three, the
// second adds none, and module end stops them.
TEST_F(AcsysModuleTest, TwoConnectsOfTheAtGaugeStartExactlyThreeTimers) {
  ASSERT_TRUE(peer_.Start());
  Load();
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT_CAPT", ""), nullptr);
  EXPECT_EQ(host::LiveTimerCount(), 3u);
  ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT_FO", ""), nullptr);
  EXPECT_EQ(host::LiveTimerCount(), 3u);
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  EXPECT_EQ(host::LiveTimerCount(), 0u);
}

// The fuel cut, the day and the APU selector give the timers something to act on, so an unchanged
// record shows that the gate held them back and not that there was nothing to do.
TEST_F(AcsysModuleTest, TimersDoNothingBeforeTheSimulationRuns) {
  ASSERT_TRUE(peer_.Start());
  Load();
  peer_.Sound().ClearLog();  // module start registers the aural channels; no tick may play
  ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
  sim_.SetToken(simtoken::kEngine1FuelCut.id, 1);  // a fuel cut would otherwise be sent
  sim_.SetToken(simtoken::kUtcDay.id, 3);
  peer_.Block()->apu()->apuSelector = 1;
  // The whole record is kept as raw bytes, so a write to any of its fields shows up, not just to
  // those the test names.
  std::vector<unsigned char> before(sizeof(SystemsRecord));
  std::memcpy(before.data(), Systems(), before.size());
  const AirDataRecord airBefore = *Systems()->airData;

  sim_.Advance(2000);
  EXPECT_EQ(std::memcmp(before.data(), Systems(), before.size()), 0);
  EXPECT_EQ(std::memcmp(&airBefore, Systems()->airData, sizeof airBefore), 0);
  EXPECT_TRUE(sim_.KeyEvents().empty());
  EXPECT_TRUE(peer_.SoundLog().empty());

  // A non-zero ambient pressure opens the gate. The mach token is scaled by 20480, so 10240 must
  // come out as mach 0.5, and the inputs set earlier now have their effect on the APU and the key
  // events.
  sim_.SetToken(simtoken::kAmbientPressure.id, 16384);  // the simulation runs
  sim_.SetToken(simtoken::kMach.id, 0.5 * 20480);
  sim_.SetToken(simtoken::kAltitudeFt.id, 12000);
  sim_.Advance(500);
  EXPECT_DOUBLE_EQ(Systems()->airData->mach, 0.5);
  EXPECT_EQ(Systems()->airData->altitude, 12000);
  EXPECT_GT(Systems()->apuN1, 0.0f);
  EXPECT_FALSE(sim_.KeyEvents().empty());
}

TEST_F(AcsysModuleTest, EndClearsEveryPublishedPointer) {
  ASSERT_TRUE(peer_.Start());
  Load();
  ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
  // The record lives in the peer's block, not in the module, so this pointer can still be read
  // after the unload.
  SystemsRecord* s = Systems();
  // A non-zero count is planted so that the comparison with an empty structure proves that module
  // end wipes the arrays, rather than finding them as they were at the start.
  s->navDatabase.navaidCount = 7;  // as the navigation arrays would publish
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  const void* published[] = {s->performanceData, s->airData, s->descentPath,
                             s->trafficArray, s->tcasAdvisory, s->trafficCount};
  for (const void* p : published) EXPECT_EQ(p, nullptr);
  const NavDatabaseArrays none{};
  EXPECT_EQ(std::memcmp(&s->navDatabase, &none, sizeof none), 0);
  EXPECT_EQ(host::LiveTimerCount(), 0u);
}

TEST_F(AcsysModuleTest, FailedBindingStartsNoTimersAndEndsSafely) {
  struct Case {
    const char* what;
    systems::PeerOptions options;
  };
  Case cases[] = {{"no window", {}}, {"no module", {}}, {"old version", {}}};
  // Each case breaks one condition of the binding and leaves the other options at their defaults.
  cases[0].options.createWindow = false;
  cases[1].options.registerModule = false;
  cases[2].options.version = 201;
  for (const Case& c : cases) {
    // The reset comes first in each round, so the one message box and one quit request expected
    // below belong to this case alone.
    host::Reset();
    root_.MakeCurrent();
    ASSERT_TRUE(peer_.Start(c.options)) << c.what;
    Load();
    EXPECT_EQ(host::MessageBoxes().size(), 1u) << c.what;
    EXPECT_EQ(host::QuitRequests().size(), 1u) << c.what;
    ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
    // The gate is opened on purpose: the timers must be missing because the binding failed, not
    // idle because the simulation is stopped.
    sim_.SetToken(simtoken::kAmbientPressure.id, 16384);
    sim_.Advance(300);
    EXPECT_EQ(host::LiveTimerCount(), 0u) << c.what;
    EXPECT_TRUE(sim_.UnloadModule("acsys")) << c.what;
    // The peer may have no block in some of these cases, so the pointer is checked before it is
    // used.
    if (SystemsBlock* block = peer_.Block()) {
      EXPECT_EQ(block->systems()->performanceData, nullptr) << c.what;
    }
    peer_.Stop();
  }
}

// The simulation runs and the module is unloaded before the search, so a settings file written at
// start, by a timer or at module end would be found anywhere under the folder.
TEST_F(AcsysModuleTest, PlainBuildTouchesNoHardwareCduSettings) {
  ASSERT_TRUE(peer_.Start());
  Load();
  ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
  sim_.SetToken(simtoken::kAmbientPressure.id, 16384);
  sim_.Advance(1000);
  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  for (const auto& entry : fs::recursive_directory_iterator(root_))
    EXPECT_NE(entry.path().filename(), "B767-300.ini") << entry.path();
}

}  // namespace
