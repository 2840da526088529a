// Every declaration/legs pair of the save entry, written into a fresh simulator
// folder and read back through the query entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/fmc/route_enums.h"
#include "writer_fixture.h"

namespace {

using writertest::NamedLegs;
using writertest::TestRoute;

// One row drives both parameterised tests. A null second marks a procedure that stands alone;
// otherwise the row describes a part, and the owner fields say how to save and query the procedure
// it belongs to.
struct PairCase {
  const char* label;
  int32_t declareOp;
  int32_t writeOp;
  const char* second;   // transition or runway; null for a procedure
  // Zeros for a procedure are not used, because the tests read this pair only when second is set.
  int32_t ownerPair[2];  // the procedure's own pair, saved first for a part
  int32_t ownerLegsOp;   // query that gives the procedure's own legs
  // Zero where no list is queried, as for the runway parts; the tests then skip the list check and
  // rely on the legs alone.
  int32_t listOp;        // list that names what was saved
  int32_t legsOp;        // query that gives its legs back
  // Expected on every leg read back. A transition has the same kind as its procedure, while runway
  // parts have kinds of their own.
  int32_t legKind;
  // Expected via text of each leg. For transitions it ends with the transition's name, as in
  // @Sd.OLM, and this is what tells them from the procedure's own legs, whose kind is the same.
  const char* via;
};

// A new row needs a label that is unique and made of letters and digits, since the label becomes
// part of the test's name.
const PairCase kPairs[] = {
    {"Sid", PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, nullptr, {0, 0}, 0, PROCLIB_SIDS, PROCLIB_SID_LEGS, LEG_SID, ""},
    {"Star", PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, nullptr, {0, 0}, 0, PROCLIB_STARS, PROCLIB_STAR_LEGS, LEG_STAR,
     ""},
    {"Approach", PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH, nullptr, {0, 0}, 0, PROCLIB_APPROACHES,
     PROCLIB_APPROACH_LEGS, LEG_APPROACH, ""},
    {"SidTransition", PROCLIB_DECLARE_SID_TRANSITION, PROCLIB_WRITE_SID_TRANSITION, "OLM",
     {PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID}, PROCLIB_SID_LEGS, PROCLIB_SID_TRANSITIONS, PROCLIB_SID_TRANSITION_LEGS, LEG_SID,
     "@Sd.OLM"},
    {"StarTransition", PROCLIB_DECLARE_STAR_TRANSITION, PROCLIB_WRITE_STAR_TRANSITION, "OLM",
     {PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR}, PROCLIB_STAR_LEGS, PROCLIB_STAR_TRANSITIONS, PROCLIB_STAR_TRANSITION_LEGS, LEG_STAR,
     "@St.OLM"},
    {"ApproachTransition", PROCLIB_DECLARE_APPROACH_TRANSITION, PROCLIB_WRITE_APPROACH_TRANSITION, "OLM",
     {PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH}, PROCLIB_APPROACH_LEGS, PROCLIB_APPROACH_TRANSITIONS,
     PROCLIB_APPROACH_TRANSITION_LEGS, LEG_APPROACH, "@Ap.OLM"},
    {"SidRunwayLegs", PROCLIB_DECLARE_SID_RUNWAY_LEGS, PROCLIB_WRITE_SID_RUNWAY_LEGS, "16L",
     {PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID}, PROCLIB_SID_LEGS, 0, PROCLIB_SID_RUNWAY_LEGS, LEG_SID_RUNWAY, ""},
    {"StarRunwayLegs", PROCLIB_DECLARE_STAR_RUNWAY_LEGS, PROCLIB_WRITE_STAR_RUNWAY_LEGS, "10R",
     {PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR}, PROCLIB_STAR_LEGS, 0, PROCLIB_STAR_RUNWAY_LEGS, LEG_STAR_RUNWAY, ""},
};

class OpPairTest : public writertest::WriterTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(OpPairTest, WritesIntoANewFileAndReadsBack) {
  const PairCase& c = GetParam();
  // The procedure gets two legs and the part three, all with different names, so a query that
  // returned the wrong list would show in both count and names.
  TestRoute body(NamedLegs({"ELMAA", "SUMMA"}));
  TestRoute part(NamedLegs({"ALPHA", "BRAVO", "CHARL"}));
  // Makes sure that the saves below have to create the file instead of changing one left in the
  // folder.
  ASSERT_FALSE(std::filesystem::exists(AirportFile("KSEA")));
  if (c.second != nullptr) {
    // The procedure must be there first, because the save entry refuses a part whose procedure is
    // missing. ASSERT stops the test here, as the later checks would mean nothing.
    ASSERT_EQ(SavePair(c.ownerPair[0], c.ownerPair[1], "KSEA", "PROC1", nullptr, "All", body.record()), 1);
  }

  EXPECT_EQ(SavePair(c.declareOp, c.writeOp, "KSEA", "PROC1", c.second, "All", part.record()), 1);

  if (c.listOp != 0) {
    // The list of procedures is asked for with the airport only, while a list of transitions also
    // needs the name of the procedure that owns them.
    const std::vector<std::string> listed = List(c.listOp, "KSEA", c.second != nullptr ? "PROC1" : nullptr);
    EXPECT_EQ(listed, std::vector<std::string>{c.second != nullptr ? c.second : "PROC1"});
  }
  const std::vector<RouteLeg> legs = Legs(c.legsOp, "KSEA", "PROC1", c.second);
  ASSERT_EQ(legs.size(), 3u);
  const char* names[] = {"ALPHA", "BRAVO", "CHARL"};
  for (size_t i = 0; i < legs.size(); ++i) {
    EXPECT_STREQ(legs[i].name, names[i]);
    // NamedLegs gives latitudes 46, 47 and 48. Whole numbers of this size are exact in a double,
    // so they must survive the trip through the file's text without any tolerance.
    EXPECT_EQ(legs[i].lat, 46.0 + static_cast<double>(i));
    EXPECT_EQ(legs[i].lon, -122.0);
    EXPECT_EQ(legs[i].legKind, c.legKind);
    EXPECT_STREQ(legs[i].via, c.via);
  }
  // A part leaves its procedure's own legs as they were.
  if (c.second != nullptr) {
    // Two is the size of body. Three would mean the part's legs had replaced the procedure's, and
    // five that they had been added to them.
    EXPECT_EQ(Legs(c.ownerLegsOp, "KSEA", "PROC1").size(), 2u);
  }
  EXPECT_EQ(NavFolderFiles(), std::vector<std::string>{"KSEA.xml"});  // no temporary file left
}

// A save takes two calls, and this test stops after the first. The declared entry must already be
// listed, and asking for its legs must give an empty list.
TEST_P(OpPairTest, DeclarationAloneCreatesTheFileWithoutLegs) {
  const PairCase& c = GetParam();
  TestRoute body(NamedLegs({"ELMAA"}));
  if (c.second != nullptr) {
    ASSERT_EQ(SavePair(c.ownerPair[0], c.ownerPair[1], "KSEA", "PROC1", nullptr, nullptr, body.record()), 1);
  }
  // Calls Write directly because SavePair would go on to send the legs. A declaration needs no
  // route, so null is passed.
  EXPECT_EQ(Write("KSEA", "PROC1", c.second, nullptr, c.declareOp, nullptr), 1);
  if (c.listOp != 0) {
    EXPECT_EQ(List(c.listOp, "KSEA", c.second != nullptr ? "PROC1" : nullptr).size(), 1u);
  }
  EXPECT_TRUE(Legs(c.legsOp, "KSEA", "PROC1", c.second).empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, OpPairTest, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.label); });

class RunwayTextTest : public writertest::WriterTest {};

TEST_F(RunwayTextTest, SidAndStarKeepTheirRunwaysApproachHasNone) {
  TestRoute route(NamedLegs({"A1", "B1"}));
  // A null runway text is accepted and reads back as All, the same as when All is given.
  const struct { int32_t declareOp, writeOp, textOp; const char* runways; const char* expected; } cases[] = {
      {PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, PROCLIB_SID_RUNWAYS, "09L,27R", "09L,27R"},
      {PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, PROCLIB_SID_RUNWAYS, "All", "All"},
      {PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, PROCLIB_STAR_RUNWAYS, "10L,10R", "10L,10R"},
      {PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, PROCLIB_STAR_RUNWAYS, nullptr, "All"},
  };
  for (const auto& c : cases) {
    // Each case starts without the file, so P1 can only come from the save under test and not from
    // the case before.
    std::filesystem::remove(AirportFile("KPDX"));
    ASSERT_EQ(SavePair(c.declareOp, c.writeOp, "KPDX", "P1", nullptr, c.runways, route.record()), 1);
    EXPECT_EQ(RunwayText(c.textOp, "KPDX", "P1"), c.expected) << (c.runways ? c.runways : "null");
  }
  // The runway filter of the SID list follows the written text.
  std::filesystem::remove(AirportFile("KPDX"));
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KPDX", "P1", nullptr, "09L,27R", route.record()), 1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KPDX", "P2", nullptr, "All", route.record()), 1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KPDX", "P3", nullptr, "09R", route.record()), 1);
  // P1 names 27R and P2 serves all runways, so both pass the filter. P3 has only 09R and is left
  // out.
  EXPECT_EQ(List(PROCLIB_SIDS, "KPDX", nullptr, "27R"), (std::vector<std::string>{"P1", "P2"}));
}

}  // namespace
