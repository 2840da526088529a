// Profile reads taken as one sequence: the file is looked at by the first read of
// the sequence and the rest read that same version; a write through the profile
// functions is seen at once, a change on disk by other means after the sequence.
#include <cstring>
#include <string>
#include <thread>

#include "host_fixture.h"

namespace profilesequence {
namespace {

constexpr const char* kPlanPath = ".\\Plans\\route.pln";
constexpr const char* kOtherPath = ".\\Plans\\other.pln";

// Counts the sequences a test has open, so that Begin and End can be balanced even when the test
// stops early.
class ProfileSequence : public SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    PutFile("Plans/route.pln", "[flightplan]\r\nwaypoint.0=SEA\r\n");
  }
  // A failed ASSERT, or a test that never calls End, would otherwise leave the sequence held in
  // this thread for the next test.
  void TearDown() override {
    while (open_-- > 0) host_profile_end(kPlanPath);
    SimFolderTest::TearDown();
  }
  // "Finish" comes back when the file or the key is missing, so tests use it as the sign of
  // absence.
  static std::string Read(const char* key, const char* path = kPlanPath) {
    char out[64];
    GetPrivateProfileStringA("flightplan", key, "Finish", out, sizeof out, path);
    return out;
  }
  void Begin() {
    host_profile_begin(kPlanPath);
    ++open_;
  }
  void End() {
    host_profile_end(kPlanPath);
    --open_;
  }
  int open_ = 0;
};

TEST_F(ProfileSequence, ReadsOneVersionOfTheFileUntilItEnds) {
  Begin();
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  PutFile("Plans/route.pln", "[flightplan]\r\nwaypoint.0=OLM\r\nwaypoint.1=BTG\r\n");
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  // The new key is on disk already, but the held version lacks it, so both the string and the
  // integer read give their defaults.
  EXPECT_EQ(Read("waypoint.1"), "Finish");
  EXPECT_EQ(GetPrivateProfileIntA("flightplan", "waypoint.1", 9, kPlanPath), 9u);
  End();
  EXPECT_EQ(Read("waypoint.0"), "OLM");
  EXPECT_EQ(Read("waypoint.1"), "BTG");
}

TEST_F(ProfileSequence, AMissingFileStaysMissingUntilTheSequenceEnds) {
  std::filesystem::remove(root_ / "Plans" / "route.pln");
  Begin();
  // This read is needed: it fixes the file as missing. Begin alone does not look at the disk, so
  // without it the next read would find ELN.
  EXPECT_EQ(Read("waypoint.0"), "Finish");
  PutFile("Plans/route.pln", "[flightplan]\r\nwaypoint.0=ELN\r\n");
  EXPECT_EQ(Read("waypoint.0"), "Finish");
  End();
  EXPECT_EQ(Read("waypoint.0"), "ELN");
}

TEST_F(ProfileSequence, AWriteThroughTheProfileFunctionsIsSeenByTheNextRead) {
  Begin();
  EXPECT_EQ(Read("waypoint.1"), "Finish");
  ASSERT_TRUE(WritePrivateProfileStringA("flightplan", "waypoint.1", "OLM", kPlanPath));
  EXPECT_EQ(Read("waypoint.1"), "OLM");
  // A null value deletes the key, which is why the final file holds only waypoint.1.
  ASSERT_TRUE(WritePrivateProfileStringA("flightplan", "waypoint.0", nullptr, kPlanPath));
  EXPECT_EQ(Read("waypoint.0"), "Finish");
  End();
  EXPECT_EQ(FileText("Plans/route.pln"), "[flightplan]\r\nwaypoint.1=OLM\r\n");
}

TEST_F(ProfileSequence, NestedSequencesEndWithTheOutermost) {
  Begin();
  Begin();
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  // Ends the inner sequence only; the change written next must stay hidden until the second End.
  End();
  PutFile("Plans/route.pln", "[flightplan]\r\nwaypoint.0=YKM\r\n");
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  End();
  EXPECT_EQ(Read("waypoint.0"), "YKM");
}

// Only the named path, and only in the thread that holds the sequence.
TEST_F(ProfileSequence, OtherPathsAndOtherThreadsLookAtTheDisk) {
  PutFile("Plans/other.pln", "[flightplan]\r\nwaypoint.0=HQM\r\n");
  Begin();
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  EXPECT_EQ(Read("waypoint.0", kOtherPath), "HQM");
  PutFile("Plans/other.pln", "[flightplan]\r\nwaypoint.0=PAE\r\n");
  PutFile("Plans/route.pln", "[flightplan]\r\nwaypoint.0=BLI\r\n");
  EXPECT_EQ(Read("waypoint.0", kOtherPath), "PAE");
  std::string seenByOther;
  // Joined at once, so the string is complete before it is compared. The other thread sees BLI
  // while this one still reads SEA.
  std::thread([&] { seenByOther = Read("waypoint.0"); }).join();
  EXPECT_EQ(seenByOther, "BLI");
  EXPECT_EQ(Read("waypoint.0"), "SEA");
}

TEST_F(ProfileSequence, AnEndWithoutABeginChangesNothing) {
  // Calls the host directly and not through End, which would take open_ below zero. The change
  // made afterwards must be seen at once, showing that neither the stray end nor the null begin
  // holds a version.
  host_profile_end(kPlanPath);
  host_profile_end(nullptr);
  host_profile_begin(nullptr);
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  PutFile("Plans/route.pln", "[flightplan]\r\nwaypoint.0=OLM\r\n");
  EXPECT_EQ(Read("waypoint.0"), "OLM");
}

}  // namespace
}  // namespace profilesequence
