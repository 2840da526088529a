// Cutting one procedure out of an airport's procedure file: the text rule, and
// the file steps on fixture files, each failure leaving the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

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
  };
  for (const auto& c : cases) {
    const auto out = WithoutFirstSpan(c.text, ProcedureStartText(c.kind, c.name), ProcedureEndText(c.kind));
    if (c.result == nullptr) EXPECT_FALSE(out.has_value()) << c.what;
    else EXPECT_EQ(out.value_or("<none>"), c.result) << c.what;
  }
}

// The rule against a plain find-and-erase on random texts of a small alphabet.
TEST(ProcedureSpan, MatchesFindAndEraseOnRandomTexts) {
  std::mt19937 random(24);
  const std::string alphabet = "ab<>/";
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (int n = random() % 40; n > 0; --n) text += alphabet[random() % alphabet.size()];
    const std::string start = "<a", end = "b>";
    std::optional<std::string> oracle;
    const size_t from = text.find(start);
    if (from != std::string::npos) {
      const size_t to = text.find(end, from + 1);
      if (to != std::string::npos) oracle = std::string(text).erase(from, to + end.size() - from);
    }
    EXPECT_EQ(WithoutFirstSpan(text, start, end), oracle) << text;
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
