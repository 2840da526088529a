// The periodic tasks of the main tick through the module's own ticks, with the
// module started in-process on the sample world so that the state no key reaches
// yet (a requested FROM point, the SELECT candidates, the DEP/ARR lists) can be
// set: wind and track from the simulator's wind, the FROM point of the route
// flown, lateral offsets, and the page data released off their pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/acsys/air_data_record.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_record.h"
#include "fmcore/module/fmc_module.h"
#include "fmcore/module/guidance_publish.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/gauge/gauges.h"
#include "host/sim/sim_root.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

namespace {

// At the gate at KSEA.
constexpr double kGateLat = 47.45, kGateLon = -122.31;

// Boots the whole module for each test against a temporary simulator folder, a simulator and a
// systems peer, then works from both ends: tests write tokens, air data or module state directly,
// let simulated time pass, and read the module state back. Nothing written is acted on until time
// advances, so a check made before a tick sees only what the test itself put there.
class PeriodicTasksTest : public ::testing::Test {
 protected:
  // The order matters: the folder is current, the panel entry set, the module state reset and the
  // peer started before ModuleInit runs. A failed ASSERT returns from here at once, and gtest then
  // skips the test body.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim::LayOutSimRoot(root_, avtest::SourceDir() / "data", avtest::ModuleDir(), &error)) << error;
    root_.MakeCurrent();
    ImportTable.PANELSentry.fnptr = sim_.Panels();
    // Fmc() hands out the same module to each test in the process, so routes, lists and flags left
    // by an earlier test would otherwise carry over.
    ResetFmcModule(Fmc());
    ASSERT_TRUE(peer_.Start());
    ModuleInit();
    // The record points at the fixture's own member, so a test changes the air data by writing
    // airData_ and needs no further call. The pointer is good only while the fixture lives.
    peer_.Block()->systems()->airData = &airData_;
    sim_.SetToken(simtoken::kOnGround.id, 1);
    MoveTo(kGateLat, kGateLon);
    // Five ticks of 100 ms, so that a test starts with a module that has already run on the ground
    // at the gate.
    sim_.Advance(500);
  }
  // Undoes SetUp with the module shut down first, while its state, the panel entry and the peer
  // are still in place.
  void TearDown() override {
    ModuleDeinit();
    ResetFmcModule(Fmc());
    ImportTable.PANELSentry.fnptr = nullptr;
    peer_.Stop();
  }

  // The aircraft and its three IRS (in NAV) there; the FMC follows on the next tick.
  void MoveTo(double lat, double lon) {
    // The tokens hold scaled degrees, not plain ones: latitude 47.45 is stored as about 5273137.6.
    sim_.SetToken(simtoken::kLatitude.id, lat * 111130.40236);
    // Western longitudes are wrapped to 0 to 360 before scaling, so -122.31 goes in as 237.69
    // degrees. The IRS units below take the signed degrees as they are.
    sim_.SetToken(simtoken::kLongitude.id, (lon < 0 ? lon + 360.0 : lon) * 781874922259.2);
    for (int unit = 0; unit < 3; ++unit) peer_.SetIrsPosition(unit, lat, lon);
  }
  // Simulated time, 100 ms for each tick. The count must not be negative: 100ull makes the product
  // unsigned, and a negative n would wrap to an enormous time.
  void Tick(int n = 1) { sim_.Advance(100ull * n); }

  FmcModule& M() { return Fmc(); }
  FmcStateRecord& S() { return Fmc().fmcState; }
  // A number other than 2 gives RTE 1. The reference is to the live record, so changes through it
  // are what the next tick works on.
  RouteRecord& Rte(int n) { return Fmc().Route(n == 2 ? ROUTE_RTE2 : ROUTE_RTE1); }

  // KSEA-KPDX over SEA and BTG, from runway 16L; FROM point not set.
  void MakeRoute(RouteRecord& route) {
    // The legs are appended, so a route made a second time, as in the runway loop below, has to be
    // emptied first or it would not hold just these two.
    ClearRoute(route);
    std::snprintf(route.origin, sizeof route.origin, "KSEA");
    std::snprintf(route.destination, sizeof route.destination, "KPDX");
    std::snprintf(route.departureRunway, sizeof route.departureRunway, "RW16L");
    AppendLeg(route, 47.4354, -122.3097, 116.80f, "SEA");
    AppendLeg(route, 45.7477, -122.5922, 116.60f, "BTG");
    // 200 is outside the range of both latitude and longitude and marks the point as unset. A tick
    // puts the aircraft's position in its place, so tests that need another start value overwrite
    // it before ticking.
    route.fromLat = route.fromLon = 200.0;
  }

  // Members are destroyed in reverse order, so the folder outlasts the simulator and the peer
  // declared after it.
  avtest::TempSimFolder root_{"fmctasks"};
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  AirDataRecord airData_{};
};

// ---- wind and track -----------------------------------------------------------------

struct WindCase {
  const char* name;
  // Inputs. The wind components say where the air moves to, so windEast 10 is a wind from 270.
  // Variation is positive to the east, and onGround is a double because it goes straight into a
  // token.
  double tas, trueHeading, magneticHeading, variation, windEast, windNorth, onGround;
  // Expected results, with directions in degrees and speeds in knots. Magnetic values are the true
  // ones less the variation: 270 true with 15 E gives 255, and 0 true with 10 W gives 10.
  double windSpeed, fromTrue, fromMag, groundSpeed, track;
};

class WindAndTrackTest : public PeriodicTasksTest, public ::testing::WithParamInterface<WindCase> {};

// One tick turns the inputs into the wind record. In the crosswind case 240 kt north and 19.394 kt
// west give a ground speed of sqrt(240² + 19.394²) = 240.7823. The drift is atan(19.394 / 240) =
// 4.6201 degrees, so the track is 355.3799 true, or 345.3799 magnetic after taking off 10 E.
TEST_P(WindAndTrackTest, FromTheSimulatorsWindAndTheAirData) {
  const WindCase& c = GetParam();
  airData_.trueAirspeed = c.tas;
  sim_.SetToken(simtoken::kTrueHeading.id, c.trueHeading);
  sim_.SetToken(simtoken::kMagneticHeading.id, c.magneticHeading);
  sim_.SetToken(simtoken::kMagneticVariation.id, c.variation);
  sim_.SetToken(simtoken::kWindEast.id, c.windEast);
  sim_.SetToken(simtoken::kWindNorth.id, c.windNorth);
  // Replaces the 1 set in SetUp. It has to be 0 for the flying cases, since on the ground the
  // track is just the magnetic heading.
  sim_.SetToken(simtoken::kOnGround.id, c.onGround);
  Tick();
  const WindAndTrack& w = M().windTrack;
  // The airspeed is passed through unchanged and must match as a double; the values below are
  // computed and compared with figures rounded to four decimals at most.
  EXPECT_DOUBLE_EQ(w.trueAirspeed, c.tas);
  EXPECT_NEAR(w.currentWindSpeed, c.windSpeed, 1e-3);
  EXPECT_NEAR(w.currentWindDirTrue, c.fromTrue, 1e-3);
  EXPECT_NEAR(w.currentWindDirMag, c.fromMag, 1e-3);
  EXPECT_NEAR(w.groundSpeed, c.groundSpeed, 1e-3);
  EXPECT_NEAR(w.magneticTrack, c.track, 1e-3);
}

// Wind components in m/s, taken as 1.9394 kt each; 5 m/s is 9.697 kt.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindAndTrackTest,
    ::testing::Values(
        // Tailwind from the west, variation 15 E: wind from 270 true, 255 magnetic.
        WindCase{"tailwind", 250, 90, 75, 15, 10, 0, 0, 19.394, 270, 255, 269.394, 75},
        // Headwind from the north, variation 10 W: from 360 true (shown 0), 10
        // magnetic; the track 0 true is 10 magnetic.
        WindCase{"headwind", 200, 0, 10, -10, 0, -10, 0, 19.394, 0, 10, 180.606, 10},
        // From the south-west on a north-east heading, no variation.
        WindCase{"along", 300, 45, 45, 0, 5, 5, 0, 13.7139, 225, 225, 313.7139, 45},
        // A crosswind from the east on a northerly heading drifts the track west.
        WindCase{"crosswind", 240, 0, 350, 10, -10, 0, 0, 19.394, 90, 80, 240.7823, 345.3799},
        // Below 1 kt the track is the magnetic heading.
        WindCase{"calm", 250, 90, 77.5, 15, 0.3, 0.3, 0, 0.8228, 225, 210, 250.5818, 77.5},
        // On the ground too, whatever the wind.
        WindCase{"on ground", 0, 163, 146, 17, 10, 0, 1, 19.394, 270, 253, 19.394, 146}),
    [](const ::testing::TestParamInfo<WindCase>& info) {
      // gtest accepts only letters, digits and underscores in these names, so "on ground" becomes
      // on_ground. The names must also differ from each other.
      std::string name = info.param.name;
      for (char& ch : name) if (ch == ' ') ch = '_';
      return name;
    });

// ---- FROM point of the route flown ----------------------------------------------------

TEST_F(PeriodicTasksTest, ARequestedFromPointDuringAModificationInFlightIsTheAircraft) {
  MakeRoute(Rte(1));
  S().activeRouteState = RTE1_MODIFIED;
  // Set beforehand so that the 0 expected below can only come from serving the request.
  S().interceptEntered = 1;
  sim_.SetToken(simtoken::kOnGround.id, 0);
  MoveTo(46.5, -122.7);
  M().fromPointRequest = 1;
  Tick();
  // The request is good for one tick: serving it takes it back.
  EXPECT_EQ(M().fromPointRequest, 0);
  EXPECT_EQ(Rte(1).legsChanged, 1);
  // Holds the number of the route that has the prompts: 1 here, 2 when RTE 2 is modified, and 0
  // for none.
  EXPECT_EQ(S().directToPrompts, 1);
  EXPECT_EQ(S().interceptEntered, 0);
  EXPECT_EQ(Rte(1).fromLeg.legNumber, 0);
  EXPECT_DOUBLE_EQ(Rte(1).fromLat, 46.5);
  EXPECT_DOUBLE_EQ(Rte(1).fromLon, -122.7);

  // Until an intercept is entered the modified route keeps starting at the aircraft.
  MoveTo(46.4, -122.6);
  // No new request is made here. The intercept flag was cleared above, so the FROM point follows
  // from 46.5 to 46.4; once the flag is set again it stays at 46.4 although the aircraft goes on
  // to 46.3.
  Tick();
  EXPECT_DOUBLE_EQ(Rte(1).fromLat, 46.4);
  S().interceptEntered = 1;
  MoveTo(46.3, -122.5);
  Tick();
  EXPECT_DOUBLE_EQ(Rte(1).fromLat, 46.4);
}

TEST_F(PeriodicTasksTest, OnTheGroundTheFromPointIsTheFarEndOfTheRunwayOrTheOrigin) {
  struct Case {
    const char* how;
    const char* runway;
    double lat, lon;
  };
  // 16L of KSEA ends at 47.4312N 122.3079W; KSEA itself is the threshold of its first runway record, 16C.
  for (const Case& c : {Case{"runway 16L", "RW16L", 47.4312, -122.3079}, Case{"origin only", "", 47.4639, -122.3110}}) {
    SCOPED_TRACE(c.how);
    MakeRoute(Rte(1));
    std::snprintf(Rte(1).departureRunway, sizeof Rte(1).departureRunway, "%s", c.runway);
    // Zero counts as a point that is set, unlike 200, so the rule that gives unset points the
    // aircraft's position plays no part and the result must come from the request.
    Rte(1).fromLat = Rte(1).fromLon = 0.0;
    S().activeRouteState = RTE1_ACTIVE;
    S().directToPrompts = 1;
    M().fromPointRequest = 1;
    Tick();
    EXPECT_EQ(M().fromPointRequest, 0);
    EXPECT_EQ(Rte(1).legsChanged, 1);
    EXPECT_EQ(S().directToPrompts, 0) << "no direct-to prompts outside a modification";
    // The tolerance is about 55 m of latitude. The gate at 47.45 is more than 0.013 degrees from
    // either expected latitude, so the aircraft's own position would not pass.
    EXPECT_NEAR(Rte(1).fromLat, c.lat, 5e-4);
    EXPECT_NEAR(Rte(1).fromLon, c.lon, 5e-4);
  }
}

TEST_F(PeriodicTasksTest, ARequestWithoutARouteFlownIsDroppedAndRouteTwoIsServedForItsStates) {
  MakeRoute(Rte(1));
  MakeRoute(Rte(2));
  // Gives both routes a known FROM point first, so that a later change to either one shows.
  Tick();
  ASSERT_DOUBLE_EQ(Rte(1).fromLat, kGateLat) << "a route with legs and no FROM point takes the aircraft";
  // With no route flown the request is still taken back, but neither route is marked as changed.
  M().fromPointRequest = 1;
  Tick();
  EXPECT_EQ(M().fromPointRequest, 0);
  EXPECT_EQ(Rte(1).legsChanged + Rte(2).legsChanged, 0);

  S().activeRouteState = RTE2_MODIFIED;
  sim_.SetToken(simtoken::kOnGround.id, 0);
  MoveTo(46.0, -122.5);
  M().fromPointRequest = 1;
  Tick();
  EXPECT_EQ(Rte(2).legsChanged, 1);
  EXPECT_EQ(Rte(1).legsChanged, 0);
  EXPECT_EQ(S().directToPrompts, 2);
  EXPECT_DOUBLE_EQ(Rte(2).fromLat, 46.0);
  // RTE 1 keeps the gate although the aircraft has moved: its point is already set, and it is not
  // the route being modified.
  EXPECT_DOUBLE_EQ(Rte(1).fromLat, kGateLat);
}

// ---- lateral offsets --------------------------------------------------------------------

TEST_F(PeriodicTasksTest, OffsetsOnlyOnTheRouteFlownInFlight) {
  MakeRoute(Rte(1));
  MakeRoute(Rte(2));
  S().activeRouteState = RTE1_ACTIVE;
  // Planted in three slots, the backup included, to show that flying leaves the FROM leg of the
  // active route in use while being on the ground clears it in all three.
  for (RouteSlot slot : {ROUTE_RTE1, ROUTE_RTE2, ROUTE_MOD_BACKUP}) M().Route(slot).fromLeg.legNumber = 1;
  Rte(1).offset = 5;
  Rte(2).offset = -3;
  sim_.SetToken(simtoken::kOnGround.id, 0);
  Tick();
  EXPECT_EQ(Rte(1).offset, 5);
  EXPECT_EQ(Rte(2).offset, 0);
  EXPECT_EQ(Rte(1).fromLeg.legNumber, 1);

  // Planted again because the tick before cleared it. With RTE 2 now the route flown, the same
  // tick must keep -3 and drop the 5 of RTE 1.
  Rte(2).offset = -3;
  S().activeRouteState = RTE2_MODIFIED;
  Tick();
  EXPECT_EQ(Rte(1).offset, 0);
  EXPECT_EQ(Rte(2).offset, -3);

  // On the ground no route is offset and no FROM leg is in use.
  sim_.SetToken(simtoken::kOnGround.id, 1);
  Tick();
  EXPECT_EQ(Rte(2).offset, 0);
  for (RouteSlot slot : {ROUTE_RTE1, ROUTE_RTE2, ROUTE_MOD_BACKUP})
    EXPECT_EQ(M().Route(slot).fromLeg.legNumber, 0) << "slot " << slot;
}

TEST_F(PeriodicTasksTest, UnsetFromPointsTakeTheAircraftEvenWithoutLegs) {
  // MakeRoute is not called, so both routes are without legs and only the 200 pair marks their
  // points as unset.
  for (int n : {1, 2}) Rte(n).fromLat = Rte(n).fromLon = 200.0;
  MoveTo(47.0, -122.0);
  Tick();
  for (int n : {1, 2}) {
    EXPECT_DOUBLE_EQ(Rte(n).fromLat, 47.0) << "RTE " << n;
    EXPECT_DOUBLE_EQ(Rte(n).fromLon, -122.0) << "RTE " << n;
  }
  // Only a latitude of 200 alone is no unset point for a route without legs.
  Rte(1).fromLat = 200.0;
  Rte(1).fromLon = -121.0;
  Tick();
  EXPECT_DOUBLE_EQ(Rte(1).fromLat, 200.0);
}

// ---- guidance outputs -------------------------------------------------------------------

// With no route flown the cycle says so to the autoflight and takes VNAV away
// (no performance data): every one of these differs from what was published.
TEST_F(PeriodicTasksTest, TheGuidanceCycleLeavesTheSystemsRecordUntilItsOutputsArePublished) {
  SystemsRecord& sys = *M().systems;
  S().activeRouteState = ROUTE_STATE_NONE;
  // Each planted value differs from what the cycle should give, except the target speed, which has
  // to survive. It is called again before the timer part, so that results left from the first
  // publishing cannot pass for the timer's.
  const auto plant = [&] {
    sys.lnavStatus = LNAV_STATUS_STEER;
    sys.lnavValid = 1;
    sys.vnavPhaseCode = VNAV_CODE_CLIMB;
    sys.pitchSubmode = PITCH_SUBMODE_VNAV_SPD;
    sys.todDistance = 12.5;
    sys.vnavTargetSpeed = 250;
    sys.commandedSpeed = 300;
  };
  // Takes plain values so that one set of checks serves both the returned outputs and the record
  // they are published to.
  const auto expectCycleOutputs = [](int32_t lnavStatus, int32_t lnavValid, int32_t phase, int32_t pitch,
                                     double tod, int32_t target, int32_t commanded) {
    EXPECT_EQ(lnavStatus, LNAV_STATUS_NO_ROUTE);
    EXPECT_EQ(lnavValid, 0);
    EXPECT_EQ(phase, VNAV_CODE_UNAVAILABLE);
    EXPECT_EQ(pitch, PITCH_SUBMODE_NONE);
    EXPECT_EQ(tod, 0.0);
    EXPECT_EQ(target, 250) << "kept: not written this cycle";
    // Planted as 300, it ends at 250 because the cycle takes the kept target speed of 250 for it.
    EXPECT_EQ(commanded, 250) << "the target the cycle read back from its own outputs";
  };
  plant();
  SystemsRecord before;
  // Copied as raw bytes because memcmp below compares padding too, which a plain assignment need
  // not carry over.
  std::memcpy(&before, &sys, sizeof sys);

  GuidanceTickInputs in;
  in.latDeg = kGateLat;
  in.lonDeg = kGateLon;
  in.altitudeFt = 5000.0;
  // The published values go in as the starting outputs, so a field the cycle does not write comes
  // out with its old value instead of an empty one.
  const GuidanceOutputs out = RunGuidanceTick(M(), in, PublishedGuidanceOutputs(sys));
  EXPECT_EQ(std::memcmp(&before, &sys, sizeof sys), 0) << "the cycle itself writes nothing in the record";
  expectCycleOutputs(out.lnavStatus, out.lnavValid, out.vnavPhaseCode, out.pitchSubmode, out.todDistance,
                     out.vnavTargetSpeed, out.commandedSpeed);

  PublishGuidanceOutputs(out, sys);
  expectCycleOutputs(sys.lnavStatus, sys.lnavValid, sys.vnavPhaseCode, sys.pitchSubmode, sys.todDistance,
                     sys.vnavTargetSpeed, sys.commandedSpeed);

  // The module's own guidance timer, every 500 ms, runs and publishes the same.
  plant();
  sim_.Advance(500);
  expectCycleOutputs(sys.lnavStatus, sys.lnavValid, sys.vnavPhaseCode, sys.pitchSubmode, sys.todDistance,
                     sys.vnavTargetSpeed, sys.commandedSpeed);
}

// ---- LEGS page marks -------------------------------------------------------------------

TEST_F(PeriodicTasksTest, DirectToWorkAndHoldAtLastOnlyWhereTheyBelong) {
  MakeRoute(Rte(1));
  RouteRecord& directTo = M().Route(ROUTE_DIRECT_TO_WORK);
  AppendLeg(directTo, 47.0, -122.0, 0.0f, "OLM");
  S().activeRouteState = RTE1_MODIFIED;
  S().holdAtPending = 1;
  M().PageId = PAGE_LEGS;
  Tick();
  EXPECT_EQ(directTo.legCount, 1) << "kept during the modification";
  EXPECT_EQ(S().holdAtPending, 1) << "kept on LEGS";

  M().PageId = PAGE_RTE;
  // Only the page has changed, with the modification still going on, so leaving LEGS is what
  // clears the pending hold. The direct-to legs go later, when the route state returns to active.
  Tick();
  EXPECT_EQ(S().holdAtPending, 0);
  S().activeRouteState = RTE1_ACTIVE;
  Tick();
  EXPECT_EQ(directTo.legCount, 0);
  EXPECT_EQ(directTo.legs, nullptr);
}

// ---- page data released off its pages -------------------------------------------------

class PageDataTest : public PeriodicTasksTest {
 protected:
  // Returns the last node, not the first, so the list is walked back through prev; no names give
  // null. The test never frees the nodes: they pass to the module, which releases them off their
  // pages.
  ProcedureListNode* ProcedureList(std::initializer_list<const char*> names) {
    ProcedureListNode* last = nullptr;
    for (const char* name : names) {
      // GPTR gives fixed, zeroed memory, so the result can be used directly as a pointer, and prev
      // and next are null until linked.
      auto* node = static_cast<ProcedureListNode*>(GlobalAlloc(GPTR, sizeof(ProcedureListNode)));
      std::snprintf(node->name, sizeof node->name, "%s", name);
      node->prev = last;
      if (last != nullptr) last->next = node;
      last = node;
    }
    return last;
  }
  // Linked in the same way as the procedure lists, with the last runway returned.
  RunwayListNode* RunwayList(std::initializer_list<const char*> designators) {
    RunwayListNode* last = nullptr;
    for (const char* designator : designators) {
      auto* node = static_cast<RunwayListNode*>(GlobalAlloc(GPTR, sizeof(RunwayListNode)));
      std::snprintf(node->designator, sizeof node->designator, "%s", designator);
      node->prev = last;
      if (last != nullptr) last->next = node;
      last = node;
    }
    return last;
  }
  // Overwrites the list pointers without freeing them, so the lists must already be released. The
  // page test sees to that by ending each pass with a tick on RTE.
  void ChooseDeparture() {
    ProcedurePageLists& l = M().pageLists;
    l.departureRunwayList = RunwayList({"16L", "34R"});
    l.sidList = ProcedureList({"SEAPDX1"});
    l.sidTransitionList = ProcedureList({"PDX"});
    S().sidSelected = S().depRunwaySelected = 1;
    std::snprintf(S().sidTransition, sizeof S().sidTransition, "PDX");
  }
  void ChooseArrival() {
    ProcedurePageLists& l = M().pageLists;
    l.starList = ProcedureList({"OLM5"});
    l.starTransitionList = ProcedureList({"OLM"});
    l.approachList = ProcedureList({"ILS10R", "RUNWAYS", "10R"});
    l.approachTransitionList = ProcedureList({"BTG"});
    S().starSelected = 1;
    S().approachSelection = 1;
    std::snprintf(S().starTransition, sizeof S().starTransition, "OLM");
    std::snprintf(S().approachTransition, sizeof S().approachTransition, "BTG");
  }
  // Looks at whether the lists are there, not at their contents, and at the choices made from
  // them; one missing part is enough to fail.
  bool DepartureKept() {
    const ProcedurePageLists& l = M().pageLists;
    return l.departureRunwayList && l.sidList && l.sidTransitionList && S().sidSelected == 1 &&
           S().depRunwaySelected == 1 && std::string(S().sidTransition) == "PDX";
  }
  bool DepartureReleased() {
    const ProcedurePageLists& l = M().pageLists;
    return !l.departureRunwayList && !l.sidList && !l.sidTransitionList && S().sidSelected == 0 &&
           S().depRunwaySelected == 0 && S().sidTransition[0] == 0;
  }
  bool ArrivalKept() {
    const ProcedurePageLists& l = M().pageLists;
    return l.starList && l.starTransitionList && l.approachList && l.approachTransitionList && S().starSelected == 1 &&
           S().approachSelection == 1 && std::string(S().starTransition) == "OLM" &&
           std::string(S().approachTransition) == "BTG";
  }
  // Not simply the opposite of ArrivalKept: a half-released arrival satisfies neither.
  bool ArrivalReleased() {
    const ProcedurePageLists& l = M().pageLists;
    return !l.starList && !l.starTransitionList && !l.approachList && !l.approachTransitionList &&
           S().starSelected == 0 && S().approachSelection == 0 && S().starTransition[0] == 0 &&
           S().approachTransition[0] == 0;
  }
};

TEST_F(PageDataTest, DepartureAndArrivalListsWithTheirChoicesLiveOnlyOnTheirPages) {
  struct Case {
    int32_t page;
    bool departureKept, arrivalKept;
  };
  // Both sets are planted on each page, so a page must keep its own and drop the other. On 13 the
  // departure stays and the arrival goes, on 14 the reverse, and on 9 and 12 both go.
  for (const Case& c : {Case{13, true, false}, Case{28, true, false}, Case{14, false, true}, Case{27, false, true},
                        Case{29, false, true}, Case{30, false, true}, Case{9, false, false}, Case{12, false, false}}) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    M().PageId = c.page;
    ChooseDeparture();
    ChooseArrival();
    Tick();
    EXPECT_TRUE(c.departureKept ? DepartureKept() : DepartureReleased());
    EXPECT_TRUE(c.arrivalKept ? ArrivalKept() : ArrivalReleased());
    // Releases whatever the page kept, and leaves the list pointers null for the next pass to
    // fill.
    M().PageId = PAGE_RTE;
    Tick();
    EXPECT_TRUE(DepartureReleased());
    EXPECT_TRUE(ArrivalReleased());
  }
}

TEST_F(PageDataTest, SelectCandidatesAndTheirSubPageOnlyOnSelect) {
  RouteRecord& candidates = M().Route(ROUTE_SELECT_CANDIDATES);
  // Seven candidates of the same name, at latitudes 47.0 to 47.6.
  for (int i = 0; i < 7; ++i) AppendLeg(candidates, 47.0 + i * 0.1, -122.0, 0.0f, "SEA");
  M().PageId = PAGE_SELECT_WPT;
  S().selectPage = 2;
  Tick();
  EXPECT_EQ(candidates.legCount, 7);
  EXPECT_EQ(S().selectPage, 2);
  M().PageId = PAGE_LEGS;
  Tick();
  EXPECT_EQ(candidates.legCount, 0);
  EXPECT_EQ(candidates.legs, nullptr);
  // The sub-page goes back to 1, not 0, along with the freeing of the candidates.
  EXPECT_EQ(S().selectPage, 1);
}

// Fault pinned: leaving the SAVE pages cleared every save name, the transition's
// name too, which the route it was saved from keeps.
TEST_F(PageDataTest, SaveNamesGoOffTheSavePagesButTheTransitionsNameStays) {
  for (int32_t page : {15, 27, 28, 29, 30, 8, 9}) {
    SCOPED_TRACE("page " + std::to_string(page));
    // Names are kept on 15 and 27 to 30 and cleared on 8 and 9. They are filled anew on each pass,
    // so the order of the pages does not matter.
    const bool kept = page != 8 && page != 9;
    for (char* name : {S().rte1SaveName, S().rte2SaveName, S().procSaveName, S().arrivalSaveName, S().transSaveName})
      std::snprintf(name, 11, "KSEA");
    S().pendingSave = 1;
    M().PageId = page;
    Tick();
    // The transition's name is left out of this list because it must stay on all the pages tried,
    // the clearing ones included.
    for (const char* name : {S().rte1SaveName, S().rte2SaveName, S().procSaveName, S().arrivalSaveName})
      EXPECT_EQ(std::string(name), kept ? "KSEA" : "");
    EXPECT_EQ(S().pendingSave, kept ? 1 : 0);
    EXPECT_EQ(std::string(S().transSaveName), "KSEA");
  }
}

}  // namespace
