// Cutting one procedure out of an airport's procedure file, on fixture files:
// the element found as an XML reader finds it, and each failure leaving the
// file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fmcore/route/procedures/procedure_file_edit.h"
#include "host/win/host.h"
#include "procs_fixture.h"

namespace {

namespace fs = std::filesystem;

// Works on a real KXYZ.xml below the fixture's root folder, so the tests see the bytes that the
// edit leaves on disk.
class ProcedureFileEditTest : public procstest::SimFolderTest {
 protected:
  // These two paths are in the form the host's fault switches take; the tests' own reads and
  // writes go through NavData() and WriteFile instead.
  static constexpr const char* kFile = "\\Marovan Didededivod\\navdata\\KXYZ.xml";
  static constexpr const char* kTemporary = "\\Marovan Didededivod\\navdata\\tempd.xml";
  static constexpr const char* kTwoSids =
      "<Airport ICAO=\"KXYZ\">\n  <Sid Name=\"ONE\">\n  </Sid>\n  <Sid Name=\"TWO\">\n  </Sid>\n</Airport>\n";

  fs::path NavData() { return Root() / "Marovan Didededivod" / "navdata"; }
  void Put(const std::string& text) { WriteFile("Marovan Didededivod/navdata/KXYZ.xml", text); }
  // Binary mode keeps line ends as they are, so the comparisons hold byte for byte. A file that
  // does not exist reads as an empty string.
  std::string Text() {
    std::ifstream in(NavData() / "KXYZ.xml", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// The element is found and what is left counted as an XML reader reads the file:
// a name inside a comment, CDATA or an instruction is no element, attributes
// may come in any order, quoting and line breaks, and an element may be empty.
// Every byte outside the element stays; a file that cannot be read stays whole.
TEST_F(ProcedureFileEditTest, FindsAndCountsElementsAsAnXmlReaderDoes) {
  // The two spaces before an element and the line break after it lie outside the element, which is
  // why a cut leaves a line of two spaces in the expected texts.
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Airport ICAO=\"KXYZ\">\n", tail = "</Airport>\n";
  const std::string one = "  <Sid Name=\"ONE\">\n    <Leg Name=\"OLM\"/>\n  </Sid>\n";
  const std::string two = "  <Sid Name=\"TWO\">\n  </Sid>\n";
  const std::string oldOne = "  <!-- <Sid Name=\"ONE\"> an old copy </Sid> -->\n";
  // The result depends on what is left. While a SID, STAR or approach element remains, even one
  // without a name, the file is kept; once none does, the file is deleted. Text in a comment or
  // CDATA does not count as one, so a commented TWO cannot keep the file alive.
  constexpr auto kSid = ProcedureKind::kSid, kStar = ProcedureKind::kStar, kApproach = ProcedureKind::kApproach;
  constexpr auto kRemoved = ProcedureFileEdit::kRemoved, kDeleted = ProcedureFileEdit::kFileDeleted,
                 kFailed = ProcedureFileEdit::kFailed;
  // The accented letters are single bytes above 0x7F, which would not be valid UTF-8 here. Those
  // on either side of the cut must come through unchanged, while the one inside the element goes
  // with it.
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
  // Builds a little-endian UTF-16 file: the FF FE mark, then a zero byte after each ASCII
  // character. The case that uses it starts at the Airport tag, so no UTF-8 declaration
  // contradicts the encoding.
  const auto Utf16 = [](const std::string& ascii) {
    std::string text("\xFF\xFE", 2);
    // The braces matter: they make a string of the two bytes, where parentheses would read c as a
    // repeat count.
    for (const char c : ascii) text += std::string{c, '\0'};
    return text;
  };
  const struct {
    const char* what;
    std::string text;
    ProcedureKind kind;
    const char* name;
    ProcedureFileEdit result;
    std::string left;  // the file afterwards (unused when deleted; the text itself when refused)
  } cases[] = {
      {"an old copy in a comment first", head + oldOne + one + two + tail, kSid, "ONE", kRemoved,
       head + oldOne + "  \n" + two + tail},
      {"only a commented copy", head + oldOne + two + tail, kSid, "ONE", kFailed, ""},
      {"in CDATA", head + "  <Note><![CDATA[<Sid Name=\"ONE\">]]></Note>\n" + one + two + tail, kSid, "ONE", kRemoved,
       head + "  <Note><![CDATA[<Sid Name=\"ONE\">]]></Note>\n  \n" + two + tail},
      {"only CDATA left", head + "  <Note><![CDATA[<Sid Name=\"TWO\">]]></Note>\n" + one + tail, kSid, "ONE", kDeleted, ""},
      {"in an instruction", head + "  <?note <Sid Name=\"ONE\"> ?>\n" + one + two + tail, kSid, "ONE", kRemoved,
       head + "  <?note <Sid Name=\"ONE\"> ?>\n  \n" + two + tail},
      {"an end tag in a comment inside", head + "  <Sid Name=\"ONE\"><!-- </Sid> --><Leg/></Sid>\n" + two + tail, kSid,
       "ONE", kRemoved, head + "  \n" + two + tail},
      {"ABC1 leaves ABC1A", head + "  <Sid Name=\"ABC1A\"/>\n  <Sid Name=\"ABC1\"/>\n" + tail, kSid, "ABC1", kRemoved,
       head + "  <Sid Name=\"ABC1A\"/>\n  \n" + tail},
      {"single quotes, spaces round '='", head + "  <Sid Name = 'ONE'>\n  </Sid>\n" + two + tail, kSid, "ONE", kRemoved,
       head + "  \n" + two + tail},
      {"attributes on their own lines", head + "  <Sid\n      Runways=\"16L\"\n      Name=\"ONE\">\n  </Sid>\n" + two + tail,
       kSid, "ONE", kRemoved, head + "  \n" + two + tail},
      {"the ones left on their own lines", head + one + "  <Sid\n      Name=\"TWO\">\n  </Sid>\n  <Star\n/>\n" + tail,
       kSid, "ONE", kRemoved, head + "  \n  <Sid\n      Name=\"TWO\">\n  </Sid>\n  <Star\n/>\n" + tail},
      {"one left without attributes", head + one + "  <Approach>\n  </Approach>\n" + tail, kSid, "ONE", kRemoved,
       head + "  \n  <Approach>\n  </Approach>\n" + tail},
      {"only a commented one left", head + one + "  <!-- <Sid Name=\"TWO\"></Sid> -->\n" + tail, kSid, "ONE", kDeleted, ""},
      {"a STAR with an attribute after its name", head + "  <Star Name=\"T1\" Runways=\"16L\">\n  </Star>\n" + two + tail,
       kStar, "T1", kRemoved, head + "  \n" + two + tail},
      {"an empty STAR", head + "  <Star Name=\"T1\"/>\n" + two + tail, kStar, "T1", kRemoved, head + "  \n" + two + tail},
      {"an empty approach, the last", head + "  <Approach Name='I16L'/>\n" + tail, kApproach, "I16L", kDeleted, ""},
      {"a STAR of the SID's name", head + "  <Star Name=\"ONE\">\n  </Star>\n" + tail, kSid, "ONE", kFailed, ""},
      {"a comment never closed", head + "  <!-- old\n" + one + tail, kSid, "ONE", kFailed, ""},
      {"an end tag of another element", head + "  <Sid Name=\"ONE\">\n  </Star>\n" + tail, kSid, "ONE", kFailed, ""},
      {"the element never closed", head + "  <Sid Name=\"ONE\">\n", kSid, "ONE", kFailed, ""},
      {"an attribute without quotes", head + "  <Sid Name=ONE>\n  </Sid>\n" + tail, kSid, "ONE", kFailed, ""},
      {"a tag never closed", head + one + "  <Sid Name=\"TWO\"" , kSid, "ONE", kFailed, ""},
      {"declared Latin-1", latin1 + "<Airport>\xC9<Sid Name=\"ONE\">\xE9</Sid>\xE8" + two + tail, kSid, "ONE", kRemoved,
       latin1 + "<Airport>\xC9\xE8" + two + tail},
      // Positions in a file widened from UTF-16 are not taken back to its bytes.
      {"UTF-16", Utf16(head.substr(head.find('<', 1)) + one + two + tail), kSid, "ONE", kFailed, ""},
      // The procedures library reads the first "Airport" and nothing after it.
      {"a second root, its last one gone", head + one + tail + "<Airport/>\n", kSid, "ONE", kDeleted, ""},
      {"a second root, one left", head + one + two + tail + "<Airport/>\n", kSid, "ONE", kRemoved,
       head + "  \n" + two + tail + "<Airport/>\n"},
  };
  for (const auto& c : cases) {
    // Each case writes its file afresh, because the one before may have changed or deleted it.
    Put(c.text);
    EXPECT_EQ(RemoveProcedureFromFile("KXYZ", c.kind, c.name), c.result) << c.what;
    // A refusal is compared with the input itself, so the empty left text in those rows is never
    // used. A deleted file is only checked for being gone.
    if (c.result == kDeleted) { EXPECT_FALSE(fs::exists(NavData() / "KXYZ.xml")) << c.what; }
    else EXPECT_EQ(Text(), c.result == kFailed ? c.text : c.left) << c.what;
    // Holds for success, deletion and refusal alike: the temporary copy must never outlive the
    // call.
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml")) << c.what;
  }
}

// Procedure files from elsewhere write a procedure without legs as an empty
// element; cutting it used to take the next procedure along, or fail when last.
TEST_F(ProcedureFileEditTest, RemovesAnEmptyElementWhereverItStands) {
  // Unlike the test above, this one leaves out the XML declaration, so the edit has to work
  // without it.
  const std::string head = "<Airport ICAO=\"KXYZ\">\n", tail = "</Airport>\n";
  const std::string empty = "  <Sid Name=\"EMPTY1\" Runways=\"16L\"/>\n";
  const std::string summa = "  <Sid Name=\"SUMMA1\">\n    <Leg Name=\"OLM\"/>\n  </Sid>\n";
  const std::string mntnr = "  <Sid Name=\"MNTNR2\">\n  </Sid>\n";
  // The empty element stands first, in the middle and last, and closed elements are cut from
  // beside it too. Each row would show a cut that ran on to a later end tag, since the neighbour's
  // text would then be missing.
  const struct { const char* what; std::string body; const char* name; std::string left; } cases[] = {
      {"empty first", empty + summa + mntnr, "EMPTY1", "  \n" + summa + mntnr},
      {"empty in the middle", summa + empty + mntnr, "EMPTY1", summa + "  \n" + mntnr},
      {"empty last", summa + mntnr + empty, "EMPTY1", summa + mntnr + "  \n"},
      {"closed first, before an empty one", summa + empty + mntnr, "SUMMA1", "  \n" + empty + mntnr},
      {"closed in the middle", empty + summa + mntnr, "SUMMA1", empty + "  \n" + mntnr},
      {"closed last, after an empty one", summa + empty + mntnr, "MNTNR2", summa + empty + "  \n"},
  };
  for (const auto& c : cases) {
    Put(head + c.body + tail);
    EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, c.name), ProcedureFileEdit::kRemoved) << c.what;
    EXPECT_EQ(Text(), head + c.left + tail) << c.what;
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml")) << c.what;
  }
  // With the empty element as the only procedure, cutting it leaves none, so the file goes as
  // well.
  Put(head + empty + tail);
  EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "EMPTY1"), ProcedureFileEdit::kFileDeleted);
  EXPECT_FALSE(fs::exists(NavData() / "KXYZ.xml"));
}

// Two cuts in a row on one file: the second works on what the first wrote, including the blank
// line it left, and removes the last procedure.
TEST_F(ProcedureFileEditTest, RemovesTheElementAndDeletesAnEmptiedFile) {
  Put(kTwoSids);
  EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "ONE"), ProcedureFileEdit::kRemoved);
  EXPECT_EQ(Text(), "<Airport ICAO=\"KXYZ\">\n  \n  <Sid Name=\"TWO\">\n  </Sid>\n</Airport>\n");
  EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "TWO"), ProcedureFileEdit::kFileDeleted);
  EXPECT_FALSE(fs::exists(NavData() / "KXYZ.xml"));
  EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
}

// Each refused step used to be able to cut the file short or leave tempd.xml.
TEST_F(ProcedureFileEditTest, EachFailingStepLeavesTheFileAsItWas) {
  // Create, write and close are refused on the temporary file, the final replacement on the real
  // one. Only a temporary file that cannot be created has its own result; the later steps share
  // kFailed.
  const struct { const char* what; const char* path; host::FileFault fault; ProcedureFileEdit result; } cases[] = {
      {"create", kTemporary, host::kFileFaultCreate, ProcedureFileEdit::kNoTemporary},
      {"write", kTemporary, host::kFileFaultWrite, ProcedureFileEdit::kFailed},
      {"close", kTemporary, host::kFileFaultClose, ProcedureFileEdit::kFailed},
      {"move", kFile, host::kFileFaultReplace, ProcedureFileEdit::kFailed},
  };
  for (const auto& c : cases) {
    Put(kTwoSids);
    // If the fault could not be set, the edit would simply succeed and the case would test
    // nothing, so the test stops here.
    ASSERT_TRUE(host::DenyFile(c.path, c.fault)) << c.what;
    EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "ONE"), c.result) << c.what;
    // The original must stay whole up to the replacement, whichever step fails before it.
    EXPECT_EQ(Text(), kTwoSids) << c.what;
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml")) << c.what;
    // The fault is lifted before the next round, since three of the cases use the same temporary
    // path and would otherwise mix.
    host::AllowFile(c.path);
  }
}

TEST_F(ProcedureFileEditTest, RefusesWhatItCannotEditWhole) {
  // For the size case, the SID text is 22 characters long, so the padding makes the file exactly
  // one byte larger than the cap. The lower case code would reach the same file on Windows, whose
  // file names ignore case, so that refusal has to come from the check of the code and not from a
  // missing file.
  const struct { const char* what; const char* icao; std::string text; const char* name; } cases[] = {
      {"not found", "KXYZ", kTwoSids, "THREE"},
      {"no end text", "KXYZ", "<Sid Name=\"ONE\">", "ONE"},
      {"empty file", "KXYZ", "", "ONE"},
      {"over the cap", "KXYZ", std::string(kMaxProcedureFileBytes + 1 - 22, ' ') + "<Sid Name=\"ONE\"></Sid>", "ONE"},
      {"not an airport code", "..\\KXYZ", kTwoSids, "ONE"},
      {"lower case code", "kxyz", kTwoSids, "ONE"},
  };
  for (const auto& c : cases) {
    Put(c.text);
    EXPECT_EQ(RemoveProcedureFromFile(c.icao, ProcedureKind::kSid, c.name), ProcedureFileEdit::kFailed) << c.what;
    // The file is compared even where the code names another path, to show that a rejected code
    // touches nothing here.
    EXPECT_EQ(Text(), c.text) << c.what;
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml")) << c.what;
  }
  EXPECT_EQ(RemoveProcedureFromFile("KABC", ProcedureKind::kSid, "ONE"), ProcedureFileEdit::kFailed);  // no file
}

// Deleting is the last step for an emptied file. When it is refused, the cut still stands: the
// result is kRemoved and the airport element stays with no procedure in it.
TEST_F(ProcedureFileEditTest, AnEmptiedFileThatCannotBeDeletedStays) {
  Put("<Airport ICAO=\"KXYZ\">\n  <Sid Name=\"ONE\">\n  </Sid>\n</Airport>\n");
  ASSERT_TRUE(host::DenyFile(kFile, host::kFileFaultDelete));
  EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "ONE"), ProcedureFileEdit::kRemoved);
  EXPECT_EQ(Text(), "<Airport ICAO=\"KXYZ\">\n  \n</Airport>\n");
  // The refusal is set in the host by path, so it is lifted here rather than left standing after
  // the test.
  host::AllowFile(kFile);
}

}  // namespace
