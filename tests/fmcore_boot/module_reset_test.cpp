// The module state is the module's only state: after a flight's worth of use
// through the real module (start, ticks, the CDU gauge, a modification's ALTN
// word, the procedure lists) and its end, ResetFmcModule gives back every part
// at the value a freshly built state holds, the parts the ticks and pages keep
// between calls included.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/acsys/air_data_record.h"
#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/module/cdu_gauge.h"
#include "fmcore/module/fmc_module.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/procedures/airport_runway_list.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLatDeg = 47.45, kLonDeg = -122.31;

// The bytes of a record part, for the parts that are plain records.
template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class ModuleResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("fmcreset-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    const fs::path navFolder = root_ / "Marovan Didededivod" / "navdata";
    fs::create_directories(navFolder);
    for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt"})
      fs::copy_file(avtest::SourceDir() / "data" / "navdata" / name, navFolder / name);
    host::SetSimRoot(root_);
    ImportTable.PANELSentry.fnptr = sim_.Panels();
    ResetFmcModule(Fmc());
    ASSERT_TRUE(peer_.Start());
  }
  void TearDown() override {
    ModuleDeinit();
    ResetFmcModule(Fmc());
    ImportTable.PANELSentry.fnptr = nullptr;
    peer_.Stop();
    fs::remove_all(root_);
  }

  // A start, ticks with a position and the engines' fuel, and the CDU gauge
  // installed and drawn: every part of the state moves off its start value.
  void UseTheModule() {
    ModuleInit();
    peer_.Block()->systems()->airData = &airData_;
    sim_.SetToken(60, 1);
    sim_.SetToken(71, kLatDeg * 111130.40236);
    sim_.SetToken(72, (kLonDeg + 360.0) * 781874922259.2);
    sim_.SetToken(303, 2000.0);
    sim_.SetToken(306, 6.7);
    sim_.SetToken(341, 15.0);
    sim_.Advance(1000);
    CduGaugeCallback(&g_cduGaugeHeader, PANEL_SERVICE_POST_INSTALL, 0);
    CduGaugeCallback(&g_cduGaugeHeader, PANEL_SERVICE_PRE_DRAW, 0);
    FmcModule& m = Fmc();
    m.alternates.altnMode = ALTN_DIVERT_ACT;
    int32_t count = 0;
    m.pageLists.departureRunwayList = ListAirportRunways(m.navDb, "KSEA", &count);
  }

  fs::path root_;
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  AirDataRecord airData_{};
};

TEST_F(ModuleResetTest, EveryPartReturnsToItsStartValue) {
  UseTheModule();
  const auto fresh = std::make_unique<FmcModule>();
  FmcModule& m = Fmc();
  // Each part was in use: a reset that missed one would leave it as it is now.
  EXPECT_NE(m.navDb, fresh->navDb);
  EXPECT_NE(m.pageLists, fresh->pageLists);
  EXPECT_NE(m.identTexts, fresh->identTexts);
  EXPECT_NE(m.mainTick, fresh->mainTick);
  EXPECT_NE(m.aircraftPosition, fresh->aircraftPosition);
  EXPECT_NE(m.cduPainter, fresh->cduPainter);
  EXPECT_NE(m.weightsTask, fresh->weightsTask);
  EXPECT_NE(m.alternates.altnMode, fresh->alternates.altnMode);
  EXPECT_FALSE(SameBytes(m.fmcState, fresh->fmcState));
  EXPECT_FALSE(SameBytes(m.perfAct, fresh->perfAct));

  ModuleDeinit();
  ResetFmcModule(m);

  // The parts the ticks, the gauge and the pages keep between calls.
  EXPECT_EQ(m.mainTick, fresh->mainTick);
  EXPECT_EQ(m.aircraftPosition, fresh->aircraftPosition);
  EXPECT_EQ(m.fmcPosition, fresh->fmcPosition);
  EXPECT_EQ(m.weightsTask, fresh->weightsTask);
  EXPECT_EQ(m.identTexts, fresh->identTexts);
  EXPECT_EQ(m.navDb, fresh->navDb);
  EXPECT_EQ(m.pageLists, fresh->pageLists);
  EXPECT_EQ(m.cduPainter, fresh->cduPainter);
  EXPECT_EQ(m.alternates.altnMode, fresh->alternates.altnMode);
  // The records, the binding and the CDU's own words.
  EXPECT_TRUE(SameBytes(m.fmcState, fresh->fmcState));
  EXPECT_TRUE(SameBytes(m.perfAct, fresh->perfAct));
  EXPECT_TRUE(SameBytes(m.perfMod, fresh->perfMod));
  EXPECT_TRUE(SameBytes(m.approachRef, fresh->approachRef));
  EXPECT_TRUE(SameBytes(m.navRadio, fresh->navRadio));
  EXPECT_TRUE(SameBytes(m.holdPath, fresh->holdPath));
  EXPECT_TRUE(SameBytes(m.fixInfo, fresh->fixInfo));
  EXPECT_TRUE(SameBytes(m.routes, fresh->routes));
  EXPECT_TRUE(SameBytes(m.fuelInputs, fresh->fuelInputs));
  EXPECT_TRUE(SameBytes(m.fuelBurn, fresh->fuelBurn));
  EXPECT_TRUE(SameBytes(m.keys, fresh->keys));
  EXPECT_TRUE(SameBytes(m.block, fresh->block));
  EXPECT_EQ(std::string(m.Scratchpad), std::string(fresh->Scratchpad));
  EXPECT_EQ(m.PageId, fresh->PageId);
  EXPECT_EQ(m.initialized, fresh->initialized);
  EXPECT_EQ(m.moduleActive, fresh->moduleActive);
  EXPECT_EQ(m.tickTimerId, fresh->tickTimerId);
  EXPECT_EQ(m.keyboardHook, fresh->keyboardHook);
  EXPECT_EQ(m.proclibHandle, fresh->proclibHandle);
  EXPECT_EQ(m.cduPowerState, fresh->cduPowerState);
}

}  // namespace
