// VNAV CLB, CRZ and DES by keys on the sample world at KSEA: PERF INIT with
// GR WT 300.0, reserves, cost index 100 and FL350, no route, so the guidance
// reports VNAV unavailable (phase 0) and keeps the ECON speeds of that weight
// and cost index: climb 326/.823, cruise .823, descent .823/322. Phase-dependent
// cells are checked with the phase and the guidance outputs set by the test
// while the guidance is held (slew).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cdu_harness.h"
#include "common/aircraft/build_performance_model.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/state/cdu_page_ids.h"

namespace {

class VnavPageTest : public ::testing::Test {
 protected:
  VnavPageTest() : cdu(CduWorld::kSample) {}

  void SetUp() override {
    // tanks of 100.0 thousand lb, so a gross weight of 300.0 is taken
    cdu.LoadFuel();
    cdu.Tick(3);
    cdu.Press("INIT_REF");
    ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
    cdu.Enter("300", "1L");
    cdu.Enter("20", "4L");
    cdu.Enter("100", "2R");
    cdu.Enter("FL350", "1R");
    ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
    ASSERT_EQ(cdu.PerfAct().cruiseAltitude, 35000);
    cdu.AdvanceMs(500);  // a guidance run keeps the ECON speeds
    cdu.Press("VNAV");
    cdu.Tick();
    ASSERT_EQ(cdu.PageId(), PAGE_VNAV) << cdu.Screen();
  }

  void Clear() {
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
  }
  // The phase and the guidance outputs as the guidance would write them.
  void Phase(int32_t phase) {
    Systems().slewActive = 1;
    cdu.State().vnavPhase = phase;
    cdu.Tick();
  }
  SystemsRecord& Systems() { return *cdu.Block().systems(); }

  CduHarness cdu;
};

TEST_F(VnavPageTest, ClimbPageShowsTheActiveValues) {
  EXPECT_EQ(cdu.Cell(0, 2), "ECON  CLB") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 4), "1/3    ");
  EXPECT_EQ(cdu.Cell(2, 0), "FL350");
  EXPECT_EQ(cdu.Cell(3, 0), " ECON SPD");
  EXPECT_EQ(cdu.Cell(4, 0), "326/.823");
  EXPECT_EQ(cdu.Cell(6, 0), "250/10000");
  EXPECT_EQ(cdu.Cell(5, 4), "TRANS ALT ");
  EXPECT_EQ(cdu.Cell(6, 4), "18000");
  EXPECT_EQ(cdu.Cell(8, 0), "- - - / - - - - -");
  EXPECT_EQ(cdu.Cell(12, 0), "") << "no ERASE without a modification";
  EXPECT_EQ(cdu.Cell(10, 4), "") << "ENG OUT only in the climb";
}

TEST_F(VnavPageTest, AClimbSpeedMakesAModificationThatExecMakesActive) {
  cdu.Enter("250", "2L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "MOD 250/.823 CLB") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(12, 0), " < ERASE");
  EXPECT_EQ(cdu.Cell(3, 0), " SEL SPD");
  EXPECT_EQ(cdu.State().pendingExec, EXEC_PERF_MOD);
  EXPECT_EQ(cdu.State().perfModPending, 1);
  EXPECT_EQ(cdu.PerfAct().climbCas, 326) << "the active record waits for EXEC";
  cdu.Press("EXEC");
  cdu.Tick();
  EXPECT_EQ(cdu.PerfAct().climbCas, 250);
  EXPECT_EQ(cdu.PerfAct().climbEcon, 0);
  EXPECT_EQ(cdu.State().perfModPending, 0);
  EXPECT_EQ(cdu.State().pendingExec, EXEC_NONE);
  EXPECT_EQ(cdu.Cell(0, 2), "250/.823 CLB") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(12, 0), "");
}

TEST_F(VnavPageTest, ClimbSpeedEntries) {
  struct Case {
    const char* text;
    bool taken;
    int32_t cas;
    float mach;
  };
  const std::vector<Case> cases = {
      {"199", false, 300, 0.8f},     {"361", false, 300, 0.8f},      {".87", false, 300, 0.8f},
      {".39", false, 300, 0.8f},     {"360/.800", false, 300, 0.8f}, {"ABC", false, 300, 0.8f},
      {"300/.800", true, 300, 0.8f}, {".78", true, 300, 0.78f},      {"360", true, 360, 0.8f},
      {"250/.740", true, 250, 0.74f},
  };
  for (const Case& c : cases) {
    cdu.Enter(c.text, "2L");
    if (c.taken) {
      EXPECT_EQ(cdu.Scratchpad(), "") << c.text;
      cdu.Press("EXEC");
      EXPECT_EQ(cdu.PerfAct().climbCas, c.cas) << c.text;
      EXPECT_FLOAT_EQ(cdu.PerfAct().climbMach, c.mach) << c.text;
      // back to the start for the next case
      cdu.Enter("300/.800", "2L");
      cdu.Press("EXEC");
    } else {
      EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << c.text;
      EXPECT_EQ(cdu.State().perfModPending, 0) << c.text << ": a refused entry starts nothing";
      Clear();
    }
  }
}

TEST_F(VnavPageTest, SpeedTransitionRestrictionAndTransitionAltitude) {
  struct Case {
    const char* text;
    const char* key;
    const char* row;  // what the row shows after EXEC; null: refused
    int cell;
    int screenRow;
  };
  const std::vector<Case> cases = {
      {"250/FL100", "3L", "250/10000", 0, 6}, {"250/100", "3L", "250/10000", 0, 6},
      {"99/10000", "3L", nullptr, 0, 6},      {"360/10000", "3L", nullptr, 0, 6},
      {"240/8000", "4L", "240/8000", 0, 8},   {"330/8000", "4L", nullptr, 0, 8},
      {"240/36000", "4L", nullptr, 0, 8},     {"FL180", "3R", "18000", 4, 6},
      {"17000", "3R", "17000", 4, 6},         {"DELETE", "3R", nullptr, 4, 6},
  };
  for (const Case& c : cases) {
    const std::string before = cdu.Cell(c.screenRow, c.cell);
    if (std::string(c.text) == "DELETE") cdu.Press("DEL");
    else cdu.Type(c.text);
    cdu.Press(c.key);
    if (c.row == nullptr) {
      EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << c.text;
      Clear();
      cdu.Tick();
      EXPECT_EQ(cdu.Cell(c.screenRow, c.cell), before) << c.text;
    } else {
      EXPECT_EQ(cdu.Scratchpad(), "") << c.text;
      cdu.Press("EXEC");
      cdu.Tick();
      EXPECT_EQ(cdu.Cell(c.screenRow, c.cell), c.row) << c.text << "\n" << cdu.Screen();
    }
  }
  // A transition at or below the restriction is shown as dashes.
  cdu.Enter("240/12000", "4L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(6, 0), "- - - / - - - - -") << cdu.Screen();
}

TEST_F(VnavPageTest, EraseAndLeavingThePageDropTheModification) {
  cdu.Enter("250", "2L");
  cdu.Press("6L");
  cdu.Tick();
  EXPECT_EQ(cdu.State().perfModPending, 0);
  EXPECT_EQ(cdu.State().pendingExec, EXEC_NONE);
  EXPECT_EQ(cdu.Cell(0, 2), "ECON  CLB") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 0), "326/.823");
  cdu.Enter(".780", "2L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(4, 0), "326/.780") << "a new start copies the active record afresh";
  cdu.Press("INIT_REF");
  cdu.Tick();
  EXPECT_EQ(cdu.State().perfModPending, 0);
  EXPECT_EQ(cdu.State().pendingExec, EXEC_NONE);
  cdu.Press("VNAV");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(4, 0), "326/.823") << cdu.Screen();
}

TEST_F(VnavPageTest, CruisePageEntriesAndPrompts) {
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 4), "2/3    ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 2), "ECON  CRZ");
  EXPECT_EQ(cdu.Cell(4, 0), ".823");
  EXPECT_EQ(cdu.Cell(8, 0), "ICAO");
  EXPECT_EQ(cdu.Cell(7, 0), " STEP");
  cdu.Press("2L");
  EXPECT_EQ(cdu.Scratchpad(), ".823");
  Clear();
  cdu.Enter("461", "2L");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY");
  Clear();
  cdu.Enter("460", "2L");
  EXPECT_EQ(cdu.Scratchpad(), "");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(4, 0), "460") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(3, 0), " SEL SPD");
  cdu.Press("5R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(3, 0), " E/O SPD") << cdu.Screen();
  cdu.Press("6R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(3, 0), " LRC") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 2), "LRC  CRZ") << "outside the cruise no MOD in the title";
  Systems().vnavRecalcRequest = 0;
  cdu.Press("5L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(3, 0), " ECON SPD");
  EXPECT_EQ(Systems().vnavRecalcRequest, 1);
  cdu.Enter("2000", "4L");
  EXPECT_EQ(cdu.PerfAct().stepSize, 2000) << "the step size goes straight into the active record";
}

TEST_F(VnavPageTest, DescentPageEntries) {
  cdu.Press("PREV_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 4), "3/3    ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(0, 2), "ECON  DES");
  EXPECT_EQ(cdu.Cell(4, 0), ".823/322");
  EXPECT_EQ(cdu.Cell(12, 4), "DES NOW >");
  for (const char* refused : {"290/.780", "149", ".87/300"}) {
    cdu.Enter(refused, "2L");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << refused;
    Clear();
  }
  Systems().vnavRecalcRequest = 0;
  cdu.Enter(".780/290", "2L");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "MOD .780/290 DES") << cdu.Screen();
  EXPECT_EQ(Systems().vnavRecalcRequest, 1);
  cdu.Enter("240/10000", "3L");
  EXPECT_EQ(Systems().vnavRecalcRequest, 1);
  cdu.Enter("300/8000", "4L");
  EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << "not below the descent CAS";
  EXPECT_EQ(Systems().vnavRecalcRequest, 0);
  Clear();
  cdu.Enter("220/8000", "4L");
  EXPECT_EQ(Systems().vnavRecalcRequest, 1);
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(6, 0), "240/10000") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(8, 0), "220/8000");
}

TEST_F(VnavPageTest, TitlesFollowThePhaseAndTheTargetSpeed) {
  cdu.Press("NEXT_PAGE");
  Phase(VNAV_CRUISE);
  EXPECT_EQ(cdu.Cell(0, 2), "ACT ECON CRZ") << cdu.Screen();
  cdu.Enter(".790", "2L");
  cdu.Tick();
  Systems().vnavTargetSpeed = 780;
  Phase(VNAV_CRUISE);
  EXPECT_EQ(cdu.Cell(0, 2), "MOD M.780 CRZ") << cdu.Screen();
  Systems().vnavTargetSpeed = 290;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "MOD 290 KT CRZ");
  cdu.Block().autoflight()->speedIntervention = 1;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "MOD MCP SPD CRZ");
  cdu.Block().autoflight()->speedIntervention = 0;
}

TEST_F(VnavPageTest, ClimbPhaseOffersEngineOutAndTheClimbConstraint) {
  cdu.PerfAct().climbConstraintAltitude = 12000;
  std::snprintf(cdu.PerfAct().climbConstraintFix, sizeof cdu.PerfAct().climbConstraintFix, "ALDER");
  Phase(VNAV_CLIMB);
  EXPECT_EQ(cdu.Cell(0, 2), "ACT ECON CLB") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(10, 4), "ENG OUT >");
  EXPECT_EQ(cdu.Cell(12, 4), "CLB DIR >");
  EXPECT_EQ(cdu.Cell(1, 4), "AT ALDER");
  EXPECT_EQ(cdu.Cell(2, 4), "12000");
  cdu.Enter("ABC", "1R");
  EXPECT_EQ(cdu.Scratchpad(), "ABC") << "only DELETE acts, without a message";
  Clear();
  cdu.Press("DEL");
  cdu.Press("1R");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(0, 2), "MOD ECON CLB") << cdu.Screen();
  EXPECT_EQ(cdu.PerfAct().climbConstraintAction, 0);
  cdu.Press("EXEC");
  EXPECT_EQ(cdu.PerfAct().climbConstraintAction, 2);
}

TEST_F(VnavPageTest, OptimumAndMaximumAltitudesInClimbAndCruise) {
  cdu.Press("NEXT_PAGE");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(8, 2), "") << "not shown before the climb";
  cdu.SetToken(simtoken::kOnGround, 0);
  struct Case {
    int32_t phase;
    const char* text;
  };
  const Case cases[] = {
      {VNAV_CLIMB, "FL362    FL413"}, {VNAV_CRUISE, "FL362    FL413"}, {VNAV_DESCENT, ""}, {0, ""}};
  for (const Case& c : cases) {
    Phase(c.phase);
    EXPECT_EQ(cdu.Cell(8, 2), c.text) << "phase " << c.phase << "\n" << cdu.Screen();
    EXPECT_EQ(cdu.Cell(7, 2), "OPT     MAX") << "the label stays";
  }
}

TEST_F(VnavPageTest, CruiseWithinTwoHundredMilesOfTopOfDescent) {
  cdu.Press("NEXT_PAGE");
  cdu.PerfAct().todDistance = 150;
  cdu.PerfAct().todTime = 1.5f;
  Phase(VNAV_CRUISE);
  EXPECT_EQ(cdu.Cell(3, 4), "TO T/D  ") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 4), "0130 z/ 150 NM");
  EXPECT_EQ(cdu.Cell(1, 4), "") << "no step lines";
  // A time that is not a number leaves the cell empty.
  cdu.PerfAct().todTime = std::nanf("");
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(3, 4), "TO T/D  ");
  EXPECT_EQ(cdu.Cell(4, 4), "");
  // Behind the aircraft the descent starts now: no distance behind it.
  cdu.PerfAct().todTime = 16.0f;
  cdu.PerfAct().todDistance = -35.85f;
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(3, 4), "TO T/D  ");
  EXPECT_EQ(cdu.Cell(4, 4), "NOW") << cdu.Screen();
}

TEST_F(VnavPageTest, StepWithoutAPerformanceModelShowsNoValue) {
  cdu.Press("NEXT_PAGE");
  cdu.PerfAct().todDistance = 500;
  Systems().performanceData = nullptr;
  Phase(VNAV_CRUISE);
  EXPECT_EQ(cdu.Cell(1, 4), "STEP TO") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 4), "FL390");
  EXPECT_EQ(cdu.Cell(3, 4), "");
}

// The sample aircraft's model as acsys builds it from the simulator's folder.
class VnavStepTest : public VnavPageTest {
 protected:
  void SetUp() override {
    VnavPageTest::SetUp();
    std::memset(&model, 0, sizeof model);
    acsys::BuildPerformanceModel(&model);
    Systems().performanceData = &model;
    cdu.SetToken(simtoken::kOnGround, 0);
    cdu.AirData().trueAirspeed = 470;
    cdu.Press("NEXT_PAGE");
    cdu.PerfAct().todDistance = 500;
    cdu.PerfAct().destinationDistance = 2000;
  }
  void TearDown() override { Systems().performanceData = nullptr; }

  PerformanceModel model;
};

TEST_F(VnavStepTest, StepPointByWeightAndAltitude) {
  struct Case {
    int32_t cruiseAltitude;
    float grossWeight;
    const char* altitude;
    const char* verdict;
  };
  const Case cases[] = {
      {41000, 300.0f, "FL450", "NONE"},  // above the highest step
      {35000, 280.0f, "FL390", "NOW"},
      {35000, 300.0f, "FL390", "AT"},
  };
  for (const Case& c : cases) {
    cdu.PerfAct().cruiseAltitude = c.cruiseAltitude;
    // the weights task keeps GR WT at ZFW plus the 100.0 in the tanks
    cdu.PerfAct().zfw = c.grossWeight - 100.0f;
    cdu.PerfAct().grossWeight = c.grossWeight;
    Phase(VNAV_CRUISE);
    ASSERT_FLOAT_EQ(cdu.PerfAct().grossWeight, c.grossWeight);
    EXPECT_EQ(cdu.Cell(1, 4), "STEP TO") << c.grossWeight << "\n" << cdu.Screen();
    EXPECT_EQ(cdu.Cell(2, 4), c.altitude);
    EXPECT_EQ(cdu.Cell(3, 4), c.verdict) << c.cruiseAltitude << " " << c.grossWeight;
  }
  const std::string at = cdu.Cell(4, 4);
  ASSERT_EQ(at.size(), std::string("hhmm z/dddd" "NM").size()) << at;
  EXPECT_EQ(at.substr(4, 3), " z/") << at;
  EXPECT_EQ(at.substr(at.size() - 2), "NM") << at;
}

// The step point is a distance over the ground speed: with none yet, the value
// cell stays empty (and the label stays) rather than dividing by zero.
TEST_F(VnavStepTest, NoGroundSpeedShowsNoStepValue) {
  cdu.PerfAct().grossWeight = 300.0f;
  cdu.AirData().trueAirspeed = 0;
  Phase(VNAV_CRUISE);
  EXPECT_EQ(cdu.Cell(1, 4), "STEP TO") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(3, 4), "");
  EXPECT_EQ(cdu.Cell(4, 4), "");
}

// In the climb the step point lies beyond the T/C, reached at the TAS with the
// T/C weight; a record shown with no cruise speed (a modification copied from
// an active record that has none) gives no TAS, so no value, and the label stays.
TEST_F(VnavStepTest, ClimbPhaseStepBeyondTheTopOfClimb) {
  PerfRecord& p = cdu.PerfAct();
  p.grossWeight = 310.0f;
  p.zfw = 210.0f;
  p.tocFuel = 90.0f;  // 300.0 at the T/C
  p.tocDistance = 120.0f;
  p.tocTime = 1.0f;
  Phase(VNAV_CLIMB);
  EXPECT_EQ(cdu.Cell(1, 4), "STEP TO") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 4), "FL390");
  ASSERT_EQ(cdu.Cell(3, 4), "AT") << cdu.Screen();
  const std::string at = cdu.Cell(4, 4);
  ASSERT_EQ(at.size(), std::string("hhmm z/dddd" "NM").size()) << at;
  EXPECT_GT(std::stoi(at.substr(7, 4)), 120) << "counted from the present position, past the T/C: " << at;
  EXPECT_GT(std::stoi(at.substr(0, 4)), 100) << "after the T/C time of 0100 z: " << at;

  p.cruiseSpeed = 0.0f;
  cdu.Enter("FL370", "1L");  // starts the modification, a copy of the active record
  ASSERT_EQ(cdu.State().perfModPending, 1);
  cdu.Tick();
  EXPECT_EQ(cdu.Cell(2, 0), "FL370") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(1, 4), "STEP TO");
  EXPECT_EQ(cdu.Cell(2, 4), "FL410");
  EXPECT_EQ(cdu.Cell(3, 4), "");
  EXPECT_EQ(cdu.Cell(4, 4), "");
}

// Fix names may come from a state file that fills their arrays: they are read
// within the array, never past it.
TEST_F(VnavPageTest, ConstraintAndEndOfDescentNamesThatFillTheirArrays) {
  PerfRecord& p = cdu.PerfAct();
  std::memcpy(p.climbConstraintFix, "ABCDEFGH", 8);
  p.climbConstraintAltitude = 12000;
  Phase(VNAV_CLIMB);
  EXPECT_EQ(cdu.Cell(1, 4), "AT ABCDEFGH") << cdu.Screen();
  cdu.Press("PREV_PAGE");
  std::memcpy(p.endOfDescentFix, "IJKLMNOP", 8);
  std::memcpy(p.descentConstraintFix, "QRSTUVWX", 8);
  p.descentConstraintAltitude = 9000;
  Phase(VNAV_DESCENT);
  EXPECT_EQ(cdu.Cell(1, 0), " E / D AT") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(2, 0), "IJKLMNOP");
  EXPECT_EQ(cdu.Cell(1, 4), "AT QRSTUVWX");
  EXPECT_EQ(cdu.Cell(2, 4), "9000");
  EXPECT_EQ(cdu.Cell(12, 4), "DES DIR >");
  // DELETE on 1R in the descent with a descent constraint.
  cdu.Press("DEL");
  cdu.Press("1R");
  cdu.Press("EXEC");
  EXPECT_EQ(p.descentConstraintAction, 2);
  p.descentConstraintAction = 0;
  cdu.Press("6R");
  cdu.Press("EXEC");
  EXPECT_EQ(p.descentConstraintAction, 1) << "DES DIR";
}

TEST_F(VnavPageTest, DescentPhaseShowsThePathValues) {
  cdu.Press("PREV_PAGE");
  Systems().descentPathAngle = static_cast<float>(-3.0 * 3.141592654 / 180.0);
  Systems().verticalBearing = static_cast<float>(-2.5 * 3.141592654 / 180.0);
  Systems().requiredVerticalSpeed = -1534.0f;
  Phase(VNAV_DESCENT);
  EXPECT_EQ(cdu.Cell(0, 2), "ACT ECON DES") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(7, 4), "FPA   V/B   V/S");
  EXPECT_EQ(cdu.Cell(8, 4), "-3.0  -2.5  -1520");
  EXPECT_EQ(cdu.Cell(12, 4), "") << "no DES NOW in the descent without a constraint";
}

// The ECON speeds the VNAV pages show are held to the aircraft's maximum
// operating speed and Mach, 360 kt and .86: with no PERF INIT at all (no
// weight, no cost index, no cruise altitude: the table's lowest band, Mach
// .584, is 386 kt at sea level), with a cruise altitude below the table's
// lowest band, and with the highest cost index at a light weight (the table's
// .870). Tanks of 40.0 thousand lb, so a gross weight of 220 is taken.
struct EconLimitCase {
  const char* name;
  const char* grossWeight;  // "" for no PERF INIT
  const char* costIndex;
  const char* cruiseAltitude;
  const char* climb;    // CLB 2L
  const char* cruise;   // CRZ 2L
  const char* descent;  // DES 2L
};

// The capped Mach figures: 360 kt is Mach .544 at sea level and .573 at
// 3000 ft in the standard atmosphere.
const EconLimitCase kEconLimitCases[] = {
    {"NoPerfInit", "", "", "", "360/.544", ".544", ".544/349"},
    {"CruiseBelowTheLowestBand", "260", "9999", "3000", "360/.573", ".573", ".573/349"},
    {"HighestCostIndexLight", "220", "9999", "FL350", "350/.860", ".860", ".860/349"},
    {"CostIndexOneHundredWithinTheLimits", "260", "100", "FL350", "318/.829", ".829", ".829/322"},
};

class VnavEconLimits : public ::testing::TestWithParam<EconLimitCase> {
 protected:
  VnavEconLimits() : cdu(CduWorld::kSample) {}
  // Sub-page n of the VNAV pages.
  void ShowSubPage(const char* counter) {
    for (int i = 0; i < 3 && cdu.Cell(0, 4) != counter; ++i) {
      cdu.Press("NEXT_PAGE");
      cdu.Tick();
    }
  }
  CduHarness cdu;
};

TEST_P(VnavEconLimits, EconSpeedsWithinTheMaximumOperatingSpeedAndMach) {
  const EconLimitCase& c = GetParam();
  cdu.SetToken(simtoken::kFuelTank1, 2000);
  cdu.SetToken(simtoken::kFuelTank3, 2000);
  cdu.SetToken(simtoken::kFuelTank2, 0);
  cdu.SetToken(simtoken::kFuelDensity, 10);
  cdu.Tick(3);
  if (std::strlen(c.grossWeight) != 0) {
    cdu.Press("INIT_REF");
    ASSERT_EQ(cdu.PageId(), PAGE_PERF_INIT) << cdu.Screen();
    cdu.Enter(c.grossWeight, "1L");
    cdu.Enter(c.costIndex, "2R");
    cdu.Enter(c.cruiseAltitude, "1R");
    ASSERT_EQ(cdu.Scratchpad(), "") << cdu.Screen();
  }
  cdu.AdvanceMs(500);  // a guidance run keeps the ECON speeds
  cdu.Press("VNAV");
  cdu.Tick();
  ASSERT_EQ(cdu.PageId(), PAGE_VNAV) << cdu.Screen();
  ShowSubPage("1/3    ");
  EXPECT_EQ(cdu.Cell(3, 0), " ECON SPD") << cdu.Screen();
  EXPECT_EQ(cdu.Cell(4, 0), c.climb) << cdu.Screen();
  ShowSubPage("2/3    ");
  EXPECT_EQ(cdu.Cell(4, 0), c.cruise) << cdu.Screen();
  ShowSubPage("3/3    ");
  EXPECT_EQ(cdu.Cell(4, 0), c.descent) << cdu.Screen();
}

INSTANTIATE_TEST_SUITE_P(Table, VnavEconLimits, ::testing::ValuesIn(kEconLimitCases),
                         [](const ::testing::TestParamInfo<EconLimitCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
