// The TAKEOFF REF handlers on a bare scratchpad and performance record: which
// entries clear the takeoff speeds, when that is reported, and the copy-downs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_record.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/perf/takeoff_ref_entries.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Starts each test on the ground with crew and reference speeds set. A test types a text, passes
// Sp() and the performance record to a handler, and gives the returned result to Apply. Sp() and
// Apply point at the same pad, length and state, so what the handler leaves and what the CDU makes
// of it meet in one place.
class TakeoffRefEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    p.takeoffFlaps = 5;
    p.v1 = 132;
    p.vr = 140;
    p.v2 = 148;
    p.refV1 = 132;
    p.refVr = 140;
    p.refV2 = 148;
    p.oat = 15;
    p.assumedTemp = SELECTED_TEMP_NONE;
    p.positionShift = POSITION_SHIFT_NONE;
    p.windDirection = p.windSpeed = p.headwind = p.crosswind = COURSE_NONE;
    p.accelHeight = 1500;
    s.onGround = 1;
  }
  // Clears the pad, the saved text and the message flag first, so that a message from one entry
  // can't colour the next within the same test.
  void Type(const char* text) {
    std::memset(pad, 0, sizeof pad);
    std::memset(saved, 0, sizeof saved);
    std::strncpy(pad, text, 24);
    length = static_cast<int32_t>(std::strlen(pad));
    s.messageShown = 0;
  }
  // The speeds in these tests are never negative, so a sum of zero means that all six are zero.
  bool SpeedsCleared() const { return p.v1 + p.vr + p.v2 + p.refV1 + p.refVr + p.refV2 == 0; }
  EntryScratchpad Sp() { return EntryScratchpad{pad, saved, &length, &s}; }
  // What the CDU makes of an entry's result, on this scratchpad.
  void Apply(const EntryResult& r) { ApplyEntryToScratchpad(ScratchpadLine{pad, saved, &length, &s}, r); }

  char pad[SCRATCHPAD_SIZE] = {}, saved[SCRATCHPAD_SIZE] = {};
  int32_t length = 0;
  FmcStateRecord s{};
  PerfRecord p{};
};

// The speeds are cleared in all three rows; what varies is the message, which needs both the
// ground and crew speeds to lose.
TEST_F(TakeoffRefEntries, SpeedsDeletedIsReportedOnlyOnTheGroundWithCrewSpeedsSet) {
  struct Case {
    const char* how;
    int32_t onGround;
    bool speedsSet;
    const char* after;
  };
  for (const Case& c : {Case{"on the ground", 1, true, "TAKEOFF SPEEDS DELETED"}, Case{"airborne", 0, true, ""},
                        Case{"no speeds", 1, false, ""}}) {
    // The row before has cleared the speeds and changed the flaps, so they are set up afresh.
    SetUp();
    s.onGround = c.onGround;
    // The reference speeds stay at 132, 140 and 148 here, so this row also shows that they are
    // cleared without a report when the crew has set no speeds.
    if (!c.speedsSet) p.v1 = p.vr = p.v2 = 0;
    Type("15");
    Apply(EnterTakeoffFlaps(Sp(), p));
    EXPECT_EQ(std::string(pad), c.after) << c.how;
    EXPECT_EQ(p.takeoffFlaps, 15) << c.how;
    EXPECT_TRUE(SpeedsCleared()) << c.how;
    EXPECT_EQ(saved[0], 0) << "nothing to correct is put aside: " << c.how;
  }
}

TEST_F(TakeoffRefEntries, WhichEntriesClearTheSpeeds) {
  struct Case {
    const char* what;
    EntryResult (*enter)(const EntryScratchpad&, PerfRecord&);
    const char* text;
    bool clears;
  };
  // Handlers with a further argument are wrapped in lambdas without captures, which convert to the
  // plain function pointer that the table holds.
  const Case cases[] = {
      {"V1", [](const EntryScratchpad& sp, PerfRecord& r) { return EnterTakeoffVSpeed(sp, r, TAKEOFF_V1); }, "140", false},
      {"accel height", EnterTakeoffAccelHeight, "2000", false},
      {"wind", EnterTakeoffWind, "270/10", false},
      {"slope", EnterTakeoffSlopeCondition, "U1.0/WET", false},
      {"TOGW", [](const EntryScratchpad& sp, PerfRecord& r) { return EnterTakeoffGrossWeight(sp, r, 0); }, "300.0", true},
      {"ref OAT", EnterTakeoffRefOat, "20", true},
      {"ref OAT delete", EnterTakeoffRefOat, "DELETE", true},
      {"flaps delete", EnterTakeoffFlaps, "DELETE", true},
  };
  for (const Case& c : cases) {
    SetUp();
    Type(c.text);
    Apply(c.enter(Sp(), p));
    EXPECT_EQ(SpeedsCleared(), c.clears) << c.what;
    // A refused entry would also leave the speeds alone, so without this check the rows that
    // expect no clearing could pass for the wrong reason.
    EXPECT_NE(std::string(pad), "INVALID ENTRY") << c.what;
  }
}

TEST_F(TakeoffRefEntries, DeletesGiveTheDefaultsAndCopyDownsTheStoredForm) {
  // The height is 1500 from SetUp, so the 1000 expected below can come from nothing but the
  // delete.
  Type("DELETE");
  Apply(EnterTakeoffAccelHeight(Sp(), p));
  EXPECT_EQ(p.accelHeight, 1000);
  Type("DELETE");
  p.windDirection = 270;
  p.windSpeed = 5;
  Apply(EnterTakeoffWind(Sp(), p));
  EXPECT_EQ(p.windDirection, COURSE_NONE);
  EXPECT_EQ(p.windSpeed, COURSE_NONE);

  struct CopyDown {
    EntryResult (*enter)(const EntryScratchpad&, PerfRecord&);
    const char* text;
  };
  // The stored forms differ from the raw numbers: 90 and 5 become "090/05", a slope of -0.5
  // becomes "D0.5", and an OAT of -5 becomes "-05". The acceleration height is still the 1000 left
  // by the delete above.
  p.windDirection = 90;
  p.windSpeed = 5;
  p.runwaySlope = -0.5f;
  p.runwayWet = 1;
  p.oat = -5;
  p.takeoffGrossWeight = 300.0f;
  for (const CopyDown& c :
       {CopyDown{EnterTakeoffWind, "090/05"}, CopyDown{EnterTakeoffSlopeCondition, "D0.5/WET"},
        CopyDown{EnterTakeoffRefOat, "-05"}, CopyDown{EnterTakeoffAccelHeight, "1000"},
        CopyDown{[](const EntryScratchpad& sp, PerfRecord& r) { return EnterTakeoffGrossWeight(sp, r, 0); }, "300.0"}}) {
    // An empty scratchpad asks the handler for the stored value instead of entering one.
    Type("");
    Apply(c.enter(Sp(), p));
    EXPECT_EQ(std::string(pad), c.text);
    // The length is kept apart from the text, so the copy-down has to update both.
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.text)));
  }
}

TEST_F(TakeoffRefEntries, WeightsSelectedTemperatureAndCg) {
  // The first two lie just outside the weight limits; the third has two decimal points and fails
  // as a number.
  for (const char* refused : {"178.9", "408.1", "30.0.0"}) {
    Type(refused);
    Apply(EnterTakeoffGrossWeight(Sp(), p, 0));
    EXPECT_EQ(std::string(pad), "INVALID ENTRY") << refused;
  }
  // The last argument of 1 selects kilograms. The record keeps thousands of pounds: 150 x 2.20462
  // = 330.69.
  Type("150");  // kilograms
  Apply(EnterTakeoffGrossWeight(Sp(), p, 1));
  EXPECT_NEAR(p.takeoffGrossWeight, 330.69, 0.01);

  Type("40F");
  Apply(EnterTakeoffSelectedTemp(Sp(), p, SelectedTempInputs{}));
  EXPECT_EQ(std::string(pad), "INVALID ENTRY");
  p.assumedTemp = 40;
  // The weight accepted above has cleared the speeds, so one is set again to give the delete
  // something to clear.
  p.v1 = 130;
  Type("DELETE");
  Apply(EnterTakeoffSelectedTemp(Sp(), p, SelectedTempInputs{}));
  EXPECT_EQ(p.assumedTemp, SELECTED_TEMP_NONE);
  EXPECT_TRUE(SpeedsCleared());
  EXPECT_EQ(std::string(pad), "") << "the selected temperature clears without a message";

  // Without a gross weight a CG entry stays in the scratchpad, silently.
  Type("22");
  Apply(EnterTakeoffCg(Sp(), p));
  EXPECT_EQ(std::string(pad), "22");
  EXPECT_EQ(p.cg, 0.0f);
  p.grossWeight = 300.0f;
  p.zfw = 200.0f;
  // The refused call left "22" in the pad, so the same text is entered again without typing, now
  // that there is a weight to work with.
  Apply(EnterTakeoffCg(Sp(), p));
  EXPECT_EQ(p.cg, 22.0f);
  EXPECT_NE(p.stabTrim, 0.0f);
  // An empty scratchpad enters the CG again, for the trim at today's weight.
  const float trim = p.stabTrim;
  // The CG stays at 22 while the weight falls from 300 to 250, so a changed trim shows that it was
  // worked out again and not kept.
  p.grossWeight = 250.0f;
  Type("");
  Apply(EnterTakeoffCg(Sp(), p));
  EXPECT_EQ(std::string(pad), "");
  EXPECT_NE(p.stabTrim, trim);
}

// What decides is whether the takeoff runway matches the route's departure runway, which carries
// an RW prefix: "16L" matches "RW16L" and stays, "16R" doesn't and can be deleted.
TEST_F(TakeoffRefEntries, TheRouteRunwayCannotBeDeleted) {
  RouteRecord route{};
  // The byte counts include the terminator: four letters and a zero make 5.
  std::memcpy(route.origin, "KSEA", 5);
  std::memcpy(route.departureRunway, "RW16L", 6);
  std::memcpy(p.takeoffRunway, "16L", 4);
  NavDatabase db{};
  Type("DELETE");
  Apply(EnterTakeoffRunwayPosition(Sp(), p, &route, db, 0));
  EXPECT_EQ(std::string(pad), "INVALID DELETE");
  EXPECT_STREQ(p.takeoffRunway, "16L");
  std::memcpy(p.takeoffRunway, "16R", 4);
  Type("DELETE");
  Apply(EnterTakeoffRunwayPosition(Sp(), p, &route, db, 0));
  EXPECT_EQ(p.takeoffRunway[0], 0);
  Type("16R");
  Apply(EnterTakeoffRunwayPosition(Sp(), p, nullptr, db, 0));
  EXPECT_EQ(std::string(pad), "16R") << "without an active route the key is silent";
}

}  // namespace
