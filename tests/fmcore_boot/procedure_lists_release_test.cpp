// The seven procedure page lists go with the FMC's data: the reset after a long
// power loss, the clear after the engines stopped on the ground and the module's
// end each free every node and leave the list variables null.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/acsys/air_data_record.h"
#include "common/sim/sim_tokens.h"
#include "fmcore/module/fmc_module.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/sim_token_reader.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/route/procedures/page_lists.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLat = 47.45, kLon = -122.31;

class ProcedureListsReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.MakeCurrent();
    ImportTable.PANELSentry.fnptr = sim_.Panels();
    ResetFmcModule(Fmc());
    ASSERT_TRUE(peer_.Start());
    ModuleInit();
    peer_.Block()->systems()->airData = &airData_;
    sim_.SetToken(simtoken::kOnGround.id, 1);
    sim_.SetToken(simtoken::kLatitude.id, kLat * 111130.40236);
    sim_.SetToken(simtoken::kLongitude.id, (kLon + 360.0) * 781874922259.2);
    sim_.Advance(500);
    LoadAllSevenLists();
  }
  void TearDown() override {
    ModuleDeinit();
    ResetFmcModule(Fmc());
    ImportTable.PANELSentry.fnptr = nullptr;
    peer_.Stop();
  }

  // Lists as the DEP/ARR pages hold them: fixed global blocks, doubly linked,
  // each held by one of its nodes.
  ProcedureListNode* ProcedureList(std::initializer_list<const char*> names) {
    ProcedureListNode* last = nullptr;
    for (const char* name : names) {
      auto* node = static_cast<ProcedureListNode*>(GlobalAlloc(GPTR, sizeof(ProcedureListNode)));
      std::snprintf(node->name, sizeof node->name, "%s", name);
      node->prev = last;
      if (last != nullptr) last->next = node;
      last = node;
      nodes_.push_back(node);
    }
    return last;
  }
  RunwayListNode* RunwayList(std::initializer_list<const char*> designators) {
    RunwayListNode* last = nullptr;
    for (const char* designator : designators) {
      auto* node = static_cast<RunwayListNode*>(GlobalAlloc(GPTR, sizeof(RunwayListNode)));
      std::snprintf(node->designator, sizeof node->designator, "%s", designator);
      node->prev = last;
      if (last != nullptr) last->next = node;
      last = node;
      nodes_.push_back(node);
    }
    return last;
  }
  void LoadAllSevenLists() {
    ProcedurePageLists& l = Fmc().pageLists;
    l.departureRunwayList = RunwayList({"16L", "16C", "34R"});
    l.sidList = ProcedureList({"SEAPDX1", "HAROB6"});
    l.sidTransitionList = ProcedureList({"PDX"});
    l.starList = ProcedureList({"OLM5", "GLASR2", "HAWKZ4"});
    l.starTransitionList = ProcedureList({"OLM", "SEA"});
    l.approachList = ProcedureList({"ILS16L", "RUNWAYS", "16L"});
    l.approachTransitionList = ProcedureList({"FOURT"});
  }

  void ExpectEveryListFreed() {
    const ProcedurePageLists& l = Fmc().pageLists;
    EXPECT_EQ(l.departureRunwayList, nullptr);
    EXPECT_EQ(l.sidList, nullptr);
    EXPECT_EQ(l.sidTransitionList, nullptr);
    EXPECT_EQ(l.starList, nullptr);
    EXPECT_EQ(l.starTransitionList, nullptr);
    EXPECT_EQ(l.approachList, nullptr);
    EXPECT_EQ(l.approachTransitionList, nullptr);
    for (size_t i = 0; i < nodes_.size(); ++i) EXPECT_EQ(GlobalSize(nodes_[i]), 0u) << "node " << i << " kept";
  }

  avtest::TempSimFolder root_{"fmclists"};
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  AirDataRecord airData_{};
  std::vector<void*> nodes_;
};

// Fault pinned: ResetFmcDefaults, ClearFmc and the module's end left the
// procedure page lists allocated and their variables pointing at them.
TEST_F(ProcedureListsReleaseTest, ResetAfterThirtySecondsWithoutPower) {
  Fmc().PageId = PAGE_LEGS;
  peer_.SetPower(0);
  sim_.Advance(30500);
  ASSERT_EQ(Fmc().PageId, PAGE_MENU) << "the reset ran";
  ExpectEveryListFreed();
}

// The clear that the main tick runs after the engines stopped (the powered tick
// would free the page lists of the page left first, so it is called here).
TEST_F(ProcedureListsReleaseTest, FullClear) {
  ClearFmc(Fmc(), ReadSimPosition().latDeg, ReadSimPosition().lonDeg);
  ExpectEveryListFreed();
}

TEST_F(ProcedureListsReleaseTest, ModuleEnd) {
  ModuleDeinit();
  ExpectEveryListFreed();
}

TEST_F(ProcedureListsReleaseTest, ListsLoadedAgainGoWithTheNextReset) {
  ResetFmcDefaults(Fmc());
  ExpectEveryListFreed();
  LoadAllSevenLists();
  ModuleDeinit();
  ExpectEveryListFreed();
}

}  // namespace
