// DELETE PROCEDURE on the sample world: the airport entry, the SID list, and the
// deletion that edits the airport's procedure file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cdu_harness.h"
#include "host/win/host.h"

namespace {

namespace fs = std::filesystem;

// The sample world is needed for KSEA's procedure file. The helpers build on one another:
// SelectSea4 goes through OpenPage to a marked list entry, and the tests then press DELETE or
// CANCEL and look at both the screen and the file on disk.
class DeleteProcedureTest : public ::testing::Test {
 protected:
  DeleteProcedureTest() : cdu(CduWorld::kSample) {}

  // Holds one procedure file for each airport, named by its ICAO code. Tests write KOLM.xml here
  // themselves, and deletions use tempd.xml in the same folder.
  fs::path NavData() { return cdu.Root() / "Marovan Didededivod" / "navdata"; }

  // Binary mode returns line ends and non-ASCII bytes just as they are stored, which the
  // byte-for-byte comparisons depend on. A missing file reads as an empty string.
  std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The ASSERT ends only this helper, not the test, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop when the page did not open.
  void OpenPage() {
    cdu.Press("MENU");
    cdu.Press("6R");
    ASSERT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
  }

  void ClearScratchpad() {
    // CLR is pressed until nothing is left, whether typed text or a message. The limit of 30 ends
    // the loop if CLR has no effect, and the ASSERT after it then reports that.
    for (int i = 0; i < 30 && !cdu.Scratchpad().empty(); ++i) cdu.Press("CLR");
    ASSERT_EQ(cdu.Scratchpad(), "");
  }

  // The entries of the list's first sub-page, as shown.
  std::vector<std::string> Listed() {
    // Entries stand on the even rows 2 to 10, beside line-select keys 1 to 5, and the first empty
    // row ends the list. At most five are returned; row 12 is for the DELETE and CANCEL prompts.
    std::vector<std::string> rows;
    for (int row = 1; row <= 5 && !cdu.Row(2 * row).empty(); ++row) rows.push_back(cdu.Row(2 * row));
    return rows;
  }

  // KSEA's SID list with SEA4 (row 2) selected.
  void SelectSea4() {
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    cdu.Enter("KSEA", "1L");
    // On the menu 2L is DEL SID. Once the list is up, the same key picks the second entry, the one
    // on row 4.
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
  // Without an airport the key has nothing to list, so the menu must stay as it is.
  cdu.Press("2L");  // no airport yet
  EXPECT_EQ(cdu.Row(4), " < DEL SID");

  // KOLM is in the navigation data but has no procedure file.
  const struct { const char* entry; const char* message; } refused[] = {
      {"KSE", "INVALID ENTRY"}, {"KZZZ", "NOT IN DATABASE"}, {"KOLM", "NOT IN DATABASE"}};
  for (const auto& c : refused) {
    // The three entries fail at different points: a code of three letters, a code that is unknown,
    // and a known airport without a procedure file.
    cdu.Enter(c.entry, "1L");
    EXPECT_EQ(cdu.Scratchpad(), c.message) << c.entry;
    EXPECT_EQ(cdu.Row(2), "####");
    // Clearing the message makes sure the next round sees its own refusal and not the one before.
    ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  }
  // With a file of one STAR the airport is taken; it has no SID to list.
  std::ofstream(NavData() / "KOLM.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n  <Star Name=\"STAR1\">\n"
      << "    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n  </Star>\n</Airport>\n";
  // The same entry was refused a moment ago in this same session, so the page must look for the
  // file when the airport is entered and not rely on what it found earlier.
  cdu.Enter("KOLM", "1L");
  EXPECT_EQ(cdu.Row(2), "KOLM");
  cdu.Press("2L");
  EXPECT_EQ(cdu.Scratchpad(), "NO VALID PROCS");
  // The page stays on the menu with KOLM still entered, so DEL STAR can be tried next without
  // typing the airport again.
  EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE");
  ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  cdu.Press("3L");
  EXPECT_EQ(cdu.Row(0), "KOLM DELETE STAR | 1/1   ") << cdu.Screen();
  EXPECT_EQ(cdu.Row(2), "STAR1");
}

TEST_F(DeleteProcedureTest, SelectingCancellingAndDeletingASid) {
  ASSERT_NO_FATAL_FAILURE(SelectSea4());
  EXPECT_EQ(cdu.Row(12), " < DELETE | CANCEL > ");
  // CANCEL takes away the mark and both prompts but leaves the list open, so the entry can be
  // picked again straight away.
  cdu.Press("6R");
  EXPECT_EQ(cdu.Row(4), "SEA4");
  EXPECT_EQ(cdu.Row(12), "");

  cdu.Press("2L");
  cdu.Press("6L");
  const std::string text = Text(NavData() / "KSEA.xml");
  // The search text includes the closing quote, so a longer name that begins with SEA4 would not
  // count as a match.
  EXPECT_EQ(text.find("<Sid Name=\"SEA4\""), std::string::npos);
  EXPECT_NE(text.find("<Sid Name=\"SUMMA1\""), std::string::npos);
  EXPECT_NE(text.find("<Sid Name=\"MTN2\""), std::string::npos);
  EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
  // The airport stays entered because its file still holds other procedures.
  EXPECT_EQ(cdu.Row(2), "KSEA");
  EXPECT_EQ(cdu.Scratchpad(), "");
  // The temporary file must be gone after a successful deletion too.
  EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
}

// A refused temporary file or move used to leave the file cut short or the
// deletion unreported.
TEST_F(DeleteProcedureTest, FailedDeletionLeavesTheFileAsItWas) {
  // The two faults stop the deletion at different steps: the first refuses to create the temporary
  // file, the second refuses to put the result in place of KSEA.xml. The paths are given as the
  // module names them, from the simulator folder with backslashes.
  const struct { const char* path; host::FileFault fault; } faults[] = {
      {"\\Marovan Didededivod\\navdata\\tempd.xml", host::kFileFaultCreate},
      {"\\Marovan Didededivod\\navdata\\KSEA.xml", host::kFileFaultReplace},
  };
  // Read once before both rounds, so the second is also measured against the untouched file.
  const std::string kept = Text(NavData() / "KSEA.xml");
  for (const auto& f : faults) {
    SCOPED_TRACE(f.path);
    // In the second round this also shows that SEA4 is still listed after the first failed
    // deletion.
    ASSERT_NO_FATAL_FAILURE(SelectSea4());
    ASSERT_TRUE(host::DenyFile(f.path, f.fault));
    cdu.Press("6L");
    EXPECT_EQ(cdu.Scratchpad(), "PROBLEM WITH DB FILE");
    EXPECT_EQ(Text(NavData() / "KSEA.xml"), kept);
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
    // Without lifting the fault, the next round would stop again at creating the temporary file
    // and never reach the replace step.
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
  // The only entry is on row 2, so 1L marks it and 6L deletes it.
  cdu.Press("1L");
  cdu.Press("6L");
  // The file itself goes; an Airport element with nothing in it is not left behind.
  EXPECT_FALSE(fs::exists(NavData() / "KOLM.xml"));
  EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE");
  // With its file gone KOLM no longer qualifies as an entry, so the page drops it and shows the
  // box prompts again.
  EXPECT_EQ(cdu.Row(2), "####") << cdu.Screen();
}

// A procedure written as an empty element, deleted as the pilot does it: only
// its own element goes, first, in the middle or last in the file.
TEST_F(DeleteProcedureTest, DeletingAnEmptyElementKeepsTheOthers) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n", tail = "</Airport>\n";
  // Indentation and line end are part of this string but not of the element. The deletion takes
  // the element alone, so each expected text keeps two spaces and a newline in its place.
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
    // The key's digit gives the screen row: "2L" is entry 2, shown on row 4.
    ASSERT_EQ(cdu.Row(2 * (c.row[0] - '0')), "EMPTY1 | <SEL>") << cdu.Screen();
    cdu.Press("6L");
    EXPECT_EQ(Text(NavData() / "KOLM.xml"), head + c.left + tail);
    EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
    EXPECT_EQ(cdu.Row(2), "KOLM");
    EXPECT_EQ(cdu.Scratchpad(), "");
    // Opening the list again checks that the shortened file still reads properly and that both
    // neighbours are found in it.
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
  // The old copy has the same name and its own end tag and stands first in the file. A plain text
  // search would stop at it, yet it must be neither listed nor touched.
  const std::string oldCopy = "  <!-- <Sid Name=\"FIRST1\">\n  </Sid> -->\n";
  // Here a line break, not a space, follows the element's name, so code that looks for the name
  // and a space would miss this SID.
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
    // FIRST1 on the first entry row shows that the commented copy was not listed ahead of it.
    ASSERT_EQ(cdu.Row(2), "FIRST1 | <SEL>") << cdu.Screen();
    cdu.Press("6L");
    EXPECT_EQ(cdu.Scratchpad(), "");
    EXPECT_EQ(Text(NavData() / "KOLM.xml"), head + c.left + tail);
    EXPECT_EQ(cdu.Row(2), "KOLM") << cdu.Screen();
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
    cdu.Press(c.menuKey);
    // The list read from the new file must hold the neighbour alone, moved up to the first row.
    EXPECT_EQ(cdu.Row(2), "OTHER1") << cdu.Screen();
    EXPECT_EQ(cdu.Row(4), "");
    cdu.Press("6R");
  }
}

// Files written every way the procedures library's XML parser reads them. The
// pilot picks what the page lists; exactly that element's bytes go, every other
// byte stays, and the page lists from the file what the library now reads.
TEST_F(DeleteProcedureTest, DeletesTheElementThePageListed) {
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", open = "<Airport ICAO=\"KOLM\">\n";
  const std::string close = "</Airport>\n", leg = "<Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>";
  // This string has no indentation before it and no newline after it, because it serves as the
  // element whose exact bytes must go. The MTN2 and OLM5 strings carry both, since they are used
  // as surroundings that stay.
  const std::string summa = "<Sid Name=\"SUMMA1\">\n    " + leg + "\n  </Sid>";
  const std::string mtn = "  <Sid Name=\"MTN2\">\n    " + leg + "\n  </Sid>\n";
  const std::string olm = "  <Star Name=\"OLM5\">\n    " + leg + "\n  </Star>\n";
  // The apostrophe in the comment is the trap: a scan that takes it for an opening quote would run
  // past the end of the document type.
  const std::string doctype = "<!DOCTYPE Airport [\n  <!-- the crew's own copy -->\n  <!ENTITY fix 'OLM'>\n"
                              "  <!ATTLIST Sid Name CDATA #REQUIRED>\n]>\n";
  using Rows = std::vector<std::string>;
  // Names are listed as the parser gives them, not as written: a tab or a line break inside a name
  // shows as one space, and references are resolved, so I&#49;6L is listed as I16L. Finding the
  // element therefore has to compare parsed names. Text that only looks like a procedure, in
  // comments, CDATA or instructions, nested in other elements or under an earlier root, must not
  // be counted.
  const struct {
    const char* what;
    const char* menuKey;  // 2L SID, 3L STAR, 4L approach
    // Two procedures can share both name and content. The spaces around them still differ, so
    // before + after shows whether the second one went and not the first.
    std::string before, element, after;  // the file: before + element + after
    Rows listed;          // as the page lists the file
    // Counted from 1: row 2 means key 2L, screen row 4 and listed[1].
    int row;              // the element's row
    Rows listedAfter;     // empty: none left of the kind
    // Comments and a second Airport root do not count as procedures, so the file goes even when
    // they remain.
    bool fileDeleted;     // no procedure left in the file
  } cases[] = {
      {"after a comment opened as <!-->", "2L",
       decl + open + "  <!-->> old SUMMA1 kept: <Sid Name=\"SUMMA1\"><Leg Name=\"OLD\"/></Sid> -->\n  ", summa,
       "\n" + mtn + close, {"SUMMA1", "MTN2"}, 1, {"MTN2"}, false},
      {"a STAR between comments opened as <!--> and <!--->", "2L",
       decl + open + "  <!--><Sid Name=\"SUMMA1\">-->\n" + olm + "  <!---></Sid>-->\n  ", summa, "\n" + close,
       {"SUMMA1"}, 1, {}, false},
      {"after a document type with a comment holding an apostrophe", "2L", decl + doctype + open + mtn + "  ",
       summa, "\n" + close, {"MTN2", "SUMMA1"}, 2, {"MTN2"}, false},
      {"comments written <!--><-->", "2L", decl + open + "  <!--><-->", "<Sid Name=\"SUMMA1\"><!--><--></Sid>",
       "<!--><-->\n" + mtn + close, {"SUMMA1", "MTN2"}, 1, {"MTN2"}, false},
      {"a name with an entity", "3L", decl + open + olm + "  ",
       "<Star Name=\"OLM&amp;5\">\n    " + leg + "\n  </Star>", "\n" + close, {"OLM5", "OLM&5"}, 2, {"OLM5"}, false},
      {"a name with a character reference", "4L", decl + open + "  ", "<Approach Name=\"I&#49;6L\"/>",
       "\n  <Approach Name=\"I16R\"/>\n" + close, {"I16L", "I16R"}, 1, {"I16R"}, false},
      {"a name with a tab", "2L", decl + open + mtn + "  ", "<Sid Name=\"SEA\t4\"/>", "\n" + close,
       {"MTN2", "SEA 4"}, 2, {"MTN2"}, false},
      {"a name across a line break, CR LF lines", "2L", decl + open + "  ", "<Sid\r\n   Name=\"SEA\r\n4\"\r\n/>",
       "\r\n  <Sid Name='SEA4'/>\r\n" + close, {"SEA 4", "SEA4"}, 1, {"SEA4"}, false},
      {"a STAR of its name nested before it", "3L",
       decl + open + "  <Notes><Star Name=\"OLM5\"/></Notes>\n  <Star Name=\"HAWKZ1\"><Star Name=\"OLM5\"/></Star>\n  ",
       "<Star Name=\"OLM5\">\n    " + leg + "\n  </Star>", "\n" + close, {"HAWKZ1", "OLM5"}, 2, {"HAWKZ1"}, false},
      {"of the first Airport, after another root", "2L",
       decl + "<Old><Sid Name=\"SUMMA1\"/></Old>\n" + open + "  ", summa, "\n" + mtn + close, {"SUMMA1", "MTN2"}, 1,
       {"MTN2"}, false},
      {"after CDATA and an instruction holding its text", "2L",
       decl + open + "  <Notes><![CDATA[<Sid Name=\"SUMMA1\"></Sid>]]></Notes>\n  <?keep <Sid Name=\"SUMMA1\"/> ?>\n  ",
       summa, "\n" + mtn + close, {"SUMMA1", "MTN2"}, 1, {"MTN2"}, false},
      {"markup and quotes in attributes and text", "2L", "\xEF\xBB\xBF" + decl + open + "  ",
       "<Sid Runways='16L\">&lt;/Sid&gt;' Name = \"SUMMA1\" Note=\"/>'\"><Note>&lt;/Sid>]]&gt;&fix;</Note></Sid >",
       "\n" + mtn + close, {"SUMMA1", "MTN2"}, 1, {"MTN2"}, false},
      {"the last, ending in a comment and an instruction", "2L", decl + open + mtn,
       "<Sid Name=\"SUMMA1\"><Leg/><!-- end --><?done?></Sid\n>", close, {"MTN2", "SUMMA1"}, 2, {"MTN2"}, false},
      {"in a file declared Latin-1", "2L",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + open + "  <!-- copie de Montr\xE9" "al -->\n  ",
       "<Sid Name=\"SUMMA1\"><Leg Name=\"CAF\xC9\"/></Sid>", "\n  <!-- \xE0 garder -->\n" + mtn + close,
       {"SUMMA1", "MTN2"}, 1, {"MTN2"}, false},
      {"the second of two of one name", "2L", decl + open + "  " + summa + "\n  ", summa, "\n" + close,
       {"SUMMA1", "SUMMA1"}, 2, {"SUMMA1"}, false},
      {"the last procedure, a commented copy left", "2L", decl + open + "  <!-- <Sid Name=\"SUMMA1\"/> -->\n  ", summa,
       "\n" + close, {"SUMMA1"}, 1, {}, true},
      {"the last procedure of the first of two roots", "2L", decl + open + "  ", summa, "\n" + close + "<Airport/>\n",
       {"SUMMA1"}, 1, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(NavData() / "KOLM.xml", std::ios::binary) << c.before << c.element << c.after;
    ASSERT_NO_FATAL_FAILURE(ClearScratchpad());  // what a case before left shown
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    cdu.Enter("KOLM", "1L");
    cdu.Press(c.menuKey);
    // The list must be right before anything is picked, because the row number below is only
    // meaningful against it.
    ASSERT_EQ(Listed(), c.listed) << cdu.Screen();
    cdu.Press(std::to_string(c.row) + "L");
    ASSERT_EQ(cdu.Row(2 * c.row), c.listed[c.row - 1] + " | <SEL>") << cdu.Screen();
    cdu.Press("6L");
    EXPECT_EQ(cdu.Scratchpad(), "");
    EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
    if (c.fileDeleted) {
      EXPECT_FALSE(fs::exists(NavData() / "KOLM.xml"));
      EXPECT_EQ(cdu.Row(2), "####");
      // No file is left to compare or list, so the remaining checks do not apply.
      continue;
    }
    // Comparing all bytes also covers the byte order mark, the CR LF line ends and the Latin-1
    // letters: a deletion that wrote the file out anew from parsed data would change them.
    EXPECT_EQ(Text(NavData() / "KOLM.xml"), c.before + c.after);
    EXPECT_EQ(cdu.Row(2), "KOLM");
    cdu.Press(c.menuKey);
    // The file can outlive the last procedure of one kind: with SUMMA1 gone, the OLM5 STAR keeps
    // KOLM entered while DEL SID finds nothing.
    if (c.listedAfter.empty()) {
      EXPECT_EQ(cdu.Scratchpad(), "NO VALID PROCS");
      ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
    } else {
      EXPECT_EQ(Listed(), c.listedAfter) << cdu.Screen();
      cdu.Press("6R");
    }
  }
}

// A file changed after its list was shown into one the library cannot read, or
// where it no longer finds the procedure, is left as it was, and the page says so.
TEST_F(DeleteProcedureTest, AFileItCannotReadStaysAsItWas) {
  const std::string open = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KOLM\">\n";
  const std::string first = "  <Sid Name=\"FIRST1\">\n    <Leg Name=\"OLM\" Lat=\"46.9714\" Lon=\"-122.9024\"/>\n  </Sid>\n";
  // Every text still contains a SID start tag named FIRST1, so looking for the name alone would
  // find something to delete. The deletion must instead fail on broken structure, or on a SID that
  // does not stand directly under an Airport root. A comment's opening dashes cannot also serve as
  // its closing ones, so the third text has a comment that never ends.
  const struct { const char* what; std::string text; } cases[] = {
      {"an end tag of another element", open + "  <Sid Name=\"FIRST1\">\n  </Star>\n</Airport>\n"},
      {"a comment never closed", open + "  <!-- old\n" + first + "</Airport>\n"},
      {"a comment closed only by its own opening", open + "  <!--->\n" + first + "</Airport>\n"},
      {"a root other than Airport", "<Procedures>\n" + first + "</Procedures>\n"},
      {"only nested in another element", open + "  <Notes>\n" + first + "  </Notes>\n</Airport>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round begins with a good file, so the list opens and FIRST1 can be marked.
    std::ofstream(NavData() / "KOLM.xml", std::ios::binary) << open << first << "</Airport>\n";
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    cdu.Enter("KOLM", "1L");
    cdu.Press("2L");
    cdu.Press("1L");
    ASSERT_EQ(cdu.Row(2), "FIRST1 | <SEL>") << cdu.Screen();
    // The change comes after the entry is marked and before DELETE is pressed, so the page has to
    // read the file again and cannot act on what it knew when it built the list.
    std::ofstream(NavData() / "KOLM.xml", std::ios::binary | std::ios::trunc) << c.text;
    cdu.Press("6L");
    EXPECT_EQ(cdu.Scratchpad(), "PROBLEM WITH DB FILE");
    // The comparison is with the changed text: a failed deletion must not bring back the earlier
    // content either.
    EXPECT_EQ(Text(NavData() / "KOLM.xml"), c.text);
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
    EXPECT_EQ(cdu.Row(0), "DELETE PROCEDURE") << cdu.Screen();
    // The airport stays entered after the failure, since its file is still there.
    EXPECT_EQ(cdu.Row(2), "KOLM");
    ASSERT_NO_FATAL_FAILURE(ClearScratchpad());
  }
}

}  // namespace
