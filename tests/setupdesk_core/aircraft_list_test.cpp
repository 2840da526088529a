#include <gtest/gtest.h>

#include "setupdesk/core/aircraft_config.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::AircraftTree;
using test::WriteFileBytes;

// An Aircraft.cfg with [fltsim.N] for the given titles ("" gives an untitled section,
// nullptr no section at all).
std::string Variants(const std::vector<const char*>& titles) {
  std::string text = "[General]\r\natc_type=BOEING\r\n";
  for (size_t n = 0; n < titles.size(); ++n) {
    if (!titles[n]) continue;
    text += "[fltsim." + std::to_string(n) + "]\r\ntitle=" + titles[n] + "\r\nsim=B763\r\n";
  }
  return text;
}

struct VariantCase {
  const char* name;
  std::vector<const char*> titles;
  int16_t expected;
};

class AircraftList : public ::testing::TestWithParam<VariantCase> {};

TEST_P(AircraftList, FindsTheFirstUntitledVariant) {
  AircraftTree tree(false);
  WriteFileBytes(tree.Program() / "Aircraft.cfg", Variants(GetParam().titles));
  LoadState s = MakeLoadState(tree.Program(), false);
  s.firstFreeVariant = 99;
  EXPECT_TRUE(get_aircraft_list(s, ""));
  EXPECT_EQ(s.firstFreeVariant, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AircraftList,
    ::testing::Values(VariantCase{"FourTitled", {"a", "b", "c", "d", ""}, 4},
                      VariantCase{"NoSections", {}, 0},
                      VariantCase{"GapStopsTheCount", {"a", nullptr, "c", "d"}, 1},
                      VariantCase{"BlankTitle", {"a", "  ", "c"}, 1},
                      VariantCase{"QuotedTitle", {"\"a\"", "\"b\""}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AircraftListAll, AllThousandTitledLeavesTheValue) {
  AircraftTree tree(false);
  std::vector<const char*> titles(kMaxVariants, "t");
  WriteFileBytes(tree.Program() / "Aircraft.cfg", Variants(titles));
  LoadState s = MakeLoadState(tree.Program(), false);
  s.firstFreeVariant = 7;
  EXPECT_TRUE(get_aircraft_list(s, ""));
  EXPECT_EQ(s.firstFreeVariant, 7);
}

TEST(AircraftListAll, ScansTheNamedFileAndReportsAnUnreadableOne) {
  AircraftTree tree;
  WriteFileBytes(tree.Sibling() / "Aircraft.cfg", Variants({"a", "b", "c"}));
  LoadState s = MakeLoadState(tree.Program(), true);
  EXPECT_TRUE(get_aircraft_list(s, tree.Sibling() / "Aircraft.cfg"));
  EXPECT_EQ(s.firstFreeVariant, 3);
  // A folder where the file should be cannot be read.
  std::filesystem::create_directory(tree.Program() / "Aircraft.cfg");
  EXPECT_FALSE(get_aircraft_list(s, ""));
  EXPECT_EQ(s.firstFreeVariant, 3);
}

}  // namespace
}  // namespace setupdesk
