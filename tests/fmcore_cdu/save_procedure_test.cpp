// Saving procedures on the sample world by keys: RTE 1 (KSEA 16L to KPDX by a
// company route, activated) saved as a SID for chosen runways, as an approach,
// and as a transition of a SID, into the airports' procedure files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cdu_harness.h"
#include "host/win/host.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture, and with it a new harness, for each test. Within a test, the
// page shown, the selections and the scratchpad carry over from key to key, so the order of the
// presses matters.
class SaveProcedureTest : public ::testing::Test {
 protected:
  SaveProcedureTest() : cdu(CduWorld::kSample) {}

  fs::path NavData() { return cdu.Root() / "Marovan Didededivod" / "navdata"; }

  // Reads in binary so that line ends stay as they are on disk and two reads can be compared byte
  // for byte. A file that cannot be opened gives an empty string, in which a search for an element
  // then fails.
  std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // RTE 1 from the company route, activated, then SAVE ROUTE from the MENU.
  void ActiveRouteOnSaveRoute(const std::string& coRoute) {
    cdu.Press("RTE");
    // 6L switches to the other route, so it is pressed only when RTE 1 is not the one shown. This
    // lets a test call the helper a second time with another company route.
    if (cdu.State().rteRouteShown != 1) cdu.Press("6L");
    cdu.Enter(coRoute, "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    // An ASSERT in a helper leaves only the helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(cdu.State().activeRouteState, 1) << cdu.Screen();
    cdu.Press("MENU");
    cdu.Press("5R");
    ASSERT_EQ(cdu.Row(0), "SAVE ROUTE | 1/3") << cdu.Screen();
  }

  // The limit of 30 presses makes a scratchpad that never empties fail the check below instead of
  // looping forever.
  void ClearScratchpad() {
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
    ASSERT_EQ(cdu.Scratchpad(), "");
  }

  CduHarness cdu;
};

TEST_F(SaveProcedureTest, SidForTheRunwaysChosen) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute("SEAPDX1"));
  cdu.Press("3L");
  // "<All>" and the six KSEA runways make seven entries. At five to a page, rows 2 to 10, that
  // gives two pages, with 34L and 34R on the second. Left key n acts on row 2n, so 3L is 16L on
  // the first page and 2L is 34R on the second.
  EXPECT_EQ(cdu.Row(0), "CHOOSE KSEA SID RWYS | 1/2   ") << cdu.Screen();
  EXPECT_EQ(cdu.Row(2), "<All> | <SEL>");
  EXPECT_EQ(cdu.Row(4), "16C");
  EXPECT_EQ(cdu.Row(6), "16L");
  EXPECT_EQ(cdu.Row(8), "16R");
  EXPECT_EQ(cdu.Row(10), "34C");
  EXPECT_EQ(cdu.Row(12), "SID NAME --------");
  cdu.Press("NEXT_PAGE");
  EXPECT_EQ(cdu.Row(0), "CHOOSE KSEA SID RWYS | 2/2   ");
  EXPECT_EQ(cdu.Row(2), "34L");
  EXPECT_EQ(cdu.Row(4), "34R");
  EXPECT_EQ(cdu.Row(6), "");

  // 34R and 16L chosen: "<All>" goes; both off again: "<All>" comes back.
  cdu.Press("2L");
  EXPECT_EQ(cdu.Row(4), "34R | <SEL>");
  cdu.Press("PREV_PAGE");
  cdu.Press("3L");
  EXPECT_EQ(cdu.Row(6), "16L | <SEL>");
  EXPECT_EQ(cdu.Row(2), "<All>");
  cdu.Press("3L");
  cdu.Press("NEXT_PAGE");
  cdu.Press("2L");
  EXPECT_EQ(cdu.Row(4), "34R");
  cdu.Press("PREV_PAGE");
  EXPECT_EQ(cdu.Row(2), "<All> | <SEL>") << cdu.Screen();

  cdu.Press("3L");
  cdu.Press("NEXT_PAGE");
  cdu.Press("2L");
  cdu.Enter("TEST1", "6L");
  EXPECT_EQ(cdu.Row(12), "SID NAME TEST1 | SAVE TO DISK > ") << cdu.Screen();
  cdu.Press("6R");
  EXPECT_EQ(cdu.Row(0), "SAVE ROUTE | 1/3") << cdu.Screen();
  EXPECT_EQ(cdu.Scratchpad(), "");
  const std::string ksea = Text(NavData() / "KSEA.xml");
  const size_t sid = ksea.find("<Sid Name=\"TEST1\" Runways=\"16L,34R\">");
  ASSERT_NE(sid, std::string::npos) << ksea;
  // Cut at the SID's own closing tag, so that a waypoint of the same name in another procedure
  // cannot satisfy the checks below.
  const std::string element = ksea.substr(sid, ksea.find("</Sid>", sid) - sid);
  EXPECT_NE(element.find("Name=\"SEA\""), std::string::npos) << element;
  EXPECT_NE(element.find("Name=\"OLM\""), std::string::npos) << element;
  EXPECT_NE(element.find("Name=\"BTG\""), std::string::npos) << element;
  EXPECT_EQ(cdu.State().pendingSave, 0);
  EXPECT_EQ(cdu.State().procSaveName[0], '\0');
}

TEST_F(SaveProcedureTest, StarRunwaysOrAnApproachByTheRouteEnd) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute("SEAPDX1"));
  cdu.Press("4L");
  EXPECT_EQ(cdu.Row(0), "CHOOSE KPDX STAR RWYS | 1/2   ") << cdu.Screen();
  EXPECT_EQ(cdu.State().arrLeftCount, 7);
  EXPECT_EQ(cdu.Row(12), "STAR NAME --------");
  cdu.Press("6R");  // no name yet: back to SAVE ROUTE, nothing saved
  EXPECT_EQ(cdu.Row(0), "SAVE ROUTE | 1/3");
  EXPECT_EQ(cdu.Row(8), " < SAVE LEGS AS STAR/APP | <SEL>");

  // SEAPDX3 ends on a runway, so the same 4L key asks for an approach name on SAVE ROUTE itself
  // instead of opening the runway choice. Here the name goes in at 5L and 6L saves, while on the
  // runway page 6L takes the name and 6R saves.
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute("SEAPDX3"));
  cdu.Press("4L");
  EXPECT_EQ(cdu.Row(0), "SAVE ROUTE | 1/3") << cdu.Screen();
  EXPECT_EQ(cdu.Row(10), "KPDX- APPROACH NAME --------");
  cdu.Enter("TEST3", "5L");
  EXPECT_EQ(cdu.Row(10), "KPDX- APPROACH NAME TEST3");
  EXPECT_EQ(cdu.Row(12), " < SAVE TO DISK  | MENU > ");
  cdu.Press("6L");
  EXPECT_NE(Text(NavData() / "KPDX.xml").find("<Approach Name=\"TEST3\">"), std::string::npos);
  EXPECT_EQ(cdu.Row(12), "MENU > ");
}

TEST_F(SaveProcedureTest, TransitionOfAListedSid) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute("SEAPDX1"));
  cdu.Press("NEXT_PAGE");
  cdu.Press("1L");
  EXPECT_EQ(cdu.Row(0), "KSEA SAVE SID TRANS | 1/1   ") << cdu.Screen();
  EXPECT_EQ(cdu.Row(2), "SUMMA1");
  EXPECT_EQ(cdu.Row(4), "SEA4");
  EXPECT_EQ(cdu.Row(6), "MTN2");
  // The name line stays empty until a SID is selected, since a transition needs a SID to belong
  // to.
  EXPECT_EQ(cdu.Row(12), "");
  cdu.Press("1L");
  EXPECT_EQ(cdu.Row(2), "SUMMA1 | <SEL>");
  EXPECT_EQ(cdu.Row(12), "TRNAME --------");
  cdu.Enter("TRNEW", "6L");
  EXPECT_EQ(cdu.Row(12), "TRNAME TRNEW | SAVE TO DISK > ");
  cdu.Press("6R");
  EXPECT_EQ(cdu.Row(0), "SAVE ROUTE | 2/3") << cdu.Screen();
  const std::string ksea = Text(NavData() / "KSEA.xml");
  const size_t summa = ksea.find("<Sid Name=\"SUMMA1\"");
  const size_t transition = ksea.find("<Transition Name=\"TRNEW\">");
  ASSERT_NE(transition, std::string::npos) << ksea;
  // The transition must lie between SUMMA1's opening tag and the next closing tag, which shows it
  // went into the selected SID and not into another. A missing SUMMA1 fails here too, because npos
  // is the largest size_t.
  EXPECT_LT(summa, transition);
  EXPECT_LT(transition, ksea.find("</Sid>", summa));

  // Leaving the SAVE pages drops the item and the names but keeps the transition's.
  cdu.Press("MENU");
  EXPECT_EQ(cdu.State().pendingSave, 0);
  EXPECT_STREQ(cdu.State().transSaveName, "TRNEW");
}

// A save the library refused used to look written and drop its name.
TEST_F(SaveProcedureTest, RefusedSaveSaysSoAndKeepsTheFileAndTheName) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute("SEAPDX1"));
  const std::string kept = Text(NavData() / "KPDX.xml");
  // Only the replacing of KPDX.xml is made to fail. The old file must then be unchanged, and no
  // KPDX.new may be left beside it.
  ASSERT_TRUE(host::DenyFile("\\Marovan Didededivod\\navdata\\KPDX.xml", host::kFileFaultReplace));
  cdu.Press("4L");
  cdu.Enter("STAR9", "6L");
  cdu.Press("6R");
  EXPECT_EQ(cdu.Scratchpad(), "PROBLEM WITH DB FILE");
  EXPECT_EQ(Text(NavData() / "KPDX.xml"), kept);
  EXPECT_FALSE(fs::exists(NavData() / "KPDX.new"));
  EXPECT_STREQ(cdu.State().arrivalSaveName, "STAR9");
  EXPECT_EQ(cdu.State().pendingSave, 4);
  EXPECT_EQ(cdu.Row(12), "STAR NAME STAR9 | SAVE TO DISK > ") << cdu.Screen();

  host::AllowFile("\\Marovan Didededivod\\navdata\\KPDX.xml");
  ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  // The name is not typed again: 6R alone must save STAR9, which works only if the refused save
  // kept both the name and the pending item.
  cdu.Press("6R");
  EXPECT_NE(Text(NavData() / "KPDX.xml").find("<Star Name=\"STAR9\">"), std::string::npos);
  EXPECT_EQ(cdu.Row(0), "SAVE ROUTE | 1/3");
}

TEST_F(SaveProcedureTest, SidFromAnAirportWithoutAFileCreatesItAndDeletingItRemovesIt) {
  ASSERT_FALSE(fs::exists(NavData() / "KOLM.xml"));
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute("OLMPDX1"));
  cdu.Press("3L");
  EXPECT_EQ(cdu.Row(0), "CHOOSE KOLM SID RWYS | 1/1   ") << cdu.Screen();
  // No runway is selected before the name is entered, so the SID is written with Runways="All".
  cdu.Enter("TEST4", "6L");
  cdu.Press("6R");
  EXPECT_NE(Text(NavData() / "KOLM.xml").find("<Sid Name=\"TEST4\" Runways=\"All\">"), std::string::npos)
      << Text(NavData() / "KOLM.xml");

  // The first 6R goes from SAVE ROUTE to the MENU, the second from there to DELETE PROCEDURE.
  cdu.Press("6R");
  cdu.Press("6R");
  ASSERT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
  cdu.Enter("KOLM", "1L");
  cdu.Press("2L");
  EXPECT_EQ(cdu.Row(2), "TEST4") << cdu.Screen();
  // 1L marks TEST4 and 6L deletes it. It was the only procedure saved for KOLM, so the file goes
  // with it.
  cdu.Press("1L");
  cdu.Press("6L");
  EXPECT_FALSE(fs::exists(NavData() / "KOLM.xml"));
  EXPECT_EQ(cdu.Row(2), "####") << cdu.Screen();
}

}  // namespace
