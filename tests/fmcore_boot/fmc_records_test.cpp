// The FMC's records after each of its two resets: the documented defaults at their
// stored offsets, and what each reset keeps, takes from the simulator or frees.
#include "common/sim/sim_tokens.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/sim_token_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/gauge/gauges.h"
#include "host/sim/simulator.h"

namespace {

// The stored type of a field, which decides how many bytes ReadAt takes and how it reads them.
enum class Kind { kInt32, kInt16, kFloat, kDouble, kChar };

// One row of a defaults table. A double holds every int32 and every float exactly, so one expected
// type serves all kinds and the comparison can be exact.
struct Default {
  const char* field;
  size_t offset;
  Kind kind;
  double expected;
};

// Reads by byte offset instead of member name, so a field that moved within its record fails even
// if its value is right. The memcpy avoids reading through a pointer of the wrong type or
// alignment. The caller must pass an offset whose whole field lies inside the record.
double ReadAt(const void* record, size_t offset, Kind kind) {
  const auto* bytes = static_cast<const uint8_t*>(record) + offset;
  switch (kind) {
    case Kind::kInt32: { int32_t v; std::memcpy(&v, bytes, 4); return v; }
    case Kind::kInt16: { int16_t v; std::memcpy(&v, bytes, 2); return v; }
    case Kind::kFloat: { float v; std::memcpy(&v, bytes, 4); return v; }
    case Kind::kDouble: { double v; std::memcpy(&v, bytes, 8); return v; }
    // Characters compare by their code, so an expected '0' is 48 and an expected 0 is the
    // terminator.
    case Kind::kChar: return static_cast<double>(static_cast<char>(*bytes));
  }
  // Each enumerator returns above; this gives a defined result for any other value.
  return 0;
}

// FmcStateRecord words before its first pointer, at their stored offsets.
const Default kStateDefaults[] = {
    {"rteRouteShown", 108, Kind::kInt32, 1},      {"rtePage", 112, Kind::kInt32, 1},
    {"activeRouteState", 116, Kind::kInt32, 0},   {"legsRouteShown", 120, Kind::kInt32, 1},
    {"legsPage", 124, Kind::kInt32, 1},           {"selectPage", 128, Kind::kInt32, 1},
    {"pendingExec", 156, Kind::kInt32, 0},        {"vnavPhase", 160, Kind::kInt32, 0},
    {"departuresRouteShown", 168, Kind::kInt16, 1}, {"arrivalsRouteShown", 170, Kind::kInt16, 1},
    {"depPage", 172, Kind::kInt16, 1},            {"arrPage", 174, Kind::kInt16, 1},
    {"depArrAirport[0]", 176, Kind::kChar, '0'},  {"depArrAirport[1]", 177, Kind::kChar, 0},
    {"legsStep[0]", 200, Kind::kInt32, 1},        {"legsStep[1]", 204, Kind::kInt32, 1},
    {"pendingDistance", 216, Kind::kFloat, 1.0},  {"float at 220", 220, Kind::kFloat, 1.0},
    {"float at 224", 224, Kind::kFloat, 1.0},     {"pendingPlaceLat", 232, Kind::kDouble, 1.0},
    {"pendingPlaceLon", 240, Kind::kDouble, 1.0}, {"copiedLegFromRte1", 248, Kind::kInt32, 0},
    {"copiedLegLat", 256, Kind::kDouble, 1.0},    {"copiedLegLon", 264, Kind::kDouble, 1.0},
    {"copiedLegFrequency", 272, Kind::kFloat, 1.0}, {"copiedLegKind", 276, Kind::kInt32, 1},
    {"pendingSave", 300, Kind::kInt32, 1},        {"takeoffRefPage", 380, Kind::kInt32, 1},
    {"vnavPageShown", 384, Kind::kInt32, 1},      {"setIrsLat", 400, Kind::kDouble, 200.0},
    {"setIrsLon", 408, Kind::kDouble, 200.0},     {"posPage", 416, Kind::kInt32, 1},
    {"interceptEntered", 420, Kind::kInt32, 0},   {"progressPage", 424, Kind::kInt32, 1},
};

// Checked against perfAct only, as perfMod is expected to be all zero. Fractions that are not
// exact in binary need the f suffix: a stored 0.8f widens to about 0.800000012, which is not equal
// to the double 0.8.
const Default kPerfDefaults[] = {
    {"grossWeight", 0, Kind::kFloat, 0},            {"fuelSource", 16, Kind::kInt32, 0},
    {"stepSize", 28, Kind::kInt32, 1},              {"costIndex", 32, Kind::kInt32, 10000},
    {"takeoffFlaps", 44, Kind::kInt32, 0},          {"positionShift", 48, Kind::kInt32, 10000},
    {"assumedTemp", 84, Kind::kInt32, 2000},        {"oat", 92, Kind::kInt32, 1000},
    {"windDirection", 100, Kind::kInt32, 400},      {"windSpeed", 104, Kind::kInt32, 400},
    {"headwind", 108, Kind::kInt32, 400},           {"crosswind", 112, Kind::kInt32, 400},
    {"accelHeight", 116, Kind::kInt32, 1000},       {"transitionAltitude", 136, Kind::kInt32, 18000},
    {"climbRestrictionAltitude", 144, Kind::kInt32, 0},
    {"climbTransitionAltitude", 152, Kind::kInt32, 10000},
    {"climbTransitionSpeed", 156, Kind::kInt32, 250}, {"climbCas", 160, Kind::kInt32, 300},
    {"climbMach", 168, Kind::kFloat, 0.8f},         {"climbEcon", 172, Kind::kInt32, 1},
    {"climbConstraintAltitude", 192, Kind::kInt32, -9999},
    {"cruiseSpeed", 236, Kind::kFloat, 0.8f},       {"cruiseEcon", 240, Kind::kInt32, 1},
    {"cruiseLrc", 244, Kind::kInt32, 0},            {"descentCas", 284, Kind::kInt32, 300},
    {"descentMach", 292, Kind::kFloat, 0.8f},       {"descentTransitionAltitude", 304, Kind::kInt32, 10000},
    {"descentTransitionSpeed", 308, Kind::kInt32, 240}, {"descentEcon", 312, Kind::kInt32, 1},
    {"descentConstraintAltitude", 328, Kind::kInt32, -9999},
    {"endOfDescentAltitude", 344, Kind::kInt32, 0}, {"destinationFuel", 356, Kind::kFloat, 0},
};

// Works on the one module that Fmc() returns, so it is reset both before and after each test to
// keep one test's state out of the next. A test calls Disturb, then one of the resets, then
// ExpectDefaults.
class FmcRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFmcModule(Fmc());
    ImportTable.PANELSentry.fnptr = sim_.Panels();
  }
  void TearDown() override {
    ResetFmcModule(Fmc());
    // The import table outlives the fixture, so the pointer taken from sim_ is removed before sim_
    // is destroyed.
    ImportTable.PANELSentry.fnptr = nullptr;
  }

  // Every record away from its defaults, two legs in each route.
  void Disturb() {
    FmcModule& m = Fmc();
    // The fill makes an int32 0x5A5A5A5A, an int16 0x5A5A and a char 'Z'. None of these is an
    // expected default, so a field that a reset skips shows up as a failure.
    std::memset(&m.fmcState, 0x5A, sizeof m.fmcState);
    std::memset(&m.perfAct, 0x5A, sizeof m.perfAct);
    std::memset(&m.perfMod, 0x5A, sizeof m.perfMod);
    std::memset(&m.navRadio, 0x5A, sizeof m.navRadio);
    std::memset(&m.approachRef, 0x5A, sizeof m.approachRef);
    std::memset(&m.holdPath, 0x5A, sizeof m.holdPath);
    std::snprintf(m.Scratchpad, sizeof m.Scratchpad, "KSEA");
    m.scratchpadLength = 4;
    m.PageId = PAGE_LEGS;
    m.fixInfoShown = 2;
    m.keys.brightnessKnob = 20;
    m.xnavLegSaved.legNumber = 5;
    // Has to follow the fill of fmcState, which would overwrite it. The two values are exact in
    // binary, so the tests can compare them with EXPECT_EQ.
    m.fmcState.lastPosLat = 12.5;
    m.fmcState.lastPosLon = -7.25;
    for (RouteRecord& r : m.routes) {
      // Wipes the list pointers without freeing anything, so Disturb must start from routes that
      // hold no legs and may run once per test.
      std::memset(&r, 0, sizeof r);
      legs_.push_back(AppendLeg(r, 1, 1, 1000.0f, "A"));
      legs_.push_back(AppendLeg(r, 2, 2, 1000.0f, "B"));
    }
  }

  // Holds what both resets have in common. Fields they treat differently, such as the last
  // position, the radio tuning, the hold page and the brightness, are checked in the tests
  // themselves.
  void ExpectDefaults() {
    FmcModule& m = Fmc();
    for (const Default& d : kStateDefaults) {
      EXPECT_EQ(ReadAt(&m.fmcState, d.offset, d.kind), d.expected) << "FmcStateRecord." << d.field;
    }
    for (const Default& d : kPerfDefaults) {
      EXPECT_EQ(ReadAt(&m.perfAct, d.offset, d.kind), d.expected) << "perfAct." << d.field;
    }
    const PerfRecord zero{};
    // Compares the whole record, so a single 0x5A byte left from Disturb fails it.
    EXPECT_EQ(std::memcmp(&m.perfMod, &zero, sizeof zero), 0) << "perfMod stays zero";
    EXPECT_EQ(m.fmcState.saveRoutePage, 1);
    EXPECT_EQ(m.fmcState.irsHeadingShown, 400.0f);
    // The fill also destroyed the pointers inside fmcState, so the reset has to point them at the
    // module's own records again.
    EXPECT_EQ(m.fmcState.navRadio, &m.navRadio);
    EXPECT_EQ(m.fmcState.holdPath, &m.holdPath);
    EXPECT_EQ(m.PageId, PAGE_MENU);
    EXPECT_EQ(m.fixInfoShown, 1);
    EXPECT_EQ(m.approachRef.vref20, 400);
    EXPECT_EQ(m.approachRef.vref, 400);
    EXPECT_EQ(m.approachRef.vref25, 0);
    EXPECT_EQ(m.navRadio.leftCourse, 400);
    EXPECT_EQ(m.navRadio.rightCourse, 400);
    EXPECT_EQ(m.navRadio.ilsFrequency, 0.0f);
    EXPECT_EQ(m.navRadio.ilsTuneState, 2);
    // GlobalSize gives 0 for a block that is no longer allocated, which shows that the legs were
    // freed and not just unlinked.
    for (const RouteLeg* leg : legs_) EXPECT_EQ(GlobalSize(const_cast<RouteLeg*>(leg)), 0u);
    for (const RouteRecord& r : m.routes) {
      EXPECT_EQ(r.legs, nullptr);
      EXPECT_EQ(r.legCount, 0);
      EXPECT_EQ(r.fromLat, 200.0);
      EXPECT_EQ(r.offsetStartLon, 200.0);
      EXPECT_EQ(r.interceptCourse, 400);
    }
    uint8_t zeroHold[sizeof(HoldPathRecord)] = {};
    EXPECT_EQ(std::memcmp(&m.holdPath, zeroHold, sizeof zeroHold), 0);
  }

  sim::Simulator sim_;
  // Addresses of the legs Disturb made. After a reset they refer to freed memory, so they may be
  // passed to GlobalSize but not dereferenced.
  std::vector<RouteLeg*> legs_;
};

// The partial reset: besides setting the defaults it empties the scratchpad, while the position,
// the brightness knob and the saved exchange leg must keep the values Disturb gave them.
TEST_F(FmcRecordsTest, ResetSetsTheDefaultsAndKeepsLastPosition) {
  Disturb();
  ResetFmcDefaults(Fmc());
  ExpectDefaults();
  FmcModule& m = Fmc();
  EXPECT_EQ(m.fmcState.lastPosLat, 12.5);
  EXPECT_EQ(m.fmcState.lastPosLon, -7.25);
  EXPECT_STREQ(m.Scratchpad, "");
  EXPECT_EQ(m.scratchpadLength, 0);
  // Only four words of the radio record are reset; the rest stays as tuned.
  EXPECT_EQ(m.navRadio.leftTuning, 0x5A5A5A5A);
  EXPECT_EQ(m.fmcState.holdRouteShown, 0);
  EXPECT_EQ(m.keys.brightnessKnob, 20);
  EXPECT_EQ(m.xnavLegSaved.legNumber, 5);
}

// The full clear: the position comes from the simulator, and the tuning, the brightness and the
// saved exchange leg, which the other reset keeps, change too.
TEST_F(FmcRecordsTest, ClearTakesLastPositionFromTheSimulator) {
  Disturb();
  sim_.SetToken(simtoken::kLatitude.id, 47.45 * 111130.40236);
  // The longitude is set as degrees east, 360 - 122.31 = 237.69, and is expected back as -122.31,
  // so values past 180 must be folded to west on the way to the record.
  sim_.SetToken(simtoken::kLongitude.id, (360.0 - 122.31) * 781874922259.2);
  ClearFmc(Fmc(), ReadSimPosition().latDeg, ReadSimPosition().lonDeg);
  ExpectDefaults();
  FmcModule& m = Fmc();
  // A tolerance is needed here because scaling to the token's unit and back can round.
  EXPECT_NEAR(m.fmcState.lastPosLat, 47.45, 1e-9);
  EXPECT_NEAR(m.fmcState.lastPosLon, -122.31, 1e-9);
  EXPECT_EQ(m.navRadio.leftTuning, 0);
  EXPECT_EQ(m.fmcState.holdRouteShown, 1);
  EXPECT_EQ(m.fmcState.holdShown, 1);
  EXPECT_EQ(m.fmcState.holdAtPending, 0);
  EXPECT_EQ(m.keys.brightnessKnob, 32);
  EXPECT_EQ(m.xnavLegSaved.legNumber, 0);
  // The scratchpad is not part of a full clear.
  EXPECT_STREQ(m.Scratchpad, "KSEA");
}

// No token is set, so the simulator reports 0/0. Disturb left 12.5 and -7.25, so the zeros prove
// that the clear wrote the position and did not keep the old one.
TEST_F(FmcRecordsTest, ClearWithTheSimulatorAtTheOriginGivesZeroPosition) {
  Disturb();
  ClearFmc(Fmc(), ReadSimPosition().latDeg, ReadSimPosition().lonDeg);
  EXPECT_EQ(Fmc().fmcState.lastPosLat, 0.0);
  EXPECT_EQ(Fmc().fmcState.lastPosLon, 0.0);
}

}  // namespace
