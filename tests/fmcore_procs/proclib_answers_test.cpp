// The procedures library's answers to bad airport codes and bad files (empty
// results, never a crash) and to names the FMC's fields cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/fmc_constants.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/nav/procedures/proclib_queries.h"
#include "fmcore/route/procedures/procedure_legs.h"
#include "fmcore/route/procedures/runway_parts.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/win/windows.h"
#include "procs_fixture.h"

namespace {

// Loads the library but not the sample world, so the navigation database holds no runways in these
// tests.
class ProclibAnswerTest : public procstest::SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    LoadProcedures();
  }
  // Adds or replaces one airport's file while the library is already running. Tests rewrite the
  // same airport between queries and expect the next answer to follow the new contents.
  void Airport(const char* icao, const std::string& xml) {
    WriteFile(std::string("Marovan Didededivod/navdata/") + icao + ".xml", xml);
  }
};

TEST_F(ProclibAnswerTest, BadCodesAndFilesGiveEmptyResults) {
  Airport("KBAD", "<Airport><Sid Name=\"X\"><Leg Name=\"A\"");
  Airport("KNUL", "");
  // The explicit length of 10 (three raw bytes and seven letters) keeps the leading zero byte,
  // which would otherwise end the string at once.
  Airport("KGAR", std::string("\x00\xff\x10garbage", 10));
  // Well-formed XML, but under a root element other than Airport, so its SID must not be found.
  Airport("KOTH", "<Other><Sid Name=\"X\"/></Other>");
  // The first four codes have a damaged or unsuitable file and KXXX has none. The others hold path
  // characters, nothing at all or a control byte.
  const char* codes[] = {"KBAD", "KNUL", "KGAR", "KOTH", "KXXX", "..\\X", "KS/A", "", "K\x01XY"};
  for (const char* code : codes) {
    int32_t count = -1;
    ProcedureListNode* list = GetProcedureList(Fmc().getXmlFileInfoEntry, code, 1, &count);
    EXPECT_EQ(list, nullptr) << code;
    EXPECT_EQ(count, 0) << code;
    RouteRecord work{};
    EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work, code, "X", 0), 0) << code;
    // Left uninitialised on purpose: the query has to write an empty string itself even when it
    // finds nothing.
    char text[PROCLIB_TEXT_BYTES];
    QueryRunwayText(Fmc().getXmlFileInfoEntry, PROCLIB_SID_RUNWAYS, code, "X", text);
    EXPECT_STREQ(text, "") << code;
  }
}

// A name wider than the FMC's fields used to be listed cut to 11 characters, a
// name that no longer named the procedure.
TEST_F(ProclibAnswerTest, LongNamesAreNotListedAndLegsCappedAtTwoHundred) {
  std::string legs;
  // More legs than MAX_ROUTE_LEGS, each with a name too wide for a leg, a latitude out of range
  // and a longitude that is not a number.
  for (int i = 0; i < 260; ++i) legs += "<Leg Name=\"FIXNAMETOOLONG" + std::to_string(i) + "\" Lat=\"999\" Lon=\"nan\"/>";
  Airport("KLNG", "<Airport><Sid Name=\"AVERYLONGPROCEDURENAME\" Runways=\"" + std::string(400, '9') + "\">" + legs +
                      "</Sid></Airport>");
  int32_t count = -1;
  ProcedureListNode* list = GetProcedureList(Fmc().getXmlFileInfoEntry, "KLNG", 1, &count);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(count, 0);

  RouteRecord work{};
  // Neither the full 22-character name nor its first 11 characters may reach the legs, although
  // the file holds 260 of them.
  EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work, "KLNG", "AVERYLONGPROCEDURENAME", 0), 0);
  EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work, "KLNG", "AVERYLONGPR", 0), 0);
  // The same legs under a short name do load, up to the limit, which shows that the zeros above
  // came from the name alone.
  Airport("KLNG", "<Airport><Sid Name=\"S1\">" + legs + "</Sid></Airport>");
  EXPECT_EQ(LoadSidLegs(Fmc().getXmlFileInfoEntry, work, "KLNG", "S1", 0), MAX_ROUTE_LEGS);
  // Leg names are treated differently from procedure names: FIXNAMETOOLONG0 is cut to seven
  // characters and kept, not dropped. The latitude of 999 is replaced by 0.
  EXPECT_STREQ(FirstLeg(work.legs)->name, "FIXNAME");
  EXPECT_EQ(FirstLeg(work.legs)->lat, 0.0);
  ClearRoute(work);

  Airport("KLNG", "<Airport><Sid Name=\"S1\" Runways=\"" + std::string(400, '9') + "\"/></Airport>");
  char text[PROCLIB_TEXT_BYTES];
  QueryRunwayText(Fmc().getXmlFileInfoEntry, PROCLIB_SID_RUNWAYS, "KLNG", "S1", text);
  // 400 characters are cut to one less than the buffer size, which leaves room for the terminator.
  EXPECT_EQ(std::strlen(text), static_cast<size_t>(PROCLIB_TEXT_BYTES - 1));
}

// Every procedure and transition name the FMC lists must fit its narrowest field
// (SID name, SID and STAR transition, save names: 10 characters). An 11-character
// SID used to be listed, then stored cut to 10 in the route, after which the SID
// runway check no longer found it and deleted it.
TEST_F(ProclibAnswerTest, NamesWiderThanTheFmcFieldsAreNotListed) {
  // Widths 11, 13, 15 and 16. All begin with the same ten letters as the one valid name, so
  // cutting any of them to ten would wrongly match it.
  const char* kTooWide[] = {"ABCDEFGHIJK", "ABCDEFGHIJKLM", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP"};
  // Writes seven elements of one type, of which only the last may be listed: four too wide, one
  // with an empty name, one without a name and one of exactly ten characters. Inside the valid one
  // the transitions follow the same pattern, with 11, 0 and 10 characters. The valid procedure has
  // two legs and the others one, so the leg count shows which was loaded.
  auto procedure = [&](const char* element, const char* extra) {
    std::string xml;
    for (const char* name : kTooWide)
      xml += std::string("<") + element + " Name=\"" + name + "\"><Leg Name=\"WIDE\" Lat=\"1\" Lon=\"1\"/></" +
             element + ">";
    xml += std::string("<") + element + " Name=\"\"><Leg Name=\"EMPTY\" Lat=\"1\" Lon=\"1\"/></" + element + ">";
    xml += std::string("<") + element + "><Leg Name=\"NONAME\" Lat=\"1\" Lon=\"1\"/></" + element + ">";
    xml += std::string("<") + element + " Name=\"ABCDEFGHIJ\"" + extra + ">" +
           "<Leg Name=\"P1\" Lat=\"1\" Lon=\"1\"/><Leg Name=\"P2\" Lat=\"2\" Lon=\"2\"/>" +
           "<Transition Name=\"TRANSITION1\"><Leg Name=\"WIDE\" Lat=\"1\" Lon=\"1\"/></Transition>" +
           "<Transition Name=\"\"><Leg Name=\"EMPTY\" Lat=\"1\" Lon=\"1\"/></Transition>" +
           "<Transition Name=\"TRANSITIO1\"><Leg Name=\"T1\" Lat=\"3\" Lon=\"3\"/></Transition></" + element + ">";
    return xml;
  };
  Airport("KNAM", "<Airport>" + procedure("Sid", " Runways=\"16L,34R\"") + procedure("Star", "") +
                      procedure("Approach", "") + "</Airport>");

  using Names = std::vector<std::string>;
  // Frees the list after copying the names, so a query can be passed in directly and its result
  // must not be used again.
  auto names = [](ProcedureListNode* list) {
    Names out;
    for (int n = 1; ProcedureListItem(list, n) != nullptr; ++n) out.emplace_back(ProcedureListItem(list, n)->name);
    FreeProcedureList(list);
    return out;
  };
  // Ties each list kind to its leg loader and transition kind. The approach loader also needs the
  // navigation database, so a lambda without captures adapts it to the common function pointer
  // type.
  const struct {
    int32_t kind;
    int32_t (*load)(GetXmlFileInfoProc, RouteRecord&, const char*, const char*, int32_t);
    int32_t transitionKind;
  } kinds[] = {{1, LoadSidLegs, TRANSITION_SID}, {2, LoadStarLegs, TRANSITION_STAR},
               {3,
                [](GetXmlFileInfoProc proclib, RouteRecord& work, const char* airport, const char* procedure,
                   int32_t skip) { return LoadApproachLegs(Fmc().navDb, proclib, work, airport, procedure, skip); },
                TRANSITION_APPROACH}};
  for (const auto& k : kinds) {
    int32_t count = -1;
    EXPECT_EQ(names(GetProcedureList(Fmc().getXmlFileInfoEntry, "KNAM", k.kind, &count)), Names{"ABCDEFGHIJ"}) << k.kind;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(names(GetTransitionList(Fmc().getXmlFileInfoEntry, "KNAM", "ABCDEFGHIJ", k.kind, &count)), Names{"TRANSITIO1"}) << k.kind;
    EXPECT_EQ(count, 1);

    RouteRecord work{};
    EXPECT_EQ(k.load(Fmc().getXmlFileInfoEntry, work, "KNAM", "ABCDEFGHIJ", 0), 2) << k.kind;
    EXPECT_EQ(procstest::LegNames(work), (Names{"P1", "P2"}));
    // Empties the route so the next load is counted and compared on its own.
    ClearRoute(work);
    EXPECT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, work, "KNAM", "ABCDEFGHIJ", "TRANSITIO1", 0, k.transitionKind), 1) << k.kind;
    ClearRoute(work);
    EXPECT_EQ(LoadTransitionLegs(Fmc().getXmlFileInfoEntry, work, "KNAM", "ABCDEFGHIJ", "TRANSITION1", 0, k.transitionKind), 0) << k.kind;
    for (const char* wide : kTooWide) {
      // A name cut to ten characters would return 2 here, the legs of ABCDEFGHIJ, instead of 0.
      EXPECT_EQ(k.load(Fmc().getXmlFileInfoEntry, work, "KNAM", wide, 0), 0) << k.kind << " " << wide;
      EXPECT_EQ(names(GetTransitionList(Fmc().getXmlFileInfoEntry, "KNAM", wide, k.kind, &count)), Names{}) << k.kind << " " << wide;
    }
    ClearRoute(work);
  }
  // The ARRIVALS list takes the approaches from the same answer.
  int32_t count = 0;
  // One approach and the heading; no runways follow because the database is empty.
  EXPECT_EQ(names(GetRunwayApproachList(Fmc().navDb, Fmc().getXmlFileInfoEntry, "KNAM", &count)), (Names{"ABCDEFGHIJ", "RUNWAYS"}));

  // A listed SID goes into the route whole, so its runway check finds it again.
  RouteRecord route{}, backup{};
  std::strcpy(route.origin, "KNAM");
  std::strcpy(route.sidName, "ABCDEFGHIJ");
  // The route stores the runway with the RW prefix, while the library text and the check below use
  // the bare 34R.
  std::strcpy(route.departureRunway, "RW34R");
  procstest::MakeRoute(route, {"P1", "P2"});
  // The answer comes from the Runways text 16L,34R, found by the stored SID name. This works only
  // if the route holds that name whole.
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, route, "34R"), 1);
  EXPECT_EQ(SidServesRunway(Fmc().getXmlFileInfoEntry, route, "09"), 0);
  // Runway 34R is served, so the SID and its legs must survive the check.
  CheckSidAgainstRunway(Fmc().getXmlFileInfoEntry, Fmc().offsetPathDirty, route, backup, Fmc().fmcState, 0);
  EXPECT_STREQ(route.sidName, "ABCDEFGHIJ");
  EXPECT_EQ(procstest::LegNames(route), (Names{"P1", "P2"}));
  ClearRoute(route);
}

TEST_F(ProclibAnswerTest, DatabaseIsReadAtStart) {
  // Fetched by its exported name because the library is loaded at run time. No query comes before
  // it, so the 2 airports come from the start-up in LoadProcedures.
  auto airports = reinterpret_cast<int32_t (*)()>(GetProcAddress(Fmc().proclibHandle, "ProclibDatabaseAirportCount"));
  ASSERT_NE(airports, nullptr);
  EXPECT_EQ(airports(), 2);
}

// A library that lists names the FMC cannot hold: too wide, empty, unterminated.
int32_t WideNameLists(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t, intptr_t, intptr_t a6, intptr_t a7,
                      intptr_t a8, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t op) {
  // Index of the output slot: 0 for SIDs, 1 for STARs, 2 for approaches. A procedure list and its
  // transition list share a slot.
  const int32_t side = op == PROCLIB_STARS || op == PROCLIB_STAR_TRANSITIONS           ? 1
                       : op == PROCLIB_APPROACHES || op == PROCLIB_APPROACH_TRANSITIONS ? 2
                                                                                         : 0;
  // The arguments carry addresses as integers: the first three point to list heads, the sixth to
  // eighth to counts.
  const intptr_t heads[3] = {a1, a2, a3}, counts[3] = {a6, a7, a8};
  ProcedureListNode* last = nullptr;
  for (const char* name : {"ABCDEFGHIJK", "", "OK1", "XXXXXXXXXXXXXXXX", "ABCDEFGHIJ"}) {
    // GPTR returns zeroed memory, so the last node's next stays null without being set.
    auto* node = static_cast<ProcedureListNode*>(GlobalAlloc(GPTR, sizeof(ProcedureListNode)));
    // Copies the terminator only when it fits, so a name that fills the field ends without one and
    // the reader must stop at the field's size.
    std::memcpy(node->name, name, std::min(std::strlen(name) + 1, sizeof node->name));  // may be unterminated
    node->prev = last;
    if (last != nullptr) last->next = node;
    // After the loop this is the tail, and it is the tail that goes into the head slot. The
    // receiver has to go back through prev to find the first name.
    last = node;
  }
  *reinterpret_cast<ProcedureListNode**>(heads[side]) = last;
  *reinterpret_cast<int32_t*>(counts[side]) = 99;
  return 1;
}

// The FMC keeps from a list answer only the names its fields hold whole, whatever
// the library sends.
TEST(ProclibListAnswerTest, NamesTheFmcCannotHoldAreDropped) {
  // A plain test without the fixture, so it resets the module itself before putting the stub in
  // place of the library entry.
  ResetFmcModule(Fmc());
  Fmc().getXmlFileInfoEntry = WideNameLists;
  for (int32_t kind = 1; kind <= 3; ++kind) {
    for (const bool transitions : {false, true}) {
      int32_t count = -1;
      ProcedureListNode* list =
          transitions ? GetTransitionList(Fmc().getXmlFileInfoEntry, "KSEA", "X", kind, &count) : GetProcedureList(Fmc().getXmlFileInfoEntry, "KSEA", kind, &count);
      std::vector<std::string> names;
      for (int n = 1; ProcedureListItem(list, n) != nullptr; ++n) names.emplace_back(ProcedureListItem(list, n)->name);
      EXPECT_EQ(names, (std::vector<std::string>{"OK1", "ABCDEFGHIJ"})) << kind << transitions;
      // The stub claims 99 entries for five nodes, so the count must come from the names kept, not
      // from the library.
      EXPECT_EQ(count, 2);
      // OK1 was the third node. With both nodes before it dropped, its back link must be cleared
      // or it would point to removed nodes.
      EXPECT_EQ(ProcedureListItem(list, 1)->prev, nullptr);
      FreeProcedureList(list);
    }
  }
  // Takes the stub out again so later tests do not call it.
  ResetFmcModule(Fmc());
}

}  // namespace
