// Saving the active route's legs as procedures: the runway choice, the calls the
// procedures library receives for each item, and what a refused call leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/fmc/route_enums.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/saving/procedure_saving.h"
#include "fmcore/route/saving/route_saving.h"
#include "fmcore/route/saving/runway_choice.h"
#include "fmcore/state/cdu_page_ids.h"
#include "host/win/host.h"
#include "host/win/windows.h"
#include "route_fixture.h"

namespace {

namespace fs = std::filesystem;

// One GetXMLWrite call as the library saw it.
struct WriteCall {
  // Pointer arguments are held as strings, so a record stays valid after the library's buffers
  // have changed.
  std::string icao, name, second, runways;
  int32_t op;
  // 0 for the call that declares a procedure, 1 for the call that then writes its legs.
  int32_t withRoute;
  int32_t result;
  // Compares all fields, which lets a test check a whole sequence of calls with one EXPECT_EQ.
  bool operator==(const WriteCall&) const = default;
};

// Global because the observer is a plain function pointer with no argument for a fixture. SetUp
// empties it, so calls from one test do not show up in the next.
std::vector<WriteCall> g_writes;

// Keeps a null argument apart from an empty one, and avoids building a std::string from null,
// which is undefined.
std::string OrNone(const char* text) { return text != nullptr ? text : "<null>"; }

void RecordWrite(const char* icao, const char* name, const char* second, const char* runways, int32_t op,
                 int32_t withRoute, int32_t result) {
  g_writes.push_back({OrNone(icao), OrNone(name), OrNone(second), OrNone(runways), op, withRoute, result});
}

// GoogleTest uses this to print a readable call when an expectation fails, for example
// 40(KSEA,TEST1,<null>,All,0)=1.
std::ostream& operator<<(std::ostream& out, const WriteCall& c) {
  return out << c.op << "(" << c.icao << "," << c.name << "," << c.second << "," << c.runways << "," << c.withRoute
             << ")=" << c.result;
}

using SetWriteObserver = void (*)(void (*)(const char*, const char*, const char*, const char*, int32_t, int32_t, int32_t));

// Each test starts with an active route built in route 1, the first SAVE ROUTE sub-page showing
// and the library reporting its write calls to g_writes.
class ProcedureSaveTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    g_writes.clear();
    // Must follow the base SetUp, since the observer is looked up through the library handle.
    Observer()(RecordWrite);
    BuildActiveRoute(1);
    ASSERT_EQ(S().activeRouteState, 1);
    Show(PAGE_SAVE_ROUTE);
    S().saveRoutePage = 1;
  }
  void TearDown() override {
    // One test unloads the library and clears the handle itself; there is then nothing left to
    // unhook.
    if (M().proclibHandle != nullptr) Observer()(nullptr);
    RouteTest::TearDown();
  }
  SetWriteObserver Observer() {
    return reinterpret_cast<SetWriteObserver>(GetProcAddress(M().proclibHandle, "ProclibSetWriteObserver"));
  }
  std::string FileText(const char* name) {
    std::ifstream in(NavFolder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The item's key on its SAVE ROUTE sub-page.
  void Item(int32_t item) {
    Show(PAGE_SAVE_ROUTE);
    // Four items to a sub-page: item 4 is key 4 on sub-page 1, item 5 is key 1 on sub-page 2, item
    // 9 is key 1 on sub-page 3.
    S().saveRoutePage = (item - 1) / 4 + 1;
    Lsk((item - 1) % 4 + 1, false);
  }
  void ClearMessage() {
    // The limit of 30 presses turns a message that will not clear into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 30 && (S().messageShown != 0 || Scratchpad() != ""); ++i) Key(FK_CLR);
    ASSERT_EQ(Scratchpad(), "");
  }
};

TEST_F(ProcedureSaveTest, RunwayChoicesOfKseaStartWithAllSelected) {
  // Starts at -1 so that the count is known to have been written, also as 0 for the unknown
  // airport below.
  int32_t count = -1;
  ProcedureListNode* list = BuildRunwayChoiceList(M().navDb, "KSEA", &count);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(count, 7);
  std::vector<std::string> names;
  // Items are counted from 1 and from the head of the list, although the list pointer itself
  // stands on the second entry.
  for (int32_t n = 1; ProcedureListItem(list, n) != nullptr; ++n) names.push_back(ProcedureListItem(list, n)->name);
  EXPECT_EQ(names, (std::vector<std::string>{"<All>", "16C", "16L", "16R", "34C", "34L", "34R"}));
  EXPECT_EQ(ProcedureListItem(list, 1)->selected, 1);
  EXPECT_STREQ(list->name, "16C");  // the list is held by its first runway
  EXPECT_EQ(RunwayChoiceText(list), "All");
  FreeProcedureList(list);
  EXPECT_EQ(BuildRunwayChoiceList(M().navDb, "KZZZ", &count), nullptr);
  EXPECT_EQ(count, 0);
}

// Rows are counted on the CHOOSE SID RWYS sub-page: 1 "<All>", 2 16C, 3 16L, ...
TEST_F(ProcedureSaveTest, RunwayChoiceTogglesKeepAllOrTheRunways) {
  const struct {
    const char* what;
    std::vector<int> rows;
    const char* text;
    // The number of selected entries. "<All>" counts as one, so this never drops to 0, not even
    // with no row pressed.
    int32_t selected;
  } cases[] = {
      {"nothing chosen", {}, "All", 1},
      {"one runway", {3}, "16L", 1},
      {"two runways in list order", {3, 2}, "16C,16L", 2},
      {"a runway off again", {3, 2, 3}, "16C", 1},
      {"the last runway off brings All back", {3, 3}, "All", 1},
      {"All clears the runways", {3, 2, 1}, "All", 1},
      {"All again keeps All", {1, 1}, "All", 1},
      {"a row without an entry", {3, 6}, "16L", 1},
  };
  for (const auto& c : cases) {
    Item(SAVE_LEGS_AS_SID);
    ASSERT_EQ(M().PageId, PAGE_CHOOSE_SID_RWYS) << c.what;
    for (int row : c.rows) {
      // 6 is no real row but a marker for a key press past the end. A sub-page shows five entries,
      // so row 3 of sub-page 2 is entry 8 of a list of seven, and the press must change nothing.
      if (row == 6) {
        S().depPage = 2;  // 16L stays chosen; sub-page 2 row 3 is past the seventh entry
        Lsk(3, false);
        S().depPage = 1;
      } else {
        Lsk(row, false);
      }
    }
    EXPECT_EQ(RunwayChoiceText(M().pageLists.sidList), c.text) << c.what;
    EXPECT_EQ(S().arrRightCount, c.selected) << c.what;
    FreeProcedureList(M().pageLists.sidList);
    // Clearing the pointer keeps the next case from reaching the freed nodes.
    M().pageLists.sidList = nullptr;
  }
}

// A fixed buffer used to take the runway text; it is cut only between whole
// designators at the library's 255 characters.
TEST_F(ProcedureSaveTest, LongRunwayTextIsCutBetweenDesignators) {
  // One "<All>" and 79 runways would make 79 * 3 + 78 = 315 characters, well over the limit of
  // 255.
  ProcedureListNode* nodes[80] = {};
  for (int i = 0; i < 80; ++i) {
    // GPTR zeroes the memory, so the first node's prev and the last node's next are already null.
    nodes[i] = static_cast<ProcedureListNode*>(GlobalAlloc(GPTR, sizeof(ProcedureListNode)));
    if (i == 0) std::snprintf(nodes[i]->name, sizeof nodes[i]->name, "<All>");
    else std::snprintf(nodes[i]->name, sizeof nodes[i]->name, "%02dL", i % 36 + 1);
    nodes[i]->selected = i == 0 ? 0 : 1;
    if (i > 0) {
      nodes[i]->prev = nodes[i - 1];
      nodes[i - 1]->next = nodes[i];
    }
  }
  // Passing a node from the middle checks that the text still begins at the head of the list. The
  // 64th runway has i = 64, and 64 % 36 + 1 = 29 gives the final 29L; a 65th would need 259
  // characters.
  const std::string text = RunwayChoiceText(nodes[5]);
  EXPECT_EQ(text.size(), 255u);  // 64 designators of 3 and 63 commas
  EXPECT_EQ(text.substr(0, 8), "02L,03L,");
  EXPECT_EQ(text.substr(text.size() - 4), ",29L");
  FreeProcedureList(nodes[0]);
}

TEST_F(ProcedureSaveTest, EachItemMakesItsDocumentedPairOfCalls) {
  // Copying the origin runway fills the whole record, and only the name is then changed. The last
  // item below needs a destination runway, or it would stop with ARR RWY REQUIRED.
  Rte(1).destRunway = Rte(1).originRunway;
  std::snprintf(Rte(1).destRunway.runway, sizeof Rte(1).destRunway.runway, "10R");
  ASSERT_STREQ(Rte(1).originRunway.runway, "16L");

  // SID with two runways chosen, then with "<All>".
  Item(SAVE_LEGS_AS_SID);
  Lsk(3, false);  // 16L
  // 34R is the seventh entry, so with five to a sub-page it is row 2 of sub-page 2.
  S().depPage = 2;
  Lsk(2, false);  // 34R
  S().depPage = 1;
  Type("TEST1");
  // The left key stores the typed name; the right key then does the save.
  Lsk(6, false);
  Lsk(6, true);
  Item(SAVE_LEGS_AS_SID);
  Type("TEST2");
  Lsk(6, false);
  Lsk(6, true);
  // An approach (the route ends on a runway leg), then a STAR (it does not).
  AppendLeg(Rte(1), 45.5887, -122.618, 111.3f, "RW10R")->legKind = LEG_RUNWAY;
  // Because the last leg is now a runway leg, this item saves an approach. It stays on SAVE ROUTE
  // instead of opening the STAR runway page, and no runway text is passed.
  Item(SAVE_LEGS_AS_ARRIVAL);
  ASSERT_EQ(M().PageId, PAGE_SAVE_ROUTE);
  Type("APP1");
  Lsk(5, false);
  Lsk(6, false);
  // Transitions and runway legs of procedures in the sample files.
  const struct { int32_t item; int row; } picks[] = {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}};
  for (const auto& p : picks) {
    Item(p.item);
    ASSERT_EQ(M().PageId, PAGE_SAVE_TRANS) << p.item << Row(13);
    Lsk(p.row, false);
    Type("TR" + std::to_string(p.item));
    Lsk(6, false);
    Lsk(6, true);
    EXPECT_EQ(M().PageId, PAGE_SAVE_ROUTE) << p.item;
  }
  // Each save is a declaration followed by a legs call with the same names. For items 5 to 7 the
  // second name is the one typed; for 8 and 9 it is the runway, and TR8 and TR9 do not reach the
  // library. The two codes of a pair are mostly 22 apart, but the last pair is 47 and 27, so one
  // cannot be derived from the other by a fixed step.
  const std::vector<WriteCall> expected = {
      {"KSEA", "TEST1", "<null>", "16L,34R", 40, 0, 1},  {"KSEA", "TEST1", "<null>", "16L,34R", 18, 1, 1},
      {"KSEA", "TEST2", "<null>", "All", 40, 0, 1},      {"KSEA", "TEST2", "<null>", "All", 18, 1, 1},
      {"KPDX", "APP1", "<null>", "<null>", 42, 0, 1},    {"KPDX", "APP1", "<null>", "<null>", 20, 1, 1},
      {"KSEA", "SUMMA1", "TR5", "<null>", 43, 0, 1},     {"KSEA", "SUMMA1", "TR5", "<null>", 21, 1, 1},
      {"KPDX", "OLM5", "TR6", "<null>", 44, 0, 1},       {"KPDX", "OLM5", "TR6", "<null>", 22, 1, 1},
      {"KPDX", "ILS10R", "TR7", "<null>", 45, 0, 1},     {"KPDX", "ILS10R", "TR7", "<null>", 23, 1, 1},
      {"KSEA", "SUMMA1", "16L", "<null>", 46, 0, 1},     {"KSEA", "SUMMA1", "16L", "<null>", 24, 1, 1},
      {"KPDX", "OLM5", "10R", "<null>", 47, 0, 1},       {"KPDX", "OLM5", "10R", "<null>", 27, 1, 1},
  };
  EXPECT_EQ(g_writes, expected);
  EXPECT_NE(FileText("KSEA.xml").find("<Sid Name=\"TEST1\" Runways=\"16L,34R\">"), std::string::npos);
  EXPECT_NE(FileText("KPDX.xml").find("<Approach Name=\"APP1\">"), std::string::npos);
  EXPECT_EQ(S().pendingSave, SAVE_NONE);
  EXPECT_STREQ(S().procSaveName, "");
  EXPECT_STREQ(S().transSaveName, "TR9");  // the transition name stays
  EXPECT_EQ(S().arrPage, 0);
}

// The library's answer used to be ignored: a refused declaration went on to the
// legs call, and the save cleared its name as though written.
TEST_F(ProcedureSaveTest, RefusedDeclarationMakesNoLegsCallAndKeepsTheName) {
  // Read before the attempt, to compare the file byte for byte afterwards.
  const std::string kept = FileText("KSEA.xml");
  ASSERT_TRUE(host::DenyFile("\\Marovan Didededivod\\navdata\\KSEA.xml", host::kFileFaultReplace));
  Item(SAVE_LEGS_AS_SID);
  Type("TEST1");
  Lsk(6, false);
  Lsk(6, true);
  // Exactly one call: the refused declaration, with no legs call after it.
  ASSERT_EQ(g_writes.size(), 1u);
  EXPECT_EQ(g_writes[0].op, 40);
  EXPECT_EQ(g_writes[0].result, 0);
  EXPECT_EQ(Scratchpad(), "PROBLEM WITH DB FILE");
  EXPECT_EQ(FileText("KSEA.xml"), kept);
  EXPECT_FALSE(fs::exists(NavFolder() / "KSEA.new"));
  EXPECT_STREQ(S().procSaveName, "TEST1");
  EXPECT_EQ(S().pendingSave, SAVE_LEGS_AS_SID);
  EXPECT_EQ(M().PageId, PAGE_CHOOSE_SID_RWYS);
  host::AllowFile("\\Marovan Didededivod\\navdata\\KSEA.xml");
  ClearMessage();
  // Nothing is typed again. The retry works from the stored name and pending item, and its two
  // calls bring the total to three.
  Lsk(6, true);
  EXPECT_EQ(g_writes.size(), 3u);
  EXPECT_EQ(S().pendingSave, SAVE_NONE);
  EXPECT_EQ(M().PageId, PAGE_SAVE_ROUTE);
}

// A route file may hold anything as its airport: it reaches no file name.
TEST_F(ProcedureSaveTest, AirportThatIsNoCodeMakesNoCall) {
  Item(SAVE_LEGS_AS_SID);
  Type("TEST1");
  Lsk(6, false);
  // Changed only after the page was opened with a valid origin, so the check has to happen at the
  // save itself. The five bytes are four characters and the terminating zero.
  std::memcpy(Rte(1).origin, "..\\A", 5);
  Lsk(6, true);
  EXPECT_TRUE(g_writes.empty());
  EXPECT_EQ(Scratchpad(), "PROBLEM WITH DB FILE");
  EXPECT_STREQ(S().procSaveName, "TEST1");
  EXPECT_EQ(S().pendingSave, SAVE_LEGS_AS_SID);
}

TEST_F(ProcedureSaveTest, WithoutTheLibraryNothingIsSavedOrCleared) {
  Item(SAVE_LEGS_AS_ARRIVAL);
  ASSERT_EQ(M().PageId, PAGE_CHOOSE_STAR_RWYS);
  Type("STAR1");
  Lsk(6, false);
  // The observer goes first, because looking it up needs the library still loaded.
  Observer()(nullptr);
  FreeLibrary(M().proclibHandle);
  M().proclibHandle = nullptr;
  // The entry point lies in the unloaded library, so it is cleared together with the handle.
  M().getXmlFileInfoEntry = nullptr;
  Lsk(6, true);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_STREQ(S().arrivalSaveName, "STAR1");
  EXPECT_EQ(S().pendingSave, SAVE_LEGS_AS_ARRIVAL);
  // The page goes back although nothing was saved; the kept name and pending item are what show
  // that the save is still open.
  EXPECT_EQ(M().PageId, PAGE_SAVE_ROUTE);
}

TEST_F(ProcedureSaveTest, ItemChecksPostTheirMessages) {
  // Each setup breaks one precondition of an otherwise valid route. The one for the destination
  // runway is empty, since the route as built has none. The last row expects a joint message for
  // origin and destination, where the SID item names the origin alone.
  const struct { const char* what; int32_t item; void (*setup)(RouteTest&, RouteRecord&, FmcStateRecord&); const char* message; } cases[] = {
      {"modified route", SAVE_LEGS_AS_SID, [](RouteTest&, RouteRecord&, FmcStateRecord& s) { s.activeRouteState = 3; },
       "NO ACTIVE ROUTE"},
      {"no origin", SAVE_LEGS_AS_SID, [](RouteTest&, RouteRecord& r, FmcStateRecord&) { r.origin[0] = 0; },
       "ORIGIN REQD. - RTE PAGE"},
      {"no destination", SAVE_STAR_TRANSITION, [](RouteTest&, RouteRecord& r, FmcStateRecord&) { r.destination[0] = 0; },
       "DEST REQD. - RTE PAGE"},
      {"no origin runway", SAVE_SID_RUNWAY_LEGS,
       [](RouteTest&, RouteRecord& r, FmcStateRecord&) { r.originRunway.runway[0] = 0; }, "DEP RWY REQUIRED"},
      {"no destination runway", SAVE_STAR_RUNWAY_LEGS, [](RouteTest&, RouteRecord&, FmcStateRecord&) {},
       "ARR RWY REQUIRED"},
      {"no origin for runway STAR legs", SAVE_STAR_RUNWAY_LEGS,
       [](RouteTest&, RouteRecord& r, FmcStateRecord&) { r.origin[0] = 0; }, "ORIGIN AND DEST REQD"},
  };
  for (const auto& c : cases) {
    const RouteRecord saved = Rte(1);
    const int32_t state = S().activeRouteState;
    const int32_t pending = S().pendingSave;
    c.setup(*this, Rte(1), S());
    Item(c.item);
    EXPECT_EQ(Scratchpad(), c.message) << c.what;
    // A refused item must not become the pending save.
    EXPECT_EQ(S().pendingSave, pending) << c.what;
    EXPECT_EQ(M().PageId, PAGE_SAVE_ROUTE) << c.what;
    ClearMessage();
    // Puts back just the fields the setups change, so each case starts from a route with a single
    // fault.
    std::memcpy(Rte(1).origin, saved.origin, sizeof saved.origin);
    std::memcpy(Rte(1).destination, saved.destination, sizeof saved.destination);
    Rte(1).originRunway = saved.originRunway;
    S().activeRouteState = state;
  }
}

}  // namespace
