// Procedures the FMC loads, saved under new names through the save entry and
// loaded again by the FMC's own loaders: the second load gives the same legs,
// lists and runway answers as the first.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/fmc/route_enums.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/state/fmc_module_state.h"
#include "tests/support/test_paths.h"
#include "writer_fixture.h"

namespace {

namespace fs = std::filesystem;

// A work route that frees its legs.
struct WorkRoute {
  RouteRecord route{};
  // Runs on an early return from a failed ASSERT too, so the loaded legs are released on each way
  // out of a test.
  ~WorkRoute() { ClearRoute(route); }
};

// The pointers are borrowed from the route and are good only until it is cleared.
std::vector<const RouteLeg*> LegsOf(const RouteRecord& route) {
  std::vector<const RouteLeg*> legs;
  for (const RouteLeg* l = FirstLeg(route.legs); l != nullptr; l = l->next) legs.push_back(l);
  return legs;
}

// Takes over the list: the names are copied out first, then the list is freed, so the caller must
// not use it again. Items count from 1 and a null item marks the end; an empty list gives an empty
// vector.
std::vector<std::string> ListNames(ProcedureListNode* list) {
  std::vector<std::string> names;
  for (int32_t n = 1; ProcedureListItem(list, n) != nullptr; ++n) names.emplace_back(ProcedureListItem(list, n)->name);
  FreeProcedureList(list);
  return names;
}

// The fields the procedure file carries, leg by leg.
void ExpectSameLegs(const RouteRecord& saved, const RouteRecord& loaded) {
  const auto a = LegsOf(saved);
  const auto b = LegsOf(loaded);
  // Stops this helper before a shorter loaded list could be indexed past its end. It returns from
  // the helper only; the calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Adds the leg's name to any failure message below, as the loop otherwise gives no hint which
    // leg differed.
    SCOPED_TRACE(a[i]->name);
    EXPECT_STREQ(b[i]->name, a[i]->name);
    // Positions are compared exactly, so the file text must hold enough digits to give back the
    // same double.
    EXPECT_EQ(b[i]->lat, a[i]->lat);
    EXPECT_EQ(b[i]->lon, a[i]->lon);
    EXPECT_EQ(b[i]->legKind, a[i]->legKind);
    EXPECT_STREQ(b[i]->via, a[i]->via);
    EXPECT_EQ(b[i]->legNumber, a[i]->legNumber);
    EXPECT_EQ(b[i]->procLegType, a[i]->procLegType);
    EXPECT_EQ(b[i]->procHeading, a[i]->procHeading);
    EXPECT_EQ(b[i]->procTurn, a[i]->procTurn);
    EXPECT_EQ(b[i]->procCourse, a[i]->procCourse);
    EXPECT_EQ(b[i]->procValue, a[i]->procValue);
    // A leg without a special type has no reference position of its own to preserve, so the two
    // fields are compared only for the special ones.
    if (a[i]->procLegType != PROC_NONE) {
      EXPECT_EQ(b[i]->procLat, a[i]->procLat);
      EXPECT_EQ(b[i]->procLon, a[i]->procLon);
    }
    EXPECT_EQ(b[i]->constraintFlags, a[i]->constraintFlags);
    EXPECT_EQ(b[i]->altitude, a[i]->altitude);
    EXPECT_EQ(b[i]->altitudeAbove, a[i]->altitudeAbove);
    EXPECT_EQ(b[i]->altitudeKind, a[i]->altitudeKind);
    EXPECT_EQ(b[i]->speed, a[i]->speed);
    EXPECT_EQ(b[i]->navFrequency, a[i]->navFrequency);
  }
}

class FmcRoundTripTest : public writertest::WriterTest {
 protected:
  void SetUp() override {
    // The FMC state is shared by the tests, so it is cleared before the library handle and entry
    // point are put into it further down.
    ResetFmcModule(Fmc());
    WriterTest::SetUp();
    for (const char* file : {"KSEA.xml", "KPDX.xml", "ProceduresDB.xml"})
      fs::copy_file(avtest::SourceDir() / "data" / "procedures" / file, NavFolder() / file);
    Fmc().proclibHandle = library();
    // GetProcAddress returns an untyped address, so the compiler cannot check the signature; it
    // gives null if the library has no export of that exact name.
    Fmc().getXmlFileInfoEntry = reinterpret_cast<GetXmlFileInfoProc>(GetProcAddress(library(), "GetXMLFileInfo"));
  }
  void TearDown() override {
    // The handle is only borrowed from the base fixture, so the FMC lets go of it before the base
    // tear-down runs.
    Fmc().proclibHandle = nullptr;
    Fmc().getXmlFileInfoEntry = nullptr;
    ResetFmcModule(Fmc());
    WriterTest::TearDown();
  }
};

TEST_F(FmcRoundTripTest, SidWithSpecialLegsComesBackAsTheFmcLoadedIt) {
  WorkRoute original;
  ASSERT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, original.route, "KSEA", "SEA4", 0), 5);
  // Saved under a new name in the same file, so the source SEA4 stays in place and can be listed
  // beside its copy.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "SEA5", nullptr, "16L,16R", &original.route), 1);
  WorkRoute copy;
  ASSERT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, copy.route, "KSEA", "SEA5", 0), 5);
  ExpectSameLegs(original.route, copy.route);

  // Origin and SID name are all this route is given; the runway answers must come from the saved
  // runway list, which has 16R but not 34R.
  RouteRecord route{};
  std::snprintf(route.origin, sizeof route.origin, "KSEA");
  std::snprintf(route.sidName, sizeof route.sidName, "SEA5");
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, route, "16R"), 1);
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, route, "34R"), 0);
  int32_t count = 0;
  // Kind 1 asks for the SIDs. The new one is expected last, after the four the file already had.
  EXPECT_EQ(ListNames(GetProcedureList(Fmc().getXmlFileInfoEntry, "KSEA", 1, &count)),
            (std::vector<std::string>{"SUMMA1", "SEA4", "MTN2", "NOLEG1", "SEA5"}));
  EXPECT_EQ(count, 5);
}

// A star is stored in three pieces: the common legs, the legs for one runway and a transition.
// Each is loaded, saved and compared on its own.
TEST_F(FmcRoundTripTest, StarWithItsRunwayPartAndTransition) {
  WorkRoute body, runwayPart, transition;
  ASSERT_EQ(LoadStarLegs(Fmc().getXmlFileInfoEntry, body.route, "KPDX", "OLM5", 0), 2);
  ASSERT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, runwayPart.route, "KPDX", "OLM5", "10R", 0, TRANSITION_STAR_RUNWAY), 1);
  ASSERT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, transition.route, "KPDX", "OLM5", "SEA", 0, TRANSITION_STAR), 1);
  // The runway goes in the last text argument here, as the star's runway list; in the next call
  // 10R is the part's own name and no list is passed.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, "KPDX", "OLM6", nullptr, "10R", &body.route), 1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_STAR_RUNWAY_LEGS, PROCLIB_WRITE_STAR_RUNWAY_LEGS, "KPDX", "OLM6", "10R", nullptr,
                     &runwayPart.route),
            1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_STAR_TRANSITION, PROCLIB_WRITE_STAR_TRANSITION, "KPDX", "OLM6", "SEA", nullptr,
                     &transition.route),
            1);

  // The results of these loads are not asserted: a load that brought nothing would fail the leg
  // count in ExpectSameLegs.
  WorkRoute body2, runwayPart2, transition2;
  LoadStarLegs(Fmc().getXmlFileInfoEntry, body2.route, "KPDX", "OLM6", 0);
  LoadTransitionLegs(Fmc().getXmlFileInfoEntry, runwayPart2.route, "KPDX", "OLM6", "10R", 0, TRANSITION_STAR_RUNWAY);
  LoadTransitionLegs(Fmc().getXmlFileInfoEntry, transition2.route, "KPDX", "OLM6", "SEA", 0, TRANSITION_STAR);
  ExpectSameLegs(body.route, body2.route);
  ExpectSameLegs(runwayPart.route, runwayPart2.route);
  ExpectSameLegs(transition.route, transition2.route);
  int32_t count = 0;
  EXPECT_EQ(ListNames(GetTransitionList(Fmc().getXmlFileInfoEntry, "KPDX", "OLM6", 2, &count)), std::vector<std::string>{"SEA"});
  char text[PROCLIB_TEXT_BYTES];
  // The list passed with the star's body must come back alone, even though a runway part and a
  // transition were saved after it.
  QueryRunwayText(Fmc().getXmlFileInfoEntry, PROCLIB_STAR_RUNWAYS, "KPDX", "OLM6", text);
  EXPECT_STREQ(text, "10R");
}

TEST_F(FmcRoundTripTest, ApproachKeepsItsRunwayLegAndMissedApproach) {
  WorkRoute original, transition;
  ASSERT_EQ(LoadApproachLegs(Fmc().navDb, Fmc().getXmlFileInfoEntry, original.route, "KPDX", "ILS10R", 0), 5);
  ASSERT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, transition.route, "KPDX", "ILS10R", "UBG", 0, TRANSITION_APPROACH), 1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH, "KPDX", "RNV10R", nullptr, nullptr,
                     &original.route),
            1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_APPROACH_TRANSITION, PROCLIB_WRITE_APPROACH_TRANSITION, "KPDX", "RNV10R", "UBG",
                     nullptr, &transition.route),
            1);
  WorkRoute copy, transition2;
  // Five legs again, the same count as the source approach, so neither the runway leg nor the
  // missed approach part was dropped.
  ASSERT_EQ(LoadApproachLegs(Fmc().navDb, Fmc().getXmlFileInfoEntry, copy.route, "KPDX", "RNV10R", 0), 5);
  LoadTransitionLegs(Fmc().getXmlFileInfoEntry, transition2.route, "KPDX", "RNV10R", "UBG", 0, TRANSITION_APPROACH);
  ExpectSameLegs(original.route, copy.route);
  ExpectSameLegs(transition.route, transition2.route);
  char designator[8];
  // No runway list was passed when the approach was saved, so the runway is asked of the reloaded
  // route. ASSERT keeps the text from being read if no runway was found.
  ASSERT_NE(RouteRunwayIdent(copy.route, designator), nullptr);
  EXPECT_STREQ(designator, "10R");
  int32_t count = 0;
  EXPECT_EQ(ListNames(GetProcedureList(Fmc().getXmlFileInfoEntry, "KPDX", 3, &count)), (std::vector<std::string>{"ILS10R", "ILS28L", "RNV10R"}));
}

}  // namespace
