// Saving under a name that the file already holds replaces that entry: no
// duplicates, and everything else in the file stays as it was.
#include <gtest/gtest.h>

#include "writer_fixture.h"
#include "tests/support/bytes.h"
#include "tests/support/test_paths.h"

namespace {

using writertest::NamedLegs;
using writertest::TestRoute;

// Reduces legs to their names in list order, so that whole lists can be compared in one check and
// a mismatch prints readable text.
std::vector<std::string> Names(const std::vector<RouteLeg>& legs) {
  std::vector<std::string> names;
  for (const RouteLeg& leg : legs) names.emplace_back(leg.name);
  return names;
}

using Strings = std::vector<std::string>;

class ReplaceTest : public writertest::WriterTest {};

TEST_F(ReplaceTest, SavingAProcedureAgainReplacesItsLegs) {
  // The three kinds are saved into the same KSEA file, which is not cleared between passes. X1 and
  // Y1 thus exist as SIDs when they are saved as STARs, and each list must still show its own two
  // names only.
  const struct { int32_t declareOp, writeOp, listOp, legsOp; } sides[] = {
      {PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, PROCLIB_SIDS, PROCLIB_SID_LEGS},
      {PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, PROCLIB_STARS, PROCLIB_STAR_LEGS},
      {PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH, PROCLIB_APPROACHES, PROCLIB_APPROACH_LEGS},
  };
  TestRoute first(NamedLegs({"A1", "B1"}));
  TestRoute second(NamedLegs({"C1"}));
  TestRoute other(NamedLegs({"D1"}));
  for (const auto& s : sides) {
    ASSERT_EQ(SavePair(s.declareOp, s.writeOp, "KSEA", "X1", nullptr, "All", first.record()), 1);
    ASSERT_EQ(SavePair(s.declareOp, s.writeOp, "KSEA", "Y1", nullptr, "All", other.record()), 1);
    // The second save has one leg where the first had two, so a leg left over from the old list
    // would show in the check below.
    ASSERT_EQ(SavePair(s.declareOp, s.writeOp, "KSEA", "X1", nullptr, "All", second.record()), 1);
    // X1 is expected once and still ahead of Y1, although it was saved last.
    EXPECT_EQ(List(s.listOp, "KSEA"), (Strings{"X1", "Y1"}));
    EXPECT_EQ(Names(Legs(s.legsOp, "KSEA", "X1")), Strings{"C1"});
    EXPECT_EQ(Names(Legs(s.legsOp, "KSEA", "Y1")), Strings{"D1"});
  }
}

TEST_F(ReplaceTest, ProcedureKeepsItsTransitionsAndRunwayPartsWhenSavedAgain) {
  TestRoute body(NamedLegs({"A1"}));
  TestRoute trans(NamedLegs({"T1"}));
  TestRoute runway(NamedLegs({"R1"}));
  TestRoute newBody(NamedLegs({"N1", "N2"}));
  // Every list here has its own leg names, so the checks can tell which part a leg came from.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "X1", nullptr, "All", body.record()), 1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID_TRANSITION, PROCLIB_WRITE_SID_TRANSITION, "KSEA", "X1", "OLM", nullptr,
                     trans.record()),
            1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID_RUNWAY_LEGS, PROCLIB_WRITE_SID_RUNWAY_LEGS, "KSEA", "X1", "16L", nullptr,
                     runway.record()),
            1);
  // Saves the procedure again with other legs and another runway text. Only these two may change;
  // the transition and the runway part belong to the same procedure and must outlive the
  // replacement.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "X1", nullptr, "16L,16R", newBody.record()), 1);

  EXPECT_EQ(Names(Legs(PROCLIB_SID_LEGS, "KSEA", "X1")), (Strings{"N1", "N2"}));
  EXPECT_EQ(RunwayText(PROCLIB_SID_RUNWAYS, "KSEA", "X1"), "16L,16R");
  EXPECT_EQ(List(PROCLIB_SID_TRANSITIONS, "KSEA", "X1"), Strings{"OLM"});
  // T1 and R1 come from the first round of saves. They would be gone if the whole procedure entry
  // had been dropped and built anew.
  EXPECT_EQ(Names(Legs(PROCLIB_SID_TRANSITION_LEGS, "KSEA", "X1", "OLM")), Strings{"T1"});
  EXPECT_EQ(Names(Legs(PROCLIB_SID_RUNWAY_LEGS, "KSEA", "X1", "16L")), Strings{"R1"});

  // A part saved again under its name replaces that part only.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID_TRANSITION, PROCLIB_WRITE_SID_TRANSITION, "KSEA", "X1", "OLM", nullptr,
                     newBody.record()),
            1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID_RUNWAY_LEGS, PROCLIB_WRITE_SID_RUNWAY_LEGS, "KSEA", "X1", "16L", nullptr,
                     newBody.record()),
            1);
  // One OLM and not two: the part saved again takes the place of the old one instead of standing
  // beside it.
  EXPECT_EQ(List(PROCLIB_SID_TRANSITIONS, "KSEA", "X1"), Strings{"OLM"});
  EXPECT_EQ(Names(Legs(PROCLIB_SID_TRANSITION_LEGS, "KSEA", "X1", "OLM")), (Strings{"N1", "N2"}));
  EXPECT_EQ(Names(Legs(PROCLIB_SID_RUNWAY_LEGS, "KSEA", "X1", "16L")), (Strings{"N1", "N2"}));
  EXPECT_EQ(Names(Legs(PROCLIB_SID_LEGS, "KSEA", "X1")), (Strings{"N1", "N2"}));
}

TEST_F(ReplaceTest, DuplicatesInAHandMadeFileCollapseIntoTheSavedOne) {
  // X1 stands both before and after Y1, so replacing only the first match would leave OLD2 behind,
  // in a second entry of the same name.
  WriteAirportFile("KSEA",
                   "<Airport ICAO=\"KSEA\"><Sid Name=\"X1\"><Leg Name=\"OLD1\"/></Sid><Sid Name=\"Y1\"/>"
                   "<Sid Name=\"X1\"><Leg Name=\"OLD2\"/></Sid></Airport>");
  TestRoute route(NamedLegs({"NEW1"}));
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "X1", nullptr, "All", route.record()), 1);
  // Both old entries give way to a single X1, which is listed before Y1, and Y1 stays although it
  // has no legs.
  EXPECT_EQ(List(PROCLIB_SIDS, "KSEA"), (Strings{"X1", "Y1"}));
  EXPECT_EQ(Names(Legs(PROCLIB_SID_LEGS, "KSEA", "X1")), Strings{"NEW1"});
}

TEST_F(ReplaceTest, SampleAirportKeepsEveryOtherProcedure) {
  // Works on a copy in the test's own folder, so the sample in the source tree is not changed by
  // the save.
  WriteAirportFile("KPDX", avtest::ReadFileBytes(avtest::SourceDir() / "data" / "procedures" / "KPDX.xml"));
  struct Query { int32_t op; const char* name; const char* second; };
  // Takes in STARs and approaches, with legs of their own, of transitions and of a runway part.
  // The names must exist in the sample file; a wrong one would give an empty list before and
  // after, and the comparison would prove nothing.
  const Query queries[] = {
      {PROCLIB_STAR_LEGS, "OLM5", nullptr},          {PROCLIB_STAR_LEGS, "BTG2", nullptr},
      {PROCLIB_STAR_RUNWAY_LEGS, "OLM5", "10R"},     {PROCLIB_STAR_TRANSITION_LEGS, "OLM5", "HQM"},
      {PROCLIB_APPROACH_LEGS, "ILS10R", nullptr},    {PROCLIB_APPROACH_TRANSITION_LEGS, "ILS28L", "UBG"},
  };
  std::vector<Strings> before;
  // Recorded through the query entry before the save. What is compared is what a reader gets, so
  // the writer is free to lay out the file's text differently.
  for (const Query& q : queries) before.push_back(Names(Legs(q.op, "KPDX", q.name, q.second)));
  const Strings starsBefore = List(PROCLIB_STARS, "KPDX");
  const Strings approachesBefore = List(PROCLIB_APPROACHES, "KPDX");

  TestRoute route(NamedLegs({"N1"}));
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, "KPDX", "NEW1", nullptr, "10L", route.record()), 1);

  for (size_t i = 0; i < std::size(queries); ++i)
    EXPECT_EQ(Names(Legs(queries[i].op, "KPDX", queries[i].name, queries[i].second)), before[i]) << queries[i].name;
  Strings stars = starsBefore;
  // A name that is new to the file is expected at the end of the list, with the order of the
  // others unchanged.
  stars.push_back("NEW1");
  EXPECT_EQ(List(PROCLIB_STARS, "KPDX"), stars);
  EXPECT_EQ(List(PROCLIB_APPROACHES, "KPDX"), approachesBefore);
  // The new STAR was saved with 10L alone. OLM5 must keep both of its runways, which shows that
  // the text went to the new entry only.
  EXPECT_EQ(RunwayText(PROCLIB_STAR_RUNWAYS, "KPDX", "OLM5"), "10L,10R");
}

}  // namespace
