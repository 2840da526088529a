// The alternate airports on the sample world: the automatic fill from the
// nearest airports, the predictions with the sample aircraft's integrators and
// their faults, the refresh scheduling of the main tick, and DIVERT NOW with its
// faults. The ALTN pages are driven through their line keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/aircraft/build_performance_model.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/guidance/alternate_predictions.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/perf/alternates/altn_divert.h"
#include "fmcore/perf/alternates/altn_entries.h"
#include "fmcore/perf/alternates/altn_fill.h"
#include "fmcore/perf/alternates/altn_records.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Joins the route fixture with a performance model, air data and autoflight record owned by the
// test, and hangs them on the module, so a test can change an input or take it away between two
// refreshes.
class AlternatesTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    const std::filesystem::path aircraft = Root() / "SimObjects" / "Airplanes" / "MRVN_B763";
    std::filesystem::create_directories(aircraft);
    // The model builder below is given no path, so the aircraft files must be in the simulator
    // folder before it runs.
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"})
      std::filesystem::copy_file(avtest::SourceDir() / "data" / "aircraft" / name, aircraft / name,
                                 std::filesystem::copy_options::overwrite_existing);
    // The model is static and outlives each test, so it is wiped before it is built again.
    std::memset(&model_, 0, sizeof model_);
    acsys::BuildPerformanceModel(&model_);
    air_.altitude = 25000.0;
    air_.grossWeight = 300.0;
    systems_.airData = &air_;
    systems_.performanceData = &model_;
    systems_.vnavTargetAltitude = 25000;
    systems_.vnavTargetSpeed = 300;
    M().systems = &systems_;
    M().autoflight = &autoflight_;
    BuildActiveRoute();
    ASSERT_EQ(S().activeRouteState, RTE1_ACTIVE);
    S().onGround = 0;
    S().fmcLat = 47.45;
    S().fmcLon = -122.31;
    S().utcHours = 12.0;
    // Fuel 40 and zero fuel weight 260 add up to the gross weight of 300 set above; keep the three
    // in step. Predictions start from this fuel and from 12.0 hours.
    M().perfAct.fuel = 40.0;
    M().perfAct.zfw = 260.0f;
    M().perfAct.transitionAltitude = 18000;
    ClearAlternates(Altn());
  }
  // The module holds pointers to members of this fixture, so they are taken out before the fixture
  // is destroyed.
  void TearDown() override {
    M().systems = nullptr;
    M().autoflight = nullptr;
    RouteTest::TearDown();
  }

  AltnBlock& Altn() { return M().alternates; }
  // The length is bounded by strnlen, so a code without a terminator is still read within 8 bytes.
  std::string Code(int slot) { return std::string(Altn().altn[slot].icao, strnlen(Altn().altn[slot].icao, 8)); }
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (int i = 0; i < ALTN_COUNT; ++i) out.push_back(Code(i));
    return out;
  }
  // Replaces the whole list. The index has already moved on when the position is set, so the first
  // airport gets latitude 47.1 and distance 1, the second 47.2 and 2.
  void SetNearest(std::initializer_list<const char*> codes) {
    std::memset(systems_.nearestAirports, 0, sizeof systems_.nearestAirports);
    int i = 0;
    for (const char* code : codes) {
      NearestAirport& a = systems_.nearestAirports[i++];
      std::strncpy(a.ident, code, sizeof a.ident);
      a.lat = 47.0f + i * 0.1f;
      a.lon = -122.0f;
      a.distance = static_cast<float>(i);
    }
  }
  // Types into the scratchpad, then presses the line key of that row, counted from 1, on the right
  // or left side.
  void Enter(const std::string& text, int row, bool right) {
    Type(text);
    Lsk(row, right);
  }
  // Calls the computation directly, past the timing rules of RefreshAlternates. One call fills the
  // slots from the nearest list, predicts and sorts.
  void Refresh() { ComputeAltnPredictions(M(), Rte(1)); }
  // A refresh can reorder the records, so look a slot up again after each one. Returns -1 when the
  // code is in none of them.
  int Slot(const std::string& code) {
    for (int i = 0; i < ALTN_COUNT; ++i)
      if (Code(i) == code) return i;
    return -1;
  }

  SystemsRecord systems_{};
  AirDataRecord air_{};
  AutoflightRecord autoflight_{};
  static inline PerformanceModel model_;
};

// ---- automatic fill ---------------------------------------------------------------

TEST_F(AlternatesTest, FillSkipsInhibitedAirportsAtMostTwoInARow) {
  Show(PAGE_ALTN);
  // An entry on 5R inhibits up to two airports. With KBFI and KPAE inhibited, the four slots take
  // the next four codes of the list.
  Enter("KBFI/KPAE", 5, true);
  ASSERT_EQ(Scratchpad(), "");
  SetNearest({"KBFI", "KPAE", "KOLM", "KRNT", "KYKM", "KPDX"});
  systems_.performanceData = nullptr;  // no predictions: the order stays the fill's
  Refresh();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"KOLM", "KRNT", "KYKM", "KPDX"}));
  // Three inhibited-looking entries in a row: only two are skipped for a slot.
  Enter("DELETE", 5, true);
  Enter("KBFI", 5, true);
  Enter("/KBFI", 5, true);
  // The first two KBFI are skipped, which uses up the limit, so the third is taken although it is
  // inhibited.
  SetNearest({"KBFI", "KBFI", "KBFI", "KOLM"});
  ClearAlternates(Altn());
  Refresh();
  EXPECT_EQ(Code(0), "KBFI");
}

TEST_F(AlternatesTest, RecordKeepsItsDataWhenItsAirportMoves) {
  systems_.performanceData = nullptr;
  SetNearest({"KBFI", "KPAE", "KOLM", "KRNT"});
  Refresh();
  ASSERT_EQ(Code(2), "KOLM");
  // shownAltn counts from 1, so 3 shows the record at index 2.
  Altn().shownAltn = 3;
  Show(PAGE_ALTN_DETAIL);
  Enter("270/45", 3, true);
  ASSERT_EQ(Altn().altn[2].windSpeed, 45);
  // KOLM moves from the third place to the first. The fill matches records by airport code, so the
  // wind entered for it goes along to slot 0, and KBFI, now in slot 1, has none.
  SetNearest({"KOLM", "KBFI", "KPAE", "KRNT"});
  Refresh();
  ASSERT_EQ(Code(0), "KOLM");
  EXPECT_EQ(Altn().altn[0].windSpeed, 45);
  EXPECT_EQ(Altn().altn[0].windDirection, 270);
  EXPECT_EQ(Altn().altn[1].windSpeed, ALTN_WIND_NONE);
}

// Fault pinned: the codes come from another module's 32-byte entries; a code
// filling its five bytes without a terminator is copied bounded.
TEST_F(AlternatesTest, UnterminatedNearestCodeIsCopiedBounded) {
  systems_.performanceData = nullptr;
  SetNearest({"KBFI"});
  std::memcpy(systems_.nearestAirports[0].ident, "ABCDE", 5);
  // Fills the bytes right behind the ident, so a copy that ran past the five bytes would show an X
  // in the code.
  std::memset(systems_.nearestAirports[0].reserved_05, 'X', sizeof systems_.nearestAirports[0].reserved_05);
  Refresh();
  // Four of the five characters are kept.
  EXPECT_EQ(Code(0), "ABCD");
}

TEST_F(AlternatesTest, EntryOnRowOneLandsInSlotFourThenMovesByArrival) {
  Show(PAGE_ALTN);
  SetNearest({"KPAE", "KOLM", "KYKM", "KPDX"});
  systems_.performanceData = nullptr;
  Refresh();
  // The entry is made on row 1 but takes the last slot, index 3. Without a model there is no
  // arrival time to sort by, so it stays there until the model is back.
  Enter("KBFI", 1, false);
  EXPECT_EQ(Code(3), "KBFI");
  EXPECT_EQ(Altn().altn[3].pilotEntered, 1);
  systems_.performanceData = &model_;
  Refresh();
  // KBFI is the nearest of the five: the earliest arrival.
  EXPECT_EQ(Code(0), "KBFI") << Altn().altn[0].eta;
  // The mark of a pilot entry moves with the record.
  EXPECT_EQ(Altn().altn[0].pilotEntered, 1);
  for (int i = 1; i < ALTN_COUNT; ++i) EXPECT_LE(Altn().altn[i - 1].eta, Altn().altn[i].eta);
}

TEST_F(AlternatesTest, DeleteOnAutomaticRowWithoutSelectionIsInvalid) {
  Show(PAGE_ALTN);
  SetNearest({"KPAE", "KOLM", "KRNT", "KYKM"});
  Refresh();
  // Row 2 came from the automatic fill, so there is no pilot entry to delete and the key answers
  // with a message.
  Enter("DELETE", 2, false);
  EXPECT_EQ(Scratchpad(), "INVALID DELETE");
}

// ---- predictions ----------------------------------------------------------------

TEST_F(AlternatesTest, PredictionsFromTheIntegrators) {
  Show(PAGE_ALTN);
  SetNearest({"KPAE", "KOLM", "ZZZZ"});
  // One entry and three listed airports fill the four slots.
  Enter("EGLL", 1, false);
  Refresh();
  const int egll = Slot("EGLL");
  const int zzzz = Slot("ZZZZ");
  // Slot may return -1, so both results are checked before they are used as an index.
  ASSERT_GE(egll, 0);
  ASSERT_GE(zzzz, 0);
  EXPECT_EQ(Altn().altn[egll].fuel, ALTN_FUEL_EXHAUSTED) << "4000 nm on 40.0 thousand lb";
  // The arrival time is still predicted when the fuel does not last.
  EXPECT_GT(Altn().altn[egll].eta, 12.0f);
  EXPECT_EQ(Altn().altn[zzzz].eta, ALTN_ETA_NONE) << "not in the database";
  const AltnRecord& paine = Altn().altn[Slot("KPAE")];
  // Bounds rather than exact values: less than an hour after 12.0, with less than 10 of the 40
  // thousand lb burnt.
  EXPECT_GT(paine.eta, 12.0f);
  EXPECT_LT(paine.eta, 13.0f);
  EXPECT_GT(paine.fuel, 30.0f);
  EXPECT_LT(paine.fuel, 40.0f);
}

// Fault pinned: a head wind at or above the true airspeed gave a ground speed of
// zero or less, and its division a NaN that the sort then compared.
TEST_F(AlternatesTest, HeadWindAboveTheAirspeedGivesNoPrediction) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  const int olm = Slot("KOLM");
  ASSERT_GT(Altn().altn[olm].eta, 0.0f);
  const float fuelBefore = Altn().altn[olm].fuel;
  Show(PAGE_ALTN_DETAIL);
  Enter("100", 2, true);  // 100 kt CAS: about 145 kt true at FL250
  // The speed entry holds for all alternates, but a wind belongs to the one shown, so KOLM has to
  // be shown before the wind is entered.
  Altn().shownAltn = olm + 1;
  // KOLM lies south-west: a 250 kt wind from there.
  Enter("210/250", 3, true);
  // About 145 kt against a 250 kt wind from nearly ahead would leave a ground speed near -105 kt,
  // so no arrival time can be worked out.
  Refresh();
  const int after = Slot("KOLM");
  EXPECT_EQ(Altn().altn[after].eta, ALTN_ETA_NONE);
  EXPECT_EQ(Altn().altn[after].fuel, fuelBefore) << "the fuel stays as it was";
  for (const AltnRecord& r : Altn().altn) EXPECT_FALSE(std::isnan(r.eta));
  EXPECT_EQ(after, 0) << "no prediction sorts first";
}

TEST_F(AlternatesTest, NoPredictionWithoutModelOrAirData) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  // Round 0 takes away the model and round 1 the air data; each round puts the other one back, so
  // a single input is missing at a time.
  for (int missing = 0; missing < 2; ++missing) {
    ClearAlternates(Altn());
    systems_.performanceData = missing == 0 ? nullptr : &model_;
    systems_.airData = missing == 1 ? nullptr : &air_;
    Refresh();
    for (const AltnRecord& r : Altn().altn) EXPECT_EQ(r.eta, ALTN_ETA_NONE) << missing;
  }
}

// Fault pinned: a NaN arrival time reached the sort, where comparing it is
// undefined; it now counts as no prediction.
TEST_F(AlternatesTest, SortTreatsNotANumberAsNoPrediction) {
  const char* codes[] = {"KAAA", "KBBB", "KCCC", "KDDD"};
  const float etas[] = {14.0f, NAN, 12.0f, -1.0f};
  for (int i = 0; i < ALTN_COUNT; ++i) {
    std::strcpy(Altn().altn[i].icao, codes[i]);
    Altn().altn[i].eta = etas[i];
  }
  Altn().selectedAltn = 0;
  SortAlternatesByEta(Altn());
  // NaN and -1 come first and keep the order they had, then 12.0 and 14.0. KAAA goes from slot 0
  // to slot 3, and selectedAltn has to follow it there.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"KBBB", "KDDD", "KCCC", "KAAA"}));
  EXPECT_EQ(Altn().selectedAltn, 3) << "the selection follows its record";
}

TEST_F(AlternatesTest, EconIsRecomputedAtEveryRefreshAndAnEnteredMachStays) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Show(PAGE_ALTN_DETAIL);
  Altn().shownAltn = 1;
  // Entered with the first alternate shown, yet it sets the speed of them all. The weight then
  // drops from 300 to 200 and the entered Mach must not move.
  Enter(".84", 2, true);
  Refresh();
  air_.grossWeight = 200.0;
  Refresh();
  for (const AltnRecord& r : Altn().altn) EXPECT_FLOAT_EQ(r.speed, 0.84f);
  Enter("ECON", 2, true);
  Refresh();
  // The ECON Mach at gross weight 200, the value to compare with after the weight and cost index
  // change.
  const float heavy = Altn().altn[0].speed;
  EXPECT_GT(heavy, 0.5f);
  EXPECT_LT(heavy, 0.9f);
  air_.grossWeight = 400.0;
  // Weight and cost index change together, so the check shows that ECON is worked out again, not
  // which input moved it.
  M().perfAct.costIndex = 500;
  Refresh();
  EXPECT_NE(Altn().altn[0].speed, heavy);
  EXPECT_EQ(Altn().altn[0].speedMode, ALTN_SPEED_ECON);
}

// The VIA waypoint no longer in the route: the prediction flies direct from
// the FMC position, from the present time and fuel.
TEST_F(AlternatesTest, ViaWaypointGoneIsPredictedDirect) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  // Taken before the VIA choice is made; time, fuel and position stay the same, so the later
  // prediction can be compared with it.
  const float direct = Altn().altn[Slot("KOLM")].eta;
  Show(PAGE_ALTN_DETAIL);
  Enter("OLM", 3, false);
  // The first press stores OLM; this one, with an empty scratchpad, selects VIA as the route
  // choice.
  Lsk(3, false);
  ASSERT_EQ(Altn().altn[0].routeChoice, ALTN_VIA);
  // Renames the leg behind the alternates' back, so the stored VIA name no longer matches any leg.
  for (RouteLeg* leg = FirstLeg(Rte(1).legs); leg != nullptr; leg = leg->next)
    if (std::strcmp(leg->name, "OLM") == 0) std::strcpy(leg->name, "OLX");
  Refresh();
  EXPECT_FLOAT_EQ(Altn().altn[Slot("KOLM")].eta, direct);
}

// ---- refresh scheduling -----------------------------------------------------------

TEST_F(AlternatesTest, RefreshScheduling) {
  systems_.performanceData = nullptr;
  Show(PAGE_ALTN);
  // An empty list keeps the first slot empty, whatever the number of ticks.
  SetNearest({});
  // Every tick while the first slot is empty.
  EXPECT_EQ(RefreshAlternates(M(), 1000, M().PageId), 1);
  EXPECT_EQ(RefreshAlternates(M(), 1100, M().PageId), 1);
  SetNearest({"KOLM"});
  EXPECT_EQ(RefreshAlternates(M(), 1200, M().PageId), 1);
  EXPECT_EQ(Code(0), "KOLM");
  // Then every 10 s.
  SetNearest({"KPAE"});
  EXPECT_EQ(RefreshAlternates(M(), 1300, M().PageId), 0);
  EXPECT_EQ(Code(0), "KOLM");
  // The last refresh was at 1200. At 11200 exactly 10000 ms have passed, which is not yet enough;
  // at 11201 it is 10001 and the refresh runs.
  RefreshAlternates(M(), 11200, M().PageId);
  EXPECT_EQ(Code(0), "KOLM");
  RefreshAlternates(M(), 11201, M().PageId);
  EXPECT_EQ(Code(0), "KPAE");
  // At once after EXEC.
  SetNearest({"KRNT"});
  Key(FK_EXEC);
  // 99 ms after the last refresh, so it is EXEC and not the interval that brings this one.
  EXPECT_EQ(RefreshAlternates(M(), 11300, M().PageId), 1);
  EXPECT_EQ(Code(0), "KRNT");
  // Not on the detail page, unless an entry changed there.
  Show(PAGE_ALTN_DETAIL);
  SetNearest({"KYKM"});
  // A plain request for a recompute does not break the hold of the detail page; the altitude entry
  // further down does.
  RequestAlternatesRecompute(M().alternates);
  EXPECT_EQ(RefreshAlternates(M(), 11400, M().PageId), 0);
  EXPECT_EQ(Code(0), "KRNT");
  Altn().shownAltn = 1;
  Enter("FL310", 1, true);
  RefreshAlternates(M(), 11500, M().PageId);
  EXPECT_EQ(Code(0), "KYKM");
}

// An active divert survives a tick on an ALTN page and falls back to automatic on the first tick
// with another page.
TEST_F(AlternatesTest, DivertActiveReturnsToAutomaticOffTheAltnPages) {
  Altn().altnMode = ALTN_DIVERT_ACT;
  Altn().refreshed = 1;
  Show(PAGE_ALTN);
  RefreshAlternates(M(), 100, M().PageId);
  EXPECT_EQ(Altn().altnMode, ALTN_DIVERT_ACT);
  Show(PAGE_LEGS);
  EXPECT_EQ(RefreshAlternates(M(), 200, M().PageId), 1) << "with a refresh at once";
  EXPECT_EQ(Altn().altnMode, ALTN_AUTO);
}

// ---- DIVERT -----------------------------------------------------------------------

TEST_F(AlternatesTest, DivertDirectLeavesOneAirportLeg) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  Show(PAGE_ALTN);
  Lsk(6, true);
  // The test selects no alternate itself, so the code is read back from what DIVERT left selected.
  const std::string code = Code(Altn().selectedAltn);
  EXPECT_EQ(M().PageId, PAGE_ALTN_DETAIL);
  EXPECT_EQ(Altn().altnMode, ALTN_DIVERT_MOD);
  EXPECT_EQ(S().activeRouteState, RTE1_MODIFIED);
  // The direct choice drops the whole old route: the one leg left is the airport itself, flown to
  // at once and with the runway elevation as its altitude.
  EXPECT_EQ(procstest::LegNames(Rte(1)), std::vector<std::string>{code});
  const RouteLeg* leg = FirstLeg(Rte(1).legs);
  EXPECT_EQ(leg->activeFlag, 1);
  EXPECT_EQ(std::string(Rte(1).destination), code);
  EXPECT_EQ(std::string(Rte(1).destRunway.icao, 4), code);
  EXPECT_NE(Rte(1).destRunway.runwayLength, 0);
  EXPECT_EQ(leg->altitude, Rte(1).destRunway.elevation);
  EXPECT_EQ(Rte(1).destElevation, Rte(1).destRunway.elevation);
  EXPECT_EQ(M().fromPointRequest, 1);
  // The departure procedure of the old route must not remain.
  EXPECT_EQ(Rte(1).sidName[0], 0);
  // DIVERT makes just a modification. EXEC turns it into the active divert and reports it in the
  // autoflight record.
  Key(FK_EXEC);
  EXPECT_EQ(Altn().altnMode, ALTN_DIVERT_ACT);
  EXPECT_EQ(autoflight_.divertExecuted, 1);
}

TEST_F(AlternatesTest, EraseRestoresTheRouteByteForByte) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Show(PAGE_ALTN_DETAIL);
  Lsk(6, true);
  ASSERT_EQ(Altn().altnMode, ALTN_DIVERT_MOD);
  // Without a real change here, the equality after the erase would prove nothing.
  ASSERT_NE(RouteImage(Rte(1)), before);
  Lsk(6, false);
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(Altn().altnMode, ALTN_AUTO);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(M().PageId, PAGE_ALTN_DETAIL) << "the page stays";
}

// Fault pinned: DIVERT with the VIA choice and its waypoint gone made the
// alternate the destination while the legs still ran to the old one.
TEST_F(AlternatesTest, DivertViaWaypointGoneIsRefused) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  Show(PAGE_ALTN_DETAIL);
  Enter("OLM", 3, false);
  Lsk(3, false);
  for (RouteLeg* leg = FirstLeg(Rte(1).legs); leg != nullptr; leg = leg->next)
    if (std::strcmp(leg->name, "OLM") == 0) std::strcpy(leg->name, "OLX");
  // Taken after the rename, so a difference could come from DIVERT alone.
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Lsk(6, true);
  EXPECT_EQ(Scratchpad(), "INVALID ENTRY");
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  // A refusal must not leave a backup behind either, as that belongs to a modification.
  EXPECT_EQ(S().modBackupValid, 0);
  EXPECT_EQ(Altn().altnMode, ALTN_AUTO);
  EXPECT_EQ(RouteImage(Rte(1)), before);
}

TEST_F(AlternatesTest, DivertViaKeepsTheRouteUpToTheWaypoint) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  Show(PAGE_ALTN_DETAIL);
  Enter("OLM", 3, false);
  Lsk(3, false);
  // A refresh may have placed KOLM in any slot, so it is selected by looking up its code.
  Altn().selectedAltn = Slot("KOLM");
  Lsk(6, true);
  // The route is kept up to and including OLM. KOLM becomes the destination but gets no leg of its
  // own, so the count is 2.
  EXPECT_EQ(procstest::LegNames(Rte(1)), (std::vector<std::string>{"SEA", "OLM"}));
  EXPECT_EQ(std::string(Rte(1).destination), "KOLM");
  EXPECT_EQ(Rte(1).legCount, 2);
}

// Fault pinned: DIVERT with the offset choice on a full route wrote the airport
// into the old last leg; now it posts ROUTE FULL and changes nothing.
TEST_F(AlternatesTest, DivertOffsetOnAFullRouteChangesNothing) {
  // Each added leg takes its name and latitude from the count before it: with 3 legs in the route
  // the next is W003 at 45.03.
  while (Rte(1).legCount < MAX_ROUTE_LEGS) {
    char name[8];
    std::snprintf(name, sizeof name, "W%03d", Rte(1).legCount);
    AppendLeg(Rte(1), 45.0 + Rte(1).legCount * 0.01, -122.0, 0.0f, name);
  }
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  Show(PAGE_ALTN_DETAIL);
  Enter("L10", 2, false);
  Lsk(2, false);
  ASSERT_EQ(Altn().altn[0].routeChoice, ALTN_OFFSET);
  // Set to something other than automatic, so the last check can tell an untouched mode from a
  // reset one.
  Altn().altnMode = ALTN_SELECTED;
  const std::vector<uint8_t> before = RouteImage(Rte(1));
  Lsk(6, true);
  EXPECT_EQ(Scratchpad(), "ROUTE FULL");
  EXPECT_EQ(RouteImage(Rte(1)), before);
  EXPECT_EQ(S().activeRouteState, RTE1_ACTIVE);
  EXPECT_EQ(S().modBackupValid, 0);
  // Nothing may wait for EXEC after the refusal.
  EXPECT_EQ(S().pendingExec, EXEC_NONE);
  EXPECT_EQ(Altn().altnMode, ALTN_SELECTED) << "the mode as it was";
}

TEST_F(AlternatesTest, DivertOffsetAppendsTheAirportWithTheOffset) {
  SetNearest({"KOLM", "KPAE", "KRNT", "KYKM"});
  Refresh();
  Show(PAGE_ALTN_DETAIL);
  Enter("R05", 2, false);
  Lsk(2, false);
  // An offset to the right is stored as negative, so R05 becomes -5, and the entry goes to all
  // alternates.
  for (const AltnRecord& r : Altn().altn) EXPECT_EQ(r.offset, -5);
  const int32_t legsBefore = Rte(1).legCount;
  Lsk(6, true);
  const std::string code = Code(Altn().selectedAltn);
  // Unlike the direct and VIA choices, the offset choice keeps the old legs and adds the airport
  // behind them, with the offset copied to the route.
  EXPECT_EQ(Rte(1).legCount, legsBefore + 1);
  EXPECT_EQ(procstest::LegNames(Rte(1)).back(), code);
  EXPECT_EQ(Rte(1).offset, -5);
  EXPECT_EQ(std::string(Rte(1).destination), code);
}

}  // namespace
