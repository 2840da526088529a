// SAVE ROUTE on the sample world: RTE 1 (KSEA to KPDX by SEAPDX1, activated) is
// saved as a company route by keys and loaded back into RTE 2.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cdu_harness.h"
#include "host/win/host.h"

namespace {

namespace fs = std::filesystem;

class SaveRouteTest : public ::testing::Test {
 protected:
  SaveRouteTest() : cdu(CduWorld::kSample) {}

  RouteRecord& Rte(int n) {
    FmcPointerTable& table = *cdu.Block().fmcPointers();
    return n == 2 ? *table.rte2 : *table.rte1;
  }

  fs::path CompanyFolder() { return cdu.Root() / "Marovan Didededivod" / "navdata" / "FlightPlans"; }

  std::vector<unsigned char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // RTE 1 loaded with SEAPDX1 and activated, then SAVE ROUTE from the MENU.
  void ActiveRouteOnSaveRoute() {
    cdu.Press("RTE");
    if (cdu.State().rteRouteShown != 1) cdu.Press("6L");
    cdu.Enter("SEAPDX1", "3R");
    ASSERT_GT(Rte(1).legCount, 0) << cdu.Screen();
    cdu.Press("6R");
    cdu.Press("EXEC");
    ASSERT_EQ(cdu.State().activeRouteState, 1);
    cdu.Press("MENU");
    cdu.Press("5R");
    ASSERT_EQ(cdu.Row(0), "SAVE ROUTE | 1/3") << cdu.Screen();
  }

  // CLR takes the message off and brings the entry back; then a character a key.
  void ClearScratchpad() {
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
    ASSERT_EQ(cdu.Scratchpad(), "");
  }

  CduHarness cdu;
};

TEST_F(SaveRouteTest, ShowsItsItemsOnThreeSubPages) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute());
  EXPECT_EQ(cdu.Row(2), " < SAVE RTE1");
  EXPECT_EQ(cdu.Row(4), " < SAVE RTE2");
  EXPECT_EQ(cdu.Row(6), " < SAVE LEGS AS SID");
  EXPECT_EQ(cdu.Row(8), " < SAVE LEGS AS STAR/APP");
  EXPECT_EQ(cdu.Row(12), "MENU > ");
  cdu.Press("NEXT_PAGE");
  EXPECT_EQ(cdu.Row(0), "SAVE ROUTE | 2/3") << cdu.Screen();
  EXPECT_EQ(cdu.Row(2), " < SAVE SID TRANS");
  EXPECT_EQ(cdu.Row(8), " < SAVE RWY/SID LEGS");
  cdu.Press("NEXT_PAGE");
  EXPECT_EQ(cdu.Row(2), " < SAVE RWY/STAR LEGS");
  EXPECT_EQ(cdu.Row(4), "");
  cdu.Press("6R");
  EXPECT_EQ(cdu.Row(0), "MENU");
}

TEST_F(SaveRouteTest, SavesRte1AsACompanyRouteThatLoadsBackIntoRte2) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute());
  cdu.Press("1L");
  EXPECT_EQ(cdu.Row(2), " < SAVE RTE1 | <SEL>") << cdu.Screen();
  EXPECT_EQ(cdu.Row(10), "\\FLIGHTPLANS\\--------.RTE");
  EXPECT_EQ(cdu.Row(12), "MENU > ");
  cdu.Enter("SEAPDX9", "5L");
  EXPECT_EQ(cdu.Row(10), "\\FLIGHTPLANS\\SEAPDX9.RTE");
  EXPECT_EQ(cdu.Row(12), " < SAVE TO DISK  | MENU > ");
  cdu.Press("6L");

  const fs::path saved = CompanyFolder() / "SEAPDX9.rte";
  const std::vector<unsigned char> bytes = Bytes(saved);
  ASSERT_EQ(bytes.size(), 4u + 792u + 3u * 448u);
  EXPECT_EQ((std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4)), (std::vector<unsigned char>{0x29, 0x00, 0x20, 0xEE}));
  EXPECT_FALSE(fs::exists(CompanyFolder() / "SEAPDX9.rte.tmp"));
  EXPECT_EQ(cdu.State().rte1SaveName[0], '\0');
  EXPECT_EQ(cdu.State().pendingSave, 0);
  EXPECT_EQ(cdu.Row(2), " < SAVE RTE1");
  EXPECT_EQ(cdu.Row(12), "MENU > ");

  cdu.Press("RTE");
  cdu.Press("6L");
  ASSERT_EQ(cdu.State().rteRouteShown, 2);
  cdu.Enter("SEAPDX9", "3R");
  EXPECT_EQ(Rte(2).legCount, 3) << cdu.Screen();
  EXPECT_STREQ(Rte(2).origin, "KSEA");
  EXPECT_STREQ(Rte(2).destination, "KPDX");
}

// A save the file layer refused used to look like success and drop the name.
TEST_F(SaveRouteTest, FailedSaveSaysSoAndKeepsTheOldFileAndTheName) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute());
  cdu.Press("1L");
  cdu.Enter("SEAPDX9", "5L");
  // The file as the user kept it: a save that did write would change it.
  const fs::path saved = CompanyFolder() / "SEAPDX9.rte";
  std::ofstream(saved, std::ios::binary) << "kept copy";
  const std::vector<unsigned char> kept = Bytes(saved);
  ASSERT_TRUE(host::DenyFile("\\Marovan Didededivod\\navdata\\FlightPlans\\SEAPDX9.rte", host::kFileFaultReplace));
  cdu.Press("6L");
  EXPECT_EQ(cdu.Scratchpad(), "ERROR SAVING DATA");
  EXPECT_EQ(Bytes(saved), kept);
  EXPECT_FALSE(fs::exists(CompanyFolder() / "SEAPDX9.rte.tmp"));
  EXPECT_EQ(cdu.Row(10), "\\FLIGHTPLANS\\SEAPDX9.RTE") << cdu.Screen();
  EXPECT_EQ(cdu.Row(12), " < SAVE TO DISK  | MENU > ");

  host::AllowFile("\\Marovan Didededivod\\navdata\\FlightPlans\\SEAPDX9.rte");
  ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  cdu.Press("6L");
  EXPECT_EQ(cdu.Scratchpad(), "");
  EXPECT_NE(Bytes(saved), kept);
  EXPECT_EQ(cdu.State().rte1SaveName[0], '\0');
}

TEST_F(SaveRouteTest, NameEntriesTheFileLayerCannotTakeAreRefused) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute());
  cdu.Press("1L");
  // ".." used to be taken here and then skipped by the save without a word.
  for (const char* name : {"A", "ABCDEFGHIJK", "RTE..1"}) {
    cdu.Enter(name, "5L");
    EXPECT_EQ(cdu.Scratchpad(), "INVALID ENTRY") << name;
    EXPECT_EQ(cdu.State().rte1SaveName[0], '\0') << name;
    ClearScratchpad();
  }
  cdu.Enter("RTE.1", "5L");
  EXPECT_EQ(cdu.Scratchpad(), "");
  EXPECT_EQ(cdu.Row(10), "\\FLIGHTPLANS\\RTE.1.RTE");
}

TEST_F(SaveRouteTest, EmptyRte2NeedsLegs) {
  ASSERT_NO_FATAL_FAILURE(ActiveRouteOnSaveRoute());
  cdu.Press("2L");
  EXPECT_EQ(cdu.Scratchpad(), "LEGS REQD");
  EXPECT_EQ(cdu.State().pendingSave, 0);
  EXPECT_EQ(cdu.Row(4), " < SAVE RTE2");
}

}  // namespace
