// simhost's pinned fonts: FONTCONFIG_FILE names the project's fonts file before
// anything draws, unless the user has set it.
#include "simhost/pinned_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test starts with FONTCONFIG_FILE unset and changes it for the whole process, so the value
// found at the start is put back afterwards, or unset again if there was none.
class PinnedFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("FONTCONFIG_FILE")) saved_ = v;
    unsetenv("FONTCONFIG_FILE");
  }
  void TearDown() override {
    if (saved_) setenv("FONTCONFIG_FILE", saved_->c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
  }
  // The marker keeps an unset variable apart from one set to an empty string.
  static std::string Current() {
    const char* v = std::getenv("FONTCONFIG_FILE");
    return v ? v : "<unset>";
  }
  std::optional<std::string> saved_;
};

// Only the second candidate depends on the data folder given. Paths compare by their text, so its
// ".." has to remain unresolved.
TEST_F(PinnedFontsTest, TheProjectFileComesFirstAndExists) {
  const auto candidates = sim::PinnedFontsCandidates("/nowhere/data");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].filename(), "fonts.conf");
  EXPECT_EQ(candidates[0].parent_path().filename(), "gfx");
  EXPECT_TRUE(fs::is_regular_file(candidates[0])) << candidates[0];
  EXPECT_EQ(candidates[1], fs::path("/nowhere/data/../host/gfx/fonts.conf"));
}

TEST_F(PinnedFontsTest, UnsetTakesTheFirstFileThatExists) {
  // The first candidate exists whatever the data folder, so an empty one will do here.
  const fs::path real = sim::PinnedFontsCandidates("").front();
  const struct {
    std::vector<fs::path> candidates;
    std::string expected;
  } cases[] = {
      {{real, "/nowhere/fonts.conf"}, real.string()},
      {{"/nowhere/fonts.conf", real}, real.string()},
      {{"/nowhere/fonts.conf", "/nowhere/either.conf"}, "<unset>"},
  };
  for (const auto& c : cases) {
    // A variable that is already set is kept, so the value from the case before would decide this
    // one.
    unsetenv("FONTCONFIG_FILE");
    const fs::path used = sim::UsePinnedFonts(c.candidates);
    EXPECT_EQ(Current(), c.expected);
    EXPECT_EQ(used.empty() ? "<unset>" : used.string(), c.expected);
  }
}

// The project's file is among the candidates and exists, yet the user's path wins and is also what
// the call returns.
TEST_F(PinnedFontsTest, AFileTheUserSetIsKept) {
  setenv("FONTCONFIG_FILE", "/etc/fonts/mine.conf", 1);
  EXPECT_EQ(sim::UsePinnedFonts(sim::PinnedFontsCandidates("")), fs::path("/etc/fonts/mine.conf"));
  EXPECT_EQ(Current(), "/etc/fonts/mine.conf");
}

}  // namespace
