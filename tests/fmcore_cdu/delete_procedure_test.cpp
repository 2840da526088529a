// DELETE PROCEDURE on the sample world: the airport entry, the SID list, and the
// deletion that edits the airport's procedure file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cdu_harness.h"
#include "host/win/host.h"

namespace {

namespace fs = std::filesystem;

class DeleteProcedureTest : public ::testing::Test {
 protected:
  DeleteProcedureTest() : cdu(CduWorld::kSample) {}

  fs::path NavData() { return cdu.Root() / "Marovan Didededivod" / "navdata"; }

  std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void OpenPage() {
    cdu.Press("MENU");
    cdu.Press("6R");
    ASSERT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
  }

  void ClearScratchpad() {
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
    ASSERT_EQ(cdu.Scratchpad(), "");
  }

  // KSEA's SID list with SEA4 (row 2) selected.
  void SelectSea4() {
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    cdu.Enter("KSEA", "1L");
    cdu.Press("2L");
    ASSERT_EQ(cdu.Row(0), "KSEA DELETE SID | 1/1   ") << cdu.Screen();
    ASSERT_EQ(cdu.Row(4), "SEA4");
    cdu.Press("2L");
    ASSERT_EQ(cdu.Row(4), "SEA4 | <SEL>") << cdu.Screen();
  }

  CduHarness cdu;
};

TEST_F(DeleteProcedureTest, MenuTakesOnlyAnAirportWithAProcedureFile) {
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  EXPECT_EQ(cdu.Row(1), " ICAO CODE ");
  EXPECT_EQ(cdu.Row(2), "####");
  EXPECT_EQ(cdu.Row(4), " < DEL SID");
  EXPECT_EQ(cdu.Row(6), " < DEL STAR ");
  EXPECT_EQ(cdu.Row(8), " < DEL APP ");
  cdu.Press("2L");  // no airport yet
  EXPECT_EQ(cdu.Row(4), " < DEL SID");

  // KOLM is in the navigation data but has no procedure file.
  const struct { const char* entry; const char* message; } refused[] = {
      {"KSE", "INVALID ENTRY"}, {"KZZZ", "NOT IN DATABASE"}, {"KOLM", "NOT IN DATABASE"}};
  for (const auto& c : refused) {
    cdu.Enter(c.entry, "1L");
    EXPECT_EQ(cdu.Scratchpad(), c.message) << c.entry;
    EXPECT_EQ(cdu.Row(2), "####");
    ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  }
  // With a file of one STAR the airport is taken; it has no SID to list.
  std::ofstream(NavData() / "KOLM.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n  <Star Name=\"STAR1\">\n"
      << "    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n  </Star>\n</Airport>\n";
  cdu.Enter("KOLM", "1L");
  EXPECT_EQ(cdu.Row(2), "KOLM");
  cdu.Press("2L");
  EXPECT_EQ(cdu.Scratchpad(), "NO VALID PROCS");
  EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE");
  ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  cdu.Press("3L");
  EXPECT_EQ(cdu.Row(0), "KOLM DELETE STAR | 1/1   ") << cdu.Screen();
  EXPECT_EQ(cdu.Row(2), "STAR1");
}

TEST_F(DeleteProcedureTest, SelectingCancellingAndDeletingASid) {
  ASSERT_NO_FATAL_FAILURE(SelectSea4());
  EXPECT_EQ(cdu.Row(12), " < DELETE | CANCEL > ");
  cdu.Press("6R");
  EXPECT_EQ(cdu.Row(4), "SEA4");
  EXPECT_EQ(cdu.Row(12), "");

  cdu.Press("2L");
  cdu.Press("6L");
  const std::string text = Text(NavData() / "KSEA.xml");
  EXPECT_EQ(text.find("<Sid Name=\"SEA4\""), std::string::npos);
  EXPECT_NE(text.find("<Sid Name=\"SUMMA1\""), std::string::npos);
  EXPECT_NE(text.find("<Sid Name=\"MTN2\""), std::string::npos);
  EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
  EXPECT_EQ(cdu.Row(2), "KSEA");
  EXPECT_EQ(cdu.Scratchpad(), "");
  EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
}

// A refused temporary file or move used to leave the file cut short or the
// deletion unreported.
TEST_F(DeleteProcedureTest, FailedDeletionLeavesTheFileAsItWas) {
  const struct { const char* path; host::FileFault fault; } faults[] = {
      {"\\Marovan Didededivod\\navdata\\tempd.xml", host::kFileFaultCreate},
      {"\\Marovan Didededivod\\navdata\\KSEA.xml", host::kFileFaultReplace},
  };
  const std::string kept = Text(NavData() / "KSEA.xml");
  for (const auto& f : faults) {
    SCOPED_TRACE(f.path);
    ASSERT_NO_FATAL_FAILURE(SelectSea4());
    ASSERT_TRUE(host::DenyFile(f.path, f.fault));
    cdu.Press("6L");
    EXPECT_EQ(cdu.Scratchpad(), "PROBLEM WITH DB FILE");
    EXPECT_EQ(Text(NavData() / "KSEA.xml"), kept);
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
    host::AllowFile(f.path);
    ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  }
}

TEST_F(DeleteProcedureTest, DeletingTheLastProcedureRemovesTheFile) {
  std::ofstream(NavData() / "KOLM.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n  <Sid Name=\"TEST4\">\n"
      << "    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n  </Sid>\n</Airport>\n";
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  cdu.Enter("KOLM", "1L");
  cdu.Press("2L");
  ASSERT_EQ(cdu.Row(2), "TEST4") << cdu.Screen();
  cdu.Press("1L");
  cdu.Press("6L");
  EXPECT_FALSE(fs::exists(NavData() / "KOLM.xml"));
  EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE");
  EXPECT_EQ(cdu.Row(2), "####") << cdu.Screen();
}

// A procedure written as an empty element, deleted as the pilot does it: only
// its own element goes, first, in the middle or last in the file.
TEST_F(DeleteProcedureTest, DeletingAnEmptyElementKeepsTheOthers) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n", tail = "</Airport>\n";
  const std::string empty = "  <Sid Name=\"EMPTY1\" Runways=\"16L\"/>\n";
  const std::string summa =
      "  <Sid Name=\"SUMMA1\">\n    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n  </Sid>\n";
  const std::string mntnr =
      "  <Sid Name=\"MNTNR2\">\n    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n  </Sid>\n";
  const struct { const char* what; std::string body; const char* row; std::string left; } cases[] = {
      {"first", empty + summa + mntnr, "1L", "  \n" + summa + mntnr},
      {"middle", summa + empty + mntnr, "2L", summa + "  \n" + mntnr},
      {"last", summa + mntnr + empty, "3L", summa + mntnr + "  \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(NavData() / "KOLM.xml", std::ios::binary) << head << c.body << tail;
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    cdu.Enter("KOLM", "1L");
    cdu.Press("2L");
    cdu.Press(c.row);
    ASSERT_EQ(cdu.Row(2 * (c.row[0] - '0')), "EMPTY1 | <SEL>") << cdu.Screen();
    cdu.Press("6L");
    EXPECT_EQ(Text(NavData() / "KOLM.xml"), head + c.left + tail);
    EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
    EXPECT_EQ(cdu.Row(2), "KOLM");
    EXPECT_EQ(cdu.Scratchpad(), "");
    cdu.Press("2L");
    EXPECT_EQ(cdu.Row(2), "SUMMA1") << cdu.Screen();
    EXPECT_EQ(cdu.Row(4), "MNTNR2");
    EXPECT_EQ(cdu.Row(6), "");
    cdu.Press("6R");
  }
}

// As the pilot deletes them: a STAR or approach written empty, and a SID whose
// old copy was left commented out before it, beside SIDs with their attributes
// on the next line. Only the procedure's own element goes; the file stays.
TEST_F(DeleteProcedureTest, DeletesTheElementAnXmlReaderFinds) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n", tail = "</Airport>\n";
  const std::string leg = "    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n";
  const std::string oldCopy = "  <!-- <Sid Name=\"FIRST1\">\n  </Sid> -->\n";
  const std::string nextLine = "  <Sid\n      Name=\"OTHER1\">\n" + leg + "  </Sid>\n";
  const struct { const char* what; const char* menuKey; std::string body; std::string left; } cases[] = {
      {"empty STAR", "3L", "  <Star Name=\"FIRST1\"/>\n  <Star Name=\"OTHER1\">\n" + leg + "  </Star>\n",
       "  \n  <Star Name=\"OTHER1\">\n" + leg + "  </Star>\n"},
      {"empty approach", "4L", "  <Approach Name=\"FIRST1\"/>\n  <Approach Name=\"OTHER1\">\n" + leg + "  </Approach>\n",
       "  \n  <Approach Name=\"OTHER1\">\n" + leg + "  </Approach>\n"},
      {"SID after its commented copy", "2L", oldCopy + "  <Sid Name=\"FIRST1\">\n" + leg + "  </Sid>\n" + nextLine,
       oldCopy + "  \n" + nextLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(NavData() / "KOLM.xml", std::ios::binary) << head << c.body << tail;
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    cdu.Enter("KOLM", "1L");
    cdu.Press(c.menuKey);
    cdu.Press("1L");
    ASSERT_EQ(cdu.Row(2), "FIRST1 | <SEL>") << cdu.Screen();
    cdu.Press("6L");
    EXPECT_EQ(cdu.Scratchpad(), "");
    EXPECT_EQ(Text(NavData() / "KOLM.xml"), head + c.left + tail);
    EXPECT_EQ(cdu.Row(2), "KOLM") << cdu.Screen();
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
    cdu.Press(c.menuKey);
    EXPECT_EQ(cdu.Row(2), "OTHER1") << cdu.Screen();
    EXPECT_EQ(cdu.Row(4), "");
    cdu.Press("6R");
  }
}

// A file an XML reader cannot read (here a second document element after the
// airport's) is left as it was, and the page says so.
TEST_F(DeleteProcedureTest, AFileItCannotReadStaysAsItWas) {
  const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n  <Sid Name=\"FIRST1\">\n"
                           "    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n  </Sid>\n</Airport>\n<Airport/>\n";
  std::ofstream(NavData() / "KOLM.xml", std::ios::binary) << text;
  ASSERT_NO_FATAL_FAILURE(OpenPage());
  cdu.Enter("KOLM", "1L");
  cdu.Press("2L");
  cdu.Press("1L");
  ASSERT_EQ(cdu.Row(2), "FIRST1 | <SEL>") << cdu.Screen();
  cdu.Press("6L");
  EXPECT_EQ(cdu.Scratchpad(), "PROBLEM WITH DB FILE");
  EXPECT_EQ(Text(NavData() / "KOLM.xml"), text);
  EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
  EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
}

}  // namespace
