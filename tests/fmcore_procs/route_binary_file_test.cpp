// Company routes in the binary form.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "fmcore/nav/route_files/binary_route_file.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/leg_editing/leg_creation.h"
#include "procs_fixture.h"

namespace {

using procstest::LegNames;
using Names = std::vector<std::string>;
// Starts with a backslash but is taken from the simulator folder; FileBytes reads the same file
// through Root().
constexpr const char* kRtePath = "\\Marovan Didededivod\\navdata\\FlightPlans\\B.rte";

class BinaryRouteTest : public procstest::SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    std::filesystem::create_directories(Root() / "Marovan Didededivod/navdata/FlightPlans");
    std::strcpy(route_.origin, "KSEA");
    std::strcpy(route_.destination, "KPDX");
    std::strcpy(route_.sidName, "SUMMA1");
    procstest::MakeRoute(route_, {"A", "B", "C", "D"});
    // C becomes the discontinuity that a write must leave out. D, with its altitude, follows it to
    // show that later legs move up intact.
    FindLeg(route_.legs, 3)->discontinuity = 1;
    FindLeg(route_.legs, 4)->altitude = 9000;
  }
  void TearDown() override {
    ClearRoute(route_);
    // Both records own their legs, so each is cleared.
    ClearRoute(read_);
    SimFolderTest::TearDown();
  }
  std::string FileBytes() { return avtest::ReadFileBytes(Root() / "Marovan Didededivod/navdata/FlightPlans/B.rte"); }
  RouteRecord route_{}, read_{};
};

TEST_F(BinaryRouteTest, RoundTripDropsDiscontinuitiesAndRenumbers) {
  ASSERT_EQ(WriteBinaryRouteFile(kRtePath, route_), 1);
  const std::string first = FileBytes();
  // Four version bytes, the route record and three legs, since C is not written.
  ASSERT_EQ(first.size(), 4 + ROUTE_RECORD_BYTES + 3 * ROUTE_LEG_BYTES);
  // The version 0xEE200029 with its lowest byte first. The length is given because the second byte
  // is zero.
  EXPECT_EQ(first.substr(0, 4), std::string("\x29\x00\x20\xEE", 4));
  // Set before the read to show that reading leaves this field alone, while the SID name is taken
  // from the file.
  std::strcpy(read_.coRouteName, "KEPT");
  ASSERT_EQ(ReadBinaryRouteFile(kRtePath, read_), 1);
  EXPECT_EQ(LegNames(read_), (Names{"A", "B", "D"}));
  EXPECT_EQ(read_.legCount, 3);
  // D was leg 4 and is now numbered 3, still with its altitude of 9000.
  EXPECT_EQ(FindLeg(read_.legs, 3)->legNumber, 3);
  EXPECT_EQ(FindLeg(read_.legs, 3)->altitude, 9000);
  EXPECT_STREQ(read_.coRouteName, "KEPT");
  EXPECT_STREQ(read_.sidName, "SUMMA1");
  EXPECT_FALSE(std::filesystem::exists(Root() / "Marovan Didededivod/navdata/FlightPlans/B.rte.tmp"));
}

TEST_F(BinaryRouteTest, FileReadAndWrittenAgainIsTheSameByteForByte) {
  // Removes the discontinuity first, so the write has nothing to leave out.
  DeleteLeg(route_, 3);
  ASSERT_EQ(WriteBinaryRouteFile(kRtePath, route_), 1);
  const std::string first = FileBytes();
  ASSERT_EQ(ReadBinaryRouteFile(kRtePath, read_), 1);
  // Writes over the same path, so equal bytes mean that the read kept everything the writer
  // stores.
  ASSERT_EQ(WriteBinaryRouteFile(kRtePath, read_), 1);
  EXPECT_EQ(FileBytes(), first);
}

struct DamagedCase {
  const char* what;
  size_t keep;              // bytes of the good file kept (0: all)
  uint32_t version;         // 0: as written
  std::vector<std::string> legs;
};

class DamagedBinaryTest : public BinaryRouteTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedBinaryTest, LoadsWhatIsWholeAndNothingElse) {
  ASSERT_EQ(WriteBinaryRouteFile(kRtePath, route_), 1);
  std::string bytes = FileBytes();
  if (GetParam().keep != 0) bytes.resize(GetParam().keep);
  // The version is the first four bytes of the file, so only those are replaced.
  if (GetParam().version != 0) std::memcpy(bytes.data(), &GetParam().version, 4);
  WriteFile("Marovan Didededivod/navdata/FlightPlans/B.rte", bytes);
  ReadBinaryRouteFile(kRtePath, read_);
  EXPECT_EQ(LegNames(read_), GetParam().legs) << GetParam().what;
  // The count must match the legs really loaded, not the number stored in a file that was cut
  // short.
  EXPECT_EQ(read_.legCount, static_cast<int32_t>(GetParam().legs.size()));
}

// The cut leg keeps 100 bytes of the third leg, so only A and B load; 400 bytes end inside the
// record, so nothing does. Of the changed versions, 0xEE20002A, one above the written one, still
// loads, while the lower 0xEE200027 and the unrelated value load nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBinaryTest,
    ::testing::Values(DamagedCase{"whole", 0, 0, {"A", "B", "D"}},
                      DamagedCase{"last leg cut", 4 + ROUTE_RECORD_BYTES + 2 * ROUTE_LEG_BYTES + 100, 0, {"A", "B"}},
                      DamagedCase{"record cut", 400, 0, {}}, DamagedCase{"version only", 4, 0, {}},
                      DamagedCase{"older layout", 0, 0xEE200027u, {}},
                      DamagedCase{"newer layout", 0, 0xEE20002Au, {"A", "B", "D"}},
                      DamagedCase{"other family", 0, 0x12345678u, {}}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may not contain spaces, so "last leg cut" becomes last_leg_cut.
      for (char& c : n) if (c == ' ') c = '_';
      return n;
    });

TEST_F(BinaryRouteTest, OverlongCountAndUnterminatedTextsAreBounded) {
  ASSERT_EQ(WriteBinaryRouteFile(kRtePath, route_), 1);
  std::string bytes = FileBytes();
  const int32_t huge = 100000;
  // The leg count sits 28 bytes into the record, after the four version bytes.
  std::memcpy(bytes.data() + 4 + 28, &huge, 4);
  // Five letters fill the origin field completely, so the read must end the text itself and keeps
  // four. The eight in the leg name become seven in the same way.
  std::memset(bytes.data() + 4 + 0, 'X', 5);                         // origin without terminator
  std::memset(bytes.data() + 4 + ROUTE_RECORD_BYTES, 'Y', 8);         // leg name without terminator
  // Appends 250 copies of the first leg, so the file really holds more legs than the limit. The
  // read must stop at MAX_ROUTE_LEGS, not merely at the end of the data.
  for (int i = 0; i < 250; ++i) bytes += bytes.substr(4 + ROUTE_RECORD_BYTES, ROUTE_LEG_BYTES);
  WriteFile("Marovan Didededivod/navdata/FlightPlans/B.rte", bytes);
  ReadBinaryRouteFile(kRtePath, read_);
  EXPECT_EQ(read_.legCount, MAX_ROUTE_LEGS);
  EXPECT_EQ(std::strlen(read_.origin), 4u);
  EXPECT_STREQ(FirstLeg(read_.legs)->name, "YYYYYYY");
}

TEST_F(BinaryRouteTest, MissingFileLoadsNothing) {
  EXPECT_EQ(ReadBinaryRouteFile("\\Marovan Didededivod\\navdata\\FlightPlans\\NONE.rte", read_), 0);
  EXPECT_EQ(read_.legs, nullptr);
  // The writer reports 0 when the folder does not exist.
  EXPECT_EQ(WriteBinaryRouteFile("\\NoSuchFolder\\x\\B.rte", route_), 0);
}

}  // namespace
