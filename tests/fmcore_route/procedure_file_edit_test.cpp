// Cutting one procedure out of an airport's procedure file: the text rule, and
// the file steps on fixture files, each failure leaving the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fmcore/route/procedures/procedure_file_edit.h"
#include "host/win/host.h"
#include "procs_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(ProcedureSpan, CutsTheFirstElementOfTheName) {
  const std::string abc = "<Sid Name=\"ABC1\">a</Sid><Sid Name=\"ABC1A\">b</Sid>";
  const struct { const char* what; std::string text; ProcedureKind kind; const char* name; const char* result; } cases[] = {
      {"ABC1 leaves ABC1A", abc, ProcedureKind::kSid, "ABC1", "<Sid Name=\"ABC1A\">b</Sid>"},
      {"further attributes", "x<Sid Name=\"S1\" Runways=\"16L\">a</Sid>y", ProcedureKind::kSid, "S1", "xy"},
      {"star with an attribute after its name", "<Star Name=\"T1\" Runways=\"10L\">a</Star>", ProcedureKind::kStar, "T1",
       nullptr},
      {"only the first of two", "<Approach Name=\"A\">1</Approach><Approach Name=\"A\">2</Approach>",
       ProcedureKind::kApproach, "A", "<Approach Name=\"A\">2</Approach>"},
      {"end text on the last byte", "<Star Name=\"T1\">a</Star>", ProcedureKind::kStar, "T1", ""},
      {"no end text", "<Sid Name=\"S1\">a</Si", ProcedureKind::kSid, "S1", nullptr},
      {"empty", "", ProcedureKind::kSid, "S1", nullptr},
      // An element written empty ends at its own "/>", wherever it stands.
      {"empty element first", "<Sid Name=\"E1\" Runways=\"16L\"/><Sid Name=\"S2\">b</Sid><Sid Name=\"S3\">c</Sid>",
       ProcedureKind::kSid, "E1", "<Sid Name=\"S2\">b</Sid><Sid Name=\"S3\">c</Sid>"},
      {"empty element in the middle", "<Sid Name=\"S1\">a</Sid><Sid Name=\"E1\"/><Sid Name=\"S3\">c</Sid>",
       ProcedureKind::kSid, "E1", "<Sid Name=\"S1\">a</Sid><Sid Name=\"S3\">c</Sid>"},
      {"empty element last", "<A><Sid Name=\"S1\">a</Sid><Sid Name=\"E1\" Runways=\"16L\" /></A>", ProcedureKind::kSid,
       "E1", "<A><Sid Name=\"S1\">a</Sid></A>"},
      {"element with its own end before an empty one", "<Sid Name=\"S1\">a</Sid><Sid Name=\"E1\"/>", ProcedureKind::kSid,
       "S1", "<Sid Name=\"E1\"/>"},
      {"a quoted \"/>\" is no end", "<Sid Name=\"S1\" Note=\"a/>b\">a</Sid>x", ProcedureKind::kSid, "S1", "x"},
      {"start tag never closed", "<Sid Name=\"S1\" Runways=\"16L\"", ProcedureKind::kSid, "S1", nullptr},
      // The start texts of STAR and approach end in ">": an empty element of theirs is not found.
      {"empty star", "<Star Name=\"T1\"/><Star Name=\"T2\">b</Star>", ProcedureKind::kStar, "T1", nullptr},
      {"empty approach", "<Approach Name=\"A\"/><Approach Name=\"B\">b</Approach>", ProcedureKind::kApproach, "A",
       nullptr},
  };
  for (const auto& c : cases) {
    const auto out = WithoutFirstElement(c.text, ProcedureStartText(c.kind, c.name), ProcedureEndText(c.kind));
    if (c.result == nullptr) EXPECT_FALSE(out.has_value()) << c.what;
    else EXPECT_EQ(out.value_or("<none>"), c.result) << c.what;
  }
}

// The rule against a reading of random files made of whole tags: the first
// element of the name goes, ending at its own "/>" or at the first "</Sid>" after it.
TEST(ProcedureSpan, MatchesTheElementOnRandomTexts) {
  std::mt19937 random(24);
  const std::string tokens[] = {"<Sid Name=\"A\">", "<Sid Name=\"A\"/>", "<Sid Name=\"A\" R=\"1\"/>", "<Sid Name=\"AB\"/>",
                                "<Sid Name=\"B\">",  "<Sid Name=\"B\"/>", "</Sid>", "x"};
  const std::string start = "<Sid Name=\"A\"";
  for (int i = 0; i < 2000; ++i) {
    std::vector<std::string> parts;
    for (int n = random() % 12; n > 0; --n) parts.push_back(tokens[random() % std::size(tokens)]);
    std::string text;
    for (const auto& p : parts) text += p;
    std::optional<std::string> oracle;
    size_t first = 0;
    while (first < parts.size() && parts[first].rfind(start, 0) != 0) ++first;
    size_t last = first;
    if (first < parts.size() && !parts[first].ends_with("/>"))
      while (++last < parts.size() && parts[last] != "</Sid>") {}
    if (last < parts.size()) {
      oracle.emplace();
      for (size_t k = 0; k < parts.size(); ++k)
        if (k < first || k > last) *oracle += parts[k];
    }
    EXPECT_EQ(WithoutFirstElement(text, start, "</Sid>"), oracle) << text;
  }
}

class ProcedureFileEditTest : public procstest::SimFolderTest {
 protected:
  static constexpr const char* kFile = "\\Marovan Didededivod\\navdata\\KXYZ.xml";
  static constexpr const char* kTemporary = "\\Marovan Didededivod\\navdata\\tempd.xml";
  static constexpr const char* kTwoSids =
      "<Airport ICAO=\"KXYZ\">\n  <Sid Name=\"ONE\">\n  </Sid>\n  <Sid Name=\"TWO\">\n  </Sid>\n</Airport>\n";

  fs::path NavData() { return Root() / "Marovan Didededivod" / "navdata"; }
  void Put(const std::string& text) { WriteFile("Marovan Didededivod/navdata/KXYZ.xml", text); }
  std::string Text() {
    std::ifstream in(NavData() / "KXYZ.xml", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Procedure files from elsewhere write a procedure without legs as an empty
// element; cutting it used to take the next procedure along, or fail when last.
TEST_F(ProcedureFileEditTest, RemovesAnEmptyElementWhereverItStands) {
  const std::string head = "<Airport ICAO=\"KXYZ\">\n", tail = "</Airport>\n";
  const std::string empty = "  <Sid Name=\"EMPTY1\" Runways=\"16L\"/>\n";
  const std::string summa = "  <Sid Name=\"SUMMA1\">\n    <Leg Name=\"OLM\"/>\n  </Sid>\n";
  const std::string mntnr = "  <Sid Name=\"MNTNR2\">\n  </Sid>\n";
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
  Put(head + empty + tail);
  EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "EMPTY1"), ProcedureFileEdit::kFileDeleted);
  EXPECT_FALSE(fs::exists(NavData() / "KXYZ.xml"));
}

// A STAR or approach written empty is not found by its start text: the file stays.
TEST_F(ProcedureFileEditTest, AnEmptyStarOrApproachIsNotFound) {
  const struct { ProcedureKind kind; std::string text; } cases[] = {
      {ProcedureKind::kStar, "<Airport>\n  <Star Name=\"ONE\"/>\n  <Star Name=\"TWO\">\n  </Star>\n</Airport>\n"},
      {ProcedureKind::kApproach,
       "<Airport>\n  <Approach Name=\"ONE\"/>\n  <Approach Name=\"TWO\">\n  </Approach>\n</Airport>\n"},
  };
  for (const auto& c : cases) {
    Put(c.text);
    EXPECT_EQ(RemoveProcedureFromFile("KXYZ", c.kind, "ONE"), ProcedureFileEdit::kFailed) << c.text;
    EXPECT_EQ(Text(), c.text);
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml"));
  }
}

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
  const struct { const char* what; const char* path; host::FileFault fault; ProcedureFileEdit result; } cases[] = {
      {"create", kTemporary, host::kFileFaultCreate, ProcedureFileEdit::kNoTemporary},
      {"write", kTemporary, host::kFileFaultWrite, ProcedureFileEdit::kFailed},
      {"close", kTemporary, host::kFileFaultClose, ProcedureFileEdit::kFailed},
      {"move", kFile, host::kFileFaultReplace, ProcedureFileEdit::kFailed},
  };
  for (const auto& c : cases) {
    Put(kTwoSids);
    ASSERT_TRUE(host::DenyFile(c.path, c.fault)) << c.what;
    EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "ONE"), c.result) << c.what;
    EXPECT_EQ(Text(), kTwoSids) << c.what;
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml")) << c.what;
    host::AllowFile(c.path);
  }
}

TEST_F(ProcedureFileEditTest, RefusesWhatItCannotEditWhole) {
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
    EXPECT_EQ(Text(), c.text) << c.what;
    EXPECT_FALSE(fs::exists(NavData() / "tempd.xml")) << c.what;
  }
  EXPECT_EQ(RemoveProcedureFromFile("KABC", ProcedureKind::kSid, "ONE"), ProcedureFileEdit::kFailed);  // no file
}

TEST_F(ProcedureFileEditTest, AnEmptiedFileThatCannotBeDeletedStays) {
  Put("<Airport ICAO=\"KXYZ\">\n  <Sid Name=\"ONE\">\n  </Sid>\n</Airport>\n");
  ASSERT_TRUE(host::DenyFile(kFile, host::kFileFaultDelete));
  EXPECT_EQ(RemoveProcedureFromFile("KXYZ", ProcedureKind::kSid, "ONE"), ProcedureFileEdit::kRemoved);
  EXPECT_EQ(Text(), "<Airport ICAO=\"KXYZ\">\n  \n</Airport>\n");
  host::AllowFile(kFile);
}

}  // namespace
