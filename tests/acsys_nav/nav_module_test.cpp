// The built acsys module on the sample world: the arrays it publishes at start
// and the stations its 500 ms tick finds around the aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/fmc_pointer_table.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModule = avtest::ModuleDir() / "acsys.so";

class AcsysNavModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_.NavFolder());
    for (const char* name : {"airports.dat", "wpNavAID.txt", "wpNavFIX.txt"}) {
      fs::copy_file(avtest::SourceDir() / "data" / "navdata" / name, root_.NavFolder() / name);
    }
    root_.MakeCurrent();
    ASSERT_TRUE(peer_.Start());
  }
  void TearDown() override {
    while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
    peer_.Stop();
  }
  void LoadAndRun() {
    std::string error;
    ASSERT_NE(sim_.LoadModule(kModule, &error), nullptr) << error;
    ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
    sim_.SetToken(simtoken::kAmbientPressure.id, 16384);
  }
  void FlyAt(double latDeg, double lonDeg, double feet) {
    sim_.SetToken(simtoken::kLatitude.id, latDeg * 111130.40236);
    sim_.SetToken(simtoken::kLongitude.id, (lonDeg < 0 ? lonDeg + 360.0 : lonDeg) * 781874922259.2);
    sim_.SetToken(simtoken::kAltitudeFt.id, feet);
    sim_.SetToken(simtoken::kRadioAltitudeM.id, (feet + 17.0) * 0.3048);
  }
  SystemsRecord& Systems() { return *peer_.Block()->systems(); }
  std::string Ident(int k) { return Systems().nearbyNavaids[k].kind == 0 ? "-" : Systems().nearbyNavaids[k].ident; }

  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"acsys_nav_module"};
};

TEST_F(AcsysNavModuleTest, StartPublishesOneEntryPerDataLineAndEndClearsThem) {
  LoadAndRun();
  const NavDatabaseArrays& nav = Systems().navDatabase;
  // airports.dat has two comment lines; the other two files none.
  EXPECT_EQ(nav.airportCount, 11);
  EXPECT_EQ(nav.navaidCount, 32);
  EXPECT_EQ(nav.waypointCount, 18);
  ASSERT_NE(nav.airportIdent, nullptr);
  EXPECT_STREQ(nav.airportIdent, "KPDX");
  EXPECT_FLOAT_EQ(nav.airportLat[3], 47.450031f);
  ASSERT_NE(nav.navaidKind, nullptr);
  EXPECT_STREQ(nav.navaidIdent + 15 * NAVAID_IDENT_STRIDE, "IWW  ");
  EXPECT_EQ(nav.navaidKind[15], NAVAID_KIND_ILS_DME);
  EXPECT_STREQ(nav.navaidIdent + 3 * NAVAID_IDENT_STRIDE, "YKM  ");
  EXPECT_EQ(nav.navaidKind[3], NAVAID_KIND_OTHER);  // NDB
  EXPECT_FLOAT_EQ(nav.navaidFrequency[0], 117.40f);
  EXPECT_STREQ(nav.waypointIdent + 11 * WAYPOINT_IDENT_STRIDE, "LNG24");  // after a 24-character name

  ASSERT_TRUE(sim_.UnloadModule("acsys"));
  EXPECT_EQ(nav.airportCount, 0);
  EXPECT_EQ(nav.navaidLat, nullptr);
  EXPECT_EQ(nav.waypointIdent, nullptr);
}

TEST_F(AcsysNavModuleTest, ScanAtSeattleFindsPaineBelowEighteenThousandFeetOnly) {
  LoadAndRun();
  FlyAt(47.45, -122.31, 10000);
  sim_.Advance(500);
  // Without the FMC both receivers show the nearest stations.
  EXPECT_EQ(Ident(2), "PAE  ");
  EXPECT_EQ(Systems().nearbyNavaids[2].kind, NAVAID_KIND_VOR_DME);
  EXPECT_EQ(Ident(3), "PAE  ");
  EXPECT_EQ(Systems().nearbyNavaids[3].kind, NAVAID_KIND_DME);
  EXPECT_EQ(Ident(4), "-");
  EXPECT_EQ(Ident(0), "PAE  ");
  EXPECT_NEAR(Systems().nearbyNavaids[2].distance, 28.3, 0.3);

  // The low-altitude VOR/DME is refused above 18000 ft; the high one far south is received.
  FlyAt(47.45, -122.31, 20000);
  sim_.Advance(3000);
  EXPECT_EQ(Systems().nearbyNavaids[2].kind, NAVAID_KIND_DME);
  EXPECT_EQ(Ident(3), "UBG  ");
  EXPECT_EQ(Ident(4), "-");

  // On the ground nothing is received.
  FlyAt(47.45, -122.31, -17);
  sim_.Advance(3000);
  EXPECT_EQ(Ident(2), "-");
  EXPECT_EQ(Ident(0), "-");
}

TEST_F(AcsysNavModuleTest, TunedStationFollowsTheAircraftBetweenScans) {
  NavRadioRecord radio{};
  radio.leftTuning = 3;
  radio.leftFrequency = 110.60f;
  FmcStateRecord state{};
  state.navRadio = &radio;
  peer_.Block()->fmcPointers()->fmcState = &state;
  LoadAndRun();
  FlyAt(47.45, -122.31, 10000);
  sim_.Advance(500);
  ASSERT_EQ(Ident(0), "PAE  ");
  const float first = Systems().nearbyNavaids[0].distance;
  EXPECT_NEAR(first, std::sqrt(28.3 * 28.3 + (10000 / 5280.0) * (10000 / 5280.0)), 0.3);

  // Five nm nearer: the next 500 ms tick takes the position, the 100 ms tick measures.
  FlyAt(47.45 + 5.0 / 60.0, -122.31, 10000);
  sim_.Advance(600);
  EXPECT_NEAR(Systems().nearbyNavaids[0].distance, first - 5.0, 0.2);
  EXPECT_NEAR(Systems().nearbyNavaids[2].distance, 28.3, 0.3);  // the nearest list waits for the next scan
  peer_.Block()->fmcPointers()->fmcState = nullptr;
}

}  // namespace
