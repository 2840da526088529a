/*
 * Checks the PERF INIT entry functions without a running CDU: typed text goes into a scratchpad,
 * an entry function judges it against a performance record, and its result is applied back to the
 * same scratchpad. The tests then look at the record, the visible text and the text that a message
 * pushed aside. Records and scratchpad are shared by the steps of one test, so a value set or
 * accepted earlier, such as the fuel, decides what a later entry may do.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/perf/perf_init_entries.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/record_defaults.h"

namespace {

// A scratchpad and the records the PERF INIT entries work on.
class PerfEntries : public ::testing::Test {
 protected:
  // The ground flag is set here because the step size test starts by entering 4000 without setting
  // it, and sizes typed in the air are refused.
  void SetUp() override {
    SetFmcStateDefaults(state_);
    SetPerfDefaults(act_);
    SetPerfDefaults(mod_);
    state_.onGround = 1;
  }
  // Makes the text the current entry. The buffer is cleared first and at most 24 characters are
  // copied, so the 25th byte stays zero and ends the string. Message state left by an earlier
  // refusal is dropped, but saved_ is not cleared.
  EntryScratchpad Sp(const char* text) {
    std::memset(text_, 0, sizeof text_);
    std::strncpy(text_, text, 24);
    length_ = static_cast<int32_t>(std::strlen(text_));
    state_.messageShown = 0;
    return EntryScratchpad{text_, saved_, &length_, &state_};
  }
  std::string Text() const { return text_; }
  // What the CDU makes of an entry's result, on this scratchpad.
  void Apply(const EntryResult& r) { ApplyEntryToScratchpad(ScratchpadLine{text_, saved_, &length_, &state_}, r); }

  char text_[25]{}, saved_[25]{};
  int32_t length_ = 0;
  FmcStateRecord state_{};
  PerfRecord act_{}, mod_{};
  FuelBurnState burn_{};
};

struct WeightCase {
  bool zfwKey;
  double fuel;
  const char* entry;
  int32_t kg;
  bool accepted;
  float gross, zfw;
};

// The rows sit on both sides of each limit. Gross weight 409 passes and 409.1 fails; with fuel
// 150, gross 329 gives a ZFW of 179 and passes, while 328.9 gives 178.9 and fails. A ZFW of 288
// with fuel 121 makes exactly 409, but 288.1 fails even with no fuel. The kilogram row turns 150
// into 330.69 before the fuel is taken off.
const WeightCase kWeights[] = {
    {false, 100.0, "300", 0, true, 300.0f, 200.0f},   {false, 130.0, "300", 0, false, 0, 0},
    {false, 150.0, "409", 0, true, 409.0f, 259.0f},   {false, 150.0, "409.1", 0, false, 0, 0},
    {false, 150.0, "329", 0, true, 329.0f, 179.0f},   {false, 150.0, "328.9", 0, false, 0, 0},
    {true, 121.0, "288", 0, true, 409.0f, 288.0f},    {true, 121.1, "288", 0, false, 0, 0},
    {true, 0.0, "288.1", 0, false, 0, 0},             {false, 100.0, "150", 1, true, 330.69f, 230.69f},
    {false, 100.0, "30A", 0, false, 0, 0},
};

class WeightEntries : public PerfEntries, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(WeightEntries, RangesOfGrossWeightAndZfw) {
  const WeightCase& c = GetParam();
  act_.fuel = c.fuel;
  if (c.zfwKey) Apply(EnterPerfZfw(Sp(c.entry), act_, c.kg));
  else Apply(EnterPerfGrossWeight(Sp(c.entry), act_, c.kg));
  if (c.accepted) {
    EXPECT_NEAR(act_.grossWeight, c.gross, 0.01f);
    EXPECT_NEAR(act_.zfw, c.zfw, 0.01f);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(length_, 0);
  } else {
    EXPECT_EQ(act_.grossWeight, 0.0f);
    EXPECT_EQ(act_.zfw, 0.0f);
    EXPECT_EQ(Text(), "INVALID ENTRY");
    // The refused text must survive behind the message, since CLR brings it back for correction.
    EXPECT_EQ(std::string(saved_), c.entry);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, WeightEntries, ::testing::ValuesIn(kWeights));

TEST_F(PerfEntries, AWeightChangeClearsTakeoffSpeedsAndSaysSoOnlyOnTheGround) {
  for (int32_t onGround : {1, 0}) {
    act_.fuel = 100.0;
    act_.v1 = 140, act_.vr = 145, act_.v2 = 150, act_.refV1 = 141;
    state_.onGround = onGround;
    Apply(EnterPerfGrossWeight(Sp("300"), act_, 0));
    // Adding the six speeds catches a leftover in any of them; refVr and refV2 were never set and
    // must simply stay zero.
    EXPECT_EQ(act_.v1 + act_.vr + act_.v2 + act_.refV1 + act_.refVr + act_.refV2, 0);
    EXPECT_EQ(Text(), onGround ? "TAKEOFF SPEEDS DELETED" : "");
    EXPECT_EQ(std::string(saved_), "");
  }
}

TEST_F(PerfEntries, EmptyAndDeleteLeaveWeightsAlone) {
  act_.fuel = 100.0;
  Apply(EnterPerfGrossWeight(Sp("300"), act_, 0));
  Apply(EnterPerfGrossWeight(Sp(""), act_, 0));
  Apply(EnterPerfZfw(Sp("DELETE"), act_, 0));
  EXPECT_EQ(Text(), "");
  EXPECT_FLOAT_EQ(act_.grossWeight, 300.0f);
  EXPECT_FLOAT_EQ(act_.zfw, 200.0f);
}

// The limit is strict: with 20.0 of fuel, reserves of 20 are refused and 19.9 is taken.
TEST_F(PerfEntries, ReservesMustStayBelowTheFuel) {
  act_.fuel = 20.0;
  Apply(EnterPerfReserves(Sp("20"), act_, 0));
  EXPECT_EQ(Text(), "INVALID ENTRY");
  Apply(EnterPerfReserves(Sp("19.9"), act_, 0));
  EXPECT_FLOAT_EQ(act_.reserves, 19.9f);
}

TEST_F(PerfEntries, ManualFuelHoldsUntilDelete) {
  burn_.computedFuel = 50.0;
  burn_.lastTime = 3.0;
  Apply(EnterPerfFuel(Sp("200"), act_, burn_, 1));
  EXPECT_EQ(act_.fuelSource, FUEL_MANUAL);
  EXPECT_NEAR(act_.fuel, 440.92, 0.01);
  // A manual figure restarts the burn calculation, so both the computed fuel and its last time go
  // back to zero.
  EXPECT_EQ(burn_.computedFuel, 0.0);
  EXPECT_EQ(burn_.lastTime, 0.0);
  // 231 is read as kilograms, about 509 once converted, and is refused; the 200 before it became
  // 440.92 and passed.
  Apply(EnterPerfFuel(Sp("231"), act_, burn_, 1));
  EXPECT_EQ(Text(), "INVALID ENTRY");
  Apply(EnterPerfFuel(Sp("DELETE"), act_, burn_, 0));
  EXPECT_EQ(act_.fuelSource, FUEL_CALC);
  EXPECT_EQ(Text(), "");
}

TEST_F(PerfEntries, CostIndexRefusedInDescent) {
  Apply(EnterPerfCostIndex(Sp("0"), act_));
  EXPECT_EQ(act_.costIndex, 0);
  Apply(EnterPerfCostIndex(Sp("9999"), act_));
  EXPECT_EQ(act_.costIndex, 9999);
  Apply(EnterPerfCostIndex(Sp("DELETE"), act_));
  EXPECT_EQ(act_.costIndex, 9999);
  // The earlier 9999 must outlive both DELETE and this refusal, so the last check shows that the
  // phase alone blocked the entry.
  state_.vnavPhase = VNAV_DESCENT;
  Apply(EnterPerfCostIndex(Sp("12"), act_));
  EXPECT_EQ(Text(), "INVALID ENTRY");
  EXPECT_EQ(act_.costIndex, 9999);
}

TEST_F(PerfEntries, StepSizeOnTheGroundAndItsCopyDown) {
  // An empty scratchpad copies the field down instead of entering anything, and the length has to
  // follow the text.
  Apply(EnterPerfStepSize(Sp(""), act_));
  EXPECT_EQ(Text(), "ICAO");
  EXPECT_EQ(length_, 4);
  Apply(EnterPerfStepSize(Sp("4000"), act_));
  EXPECT_EQ(act_.stepSize, 4000);
  Apply(EnterPerfStepSize(Sp(""), act_));
  EXPECT_EQ(Text(), "4000");
  state_.onGround = 0;
  Apply(EnterPerfStepSize(Sp("2000"), act_));
  EXPECT_EQ(Text(), "INVALID ENTRY");
  // DELETE still works in the air, where a typed size has just been refused.
  Apply(EnterPerfStepSize(Sp("DELETE"), act_));
  EXPECT_EQ(act_.stepSize, STEP_SIZE_ICAO);
  state_.onGround = 1;
  Apply(EnterPerfStepSize(Sp("0"), act_));
  EXPECT_EQ(act_.stepSize, 0);
}

TEST_F(PerfEntries, CruiseAltitudeForms) {
  const std::pair<const char*, int32_t> cases[] = {
      {"350", 35000}, {"FL350", 35000}, {"35500", 35500}, {"9505", 9500}, {"005", -1}, {"FL005", -1}, {"350A", -1},
  };
  for (const auto& [entry, feet] : cases) {
    // 1234 matches no expected altitude, so finding it afterwards proves that a refused entry
    // wrote nothing. In the table, -1 marks a refusal.
    act_.cruiseAltitude = 1234;
    Apply(EnterCruiseAltitude(act_, mod_, state_, Sp(entry), PAGE_PERF_INIT));
    EXPECT_EQ(act_.cruiseAltitude, feet < 0 ? 1234 : feet) << entry;
    EXPECT_EQ(Text(), feet < 0 ? "INVALID ENTRY" : "") << entry;
  }
}

TEST_F(PerfEntries, CruiseAltitudeOnVnavGoesIntoAModifiedRecord) {
  act_.cruiseAltitude = 31000;
  act_.costIndex = 80;
  Apply(EnterCruiseAltitude(act_, mod_, state_, Sp("FL370"), PAGE_VNAV));
  EXPECT_EQ(act_.cruiseAltitude, 31000);
  EXPECT_EQ(mod_.cruiseAltitude, 37000);
  // The cost index was set only in the active record, so finding 80 here shows that the whole edit
  // starts from a copy of it.
  EXPECT_EQ(mod_.costIndex, 80);
  EXPECT_EQ(state_.perfModPending, 1);
  EXPECT_EQ(state_.pendingExec, EXEC_PERF_MOD);
}

}  // namespace
