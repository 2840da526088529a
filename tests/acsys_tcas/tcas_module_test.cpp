// TCAS in the built acsys module: the traffic array from the simulator's traffic
// world, the cycle through the TCAS logic stand-in and its aurals.
#include <string>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "tests/acsys_tcas/tcas_module_fixture.h"

namespace {

using tcastest::AcsysTcasTest;
using tcastest::kNm;
using tcastest::kOwnFt;
using tcastest::kOwnLat;
using tcastest::kOwnLon;

TEST_F(AcsysTcasTest, AtStartTheAdvisoryReadsNoAdvisory) {
  InstallLogic();
  Start();
  const TcasAdvisory& a = *Systems().tcasAdvisory;
  EXPECT_EQ(a.auralIndex, 0);
  EXPECT_EQ(a.verticalSpeedLow, -10000.0f);
  EXPECT_EQ(a.verticalSpeedHigh, 10000.0f);
  EXPECT_EQ(a.targetVerticalSpeed, 10000.0f);
  const std::vector<int32_t> calls = LogicCalls();
  EXPECT_EQ(calls, (std::vector<int32_t>{1, 14, 15}));
}

TEST_F(AcsysTcasTest, TheLibraryGetsTheOwnAircraftAndEachTargetAtPressureAltitude) {
  InstallLogic();
  Start();
  sim_.SetToken(simtoken::kAltimeterSetting.id, 29.42);  // 500 ft of pressure altitude above the indicated
  sim_.Advance(1500);
  LogicCalls();
  AddTarget(7, 3.0, kOwnFt + 700);
  sim_.Advance(1000);
  HMODULE logic = LoadLibraryA("tcaslogic.dll");
  ASSERT_NE(logic, nullptr);
  auto calls = reinterpret_cast<TcasLogicCallsFn>(GetProcAddress(logic, "TcasLogicCalls"));
  int32_t count = 0;
  const TcasLogicCall* log = calls(&count);
  const TcasOwnAircraft* own = nullptr;
  const TcasIntruder* intruder = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (log[i].ordinal == 12) own = reinterpret_cast<const TcasOwnAircraft*>(log[i].args[1]);
    if (log[i].ordinal == 13) intruder = reinterpret_cast<const TcasIntruder*>(log[i].args[1]);
  }
  FreeLibrary(logic);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(intruder, nullptr);
  EXPECT_NEAR(own->pressureAltitude, kOwnFt + 500, 0.5);
  EXPECT_NEAR(own->radioAltitude, kOwnFt, 0.5);
  EXPECT_EQ(own->operatingMode, TCAS_OPERATING_TA_RA);
  EXPECT_NEAR(own->latitude, kOwnLat, 0.01);
  EXPECT_EQ(intruder->objectId, 7);
  // The target's altitude less the own true altitude, on the own pressure altitude.
  EXPECT_NEAR(intruder->pressureAltitude, kOwnFt + 500 + 700, 0.5);
  EXPECT_EQ(intruder->constant1c, 3);
}

TEST_F(AcsysTcasTest, AHundredOfAHundredAndTwentyTargetsAndAFailingOneLeftOut) {
  InstallLogic();
  for (uint32_t id = 1; id <= 120; ++id) AddTarget(id, 0.3 * id, 20000);  // all within 40 nm
  world_.Add({500, kOwnLat + 50 * kNm, kOwnLon, 20000});                   // beyond 40 nm
  world_.Find(5)->failing = true;
  Start();
  sim_.Advance(1000);
  EXPECT_EQ(*Systems().trafficCount, 99);
  EXPECT_EQ(Entry(0).objectId, 1);
  EXPECT_EQ(Entry(4).objectId, 0);  // the failing one
  EXPECT_EQ(Entry(99).objectId, 100);
  EXPECT_EQ(std::string(Entry(0).atcId, 2), "T1");
  EXPECT_NEAR(Entry(0).altitude, 20000, 1e-6);
}

TEST_F(AcsysTcasTest, WithoutMovementTheLibraryIsNotCalledAndResultsStay) {
  InstallLogic();
  AddTarget(1, 2.0, kOwnFt + 50);   // proximate, 50 ft above
  AddTarget(2, 3.0, kOwnFt + 30);   // 30 ft reads as level
  AddTarget(3, 4.0, kOwnFt - 400, 90, 60, -1200);  // descending
  Start();
  sim_.Advance(2000);
  EXPECT_EQ(Entry(0).relativeAltitude, 50);
  EXPECT_EQ(Entry(0).threatLevel, TCAS_THREAT_PROXIMATE);
  EXPECT_EQ(Entry(1).relativeAltitude, 0);
  EXPECT_EQ(Entry(2).verticalSense, -1);  // a negative nibble stays negative
  EXPECT_LT(Entry(2).relativeAltitude, -400 + 1);
  EXPECT_EQ(Entry(0).resultFlag, 1);

  // Stop the descending one: nothing moves any more.
  world_.Find(3)->verticalSpeedFpm = 0;
  world_.Find(3)->groundSpeedKt = 0;
  sim_.Advance(2000);
  LogicCalls();
  sim_.Advance(3000);
  EXPECT_EQ(Count(LogicCalls(), 12), 0);
  EXPECT_EQ(Entry(0).threatLevel, TCAS_THREAT_PROXIMATE);
  EXPECT_EQ(*Systems().trafficCount, 3);
}

TEST_F(AcsysTcasTest, HeadOnEncounterTrafficThenResolutionThenClearOfConflict) {
  InstallLogic();
  HeadOn();
  Start();
  std::vector<std::string> heard;
  bool limitsSeen = false;
  for (int s = 0; s < 120; ++s) {
    sim_.Advance(1000);
    for (const std::string& n : Played()) heard.push_back(n);
    const TcasAdvisory& a = *Systems().tcasAdvisory;
    if (a.verticalSpeedLow == 1500.0f || a.verticalSpeedHigh == -1500.0f) limitsSeen = true;
  }
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], "TCAS_AURAL_TRAFFICTRAFFIC");
  EXPECT_TRUE(heard[1] == "TCAS_AURAL_CLIMB" || heard[1] == "TCAS_AURAL_DESCEND") << heard[1];
  EXPECT_EQ(heard[2], "TCAS_AURAL_CLEAROFCONFLICT");
  EXPECT_TRUE(limitsSeen);
  EXPECT_EQ(Systems().tcasAdvisory->verticalSpeedLow, -10000.0f);
}

// With the library cycle skipped on an unchanged checksum, the kept advisory's
// aural index was requested again every second.
TEST_F(AcsysTcasTest, TheResolutionAuralSoundsOnceWhileTheLibraryDoesNotRun) {
  InstallLogic();
  Start();
  sim_.Advance(1500);
  LogicCalls();
  AddTarget(1, 0.3, kOwnFt);  // within 0.35 nm at the same altitude, standing still
  sim_.Advance(10000);
  // One library cycle: the advisory keeps its aural index, which sounds once.
  EXPECT_EQ(Played(), (std::vector<std::string>{"TCAS_AURAL_CLIMB"}));
  EXPECT_EQ(Systems().tcasAdvisory->auralIndex, 1);
  EXPECT_EQ(Systems().tcasAdvisory->verticalSpeedLow, 1500.0f);
  EXPECT_EQ(Count(LogicCalls(), 8), 1);
}

TEST_F(AcsysTcasTest, NoResolutionAdvisoryBelowAThousandFeetOrInTrafficOnlyMode) {
  const struct {
    const char* what;
    int32_t mode;
    double radioAltitudeFt;
  } cases[] = {{"below 1000 ft", 2, 900}, {"TA only", 1, kOwnFt}};
  InstallLogic();
  for (const auto& c : cases) {
    HeadOn();
    Start(c.mode, c.radioAltitudeFt);
    std::vector<std::string> heard;
    for (int s = 0; s < 120; ++s) {
      sim_.Advance(1000);
      for (const std::string& n : Played()) heard.push_back(n);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"TCAS_AURAL_TRAFFICTRAFFIC"})) << c.what;
    ASSERT_TRUE(sim_.UnloadModule("acsys"));
    world_.Remove(1);
  }
}

TEST_F(AcsysTcasTest, SwitchingFromStandbyToAnActiveModeResetsTheAdvisory) {
  InstallLogic();
  Start(2);
  sim_.Advance(1000);
  EXPECT_EQ(Count(LogicCalls(), 3), 1);  // the kept mode starts at standby
  sim_.Advance(2000);
  EXPECT_EQ(Count(LogicCalls(), 3), 0);
  Systems().tcasFail = 1;  // standby
  sim_.Advance(2000);
  Systems().tcasFail = 0;
  sim_.Advance(2000);
  EXPECT_EQ(Count(LogicCalls(), 3), 1);
}

// Without the library its entries are null: the cycle skips them and the
// traffic array and the self test still run.
TEST_F(AcsysTcasTest, WithoutTheLibraryTargetsGetNoThreatData) {
  AddTarget(1, 2.0, kOwnFt + 100);
  Start();
  sim_.Advance(2000);
  EXPECT_EQ(*Systems().trafficCount, 1);
  EXPECT_EQ(Entry(0).objectId, 1);
  EXPECT_EQ(Entry(0).threatLevel, 0);
  Systems().tcasTest = 1;
  sim_.Advance(13000);
  EXPECT_EQ(Played(), (std::vector<std::string>{"TCAS_AURAL_TCASSYSTEMTESTOK"}));
}

}  // namespace
