// The profile functions read a file from its parsed copy until it changes: a
// write through them, or any change on disk between two reads, is seen by the
// very next read.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlanPath = ".\\Plans\\route.pln";

class ProfileChanges : public SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    PutFile("Plans/route.pln", "[flightplan]\r\ndeparture=KSEA\r\nwaypoint.0=SEA\r\n");
  }
  std::string Read(const char* key) {
    char out[64];
    GetPrivateProfileStringA("flightplan", key, "Finish", out, sizeof out, kPlanPath);
    return out;
  }
  fs::path File() const { return root_ / "Plans" / "route.pln"; }
  // Gives the file the same old modification time, whatever was written.
  void SetOldTimes() {
    timespec times[2] = {{1'500'000'000, 0}, {1'500'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, File().c_str(), times, 0), 0);
  }
};

TEST_F(ProfileChanges, AWriteThroughTheProfileFunctionsIsSeenByTheNextRead) {
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  EXPECT_EQ(Read("waypoint.1"), "Finish");
  ASSERT_TRUE(WritePrivateProfileStringA("flightplan", "waypoint.1", "OLM", kPlanPath));
  EXPECT_EQ(Read("waypoint.1"), "OLM");
  ASSERT_TRUE(WritePrivateProfileStringA("flightplan", "waypoint.0", nullptr, kPlanPath));
  EXPECT_EQ(Read("waypoint.0"), "Finish");
  EXPECT_EQ(GetPrivateProfileIntA("flightplan", "waypoint.1", 5, kPlanPath), 0u);
}

TEST_F(ProfileChanges, AChangeOnDiskBetweenReadsIsSeen) {
  struct Change {
    const char* what;
    std::string bytes;
    bool replaceFile;  // a new file renamed over the old one, else rewritten in place
    bool oldTimes;     // both versions carry the same old modification time
  } changes[] = {
      {"rewritten in place, same size", "[flightplan]\r\ndeparture=KSEA\r\nwaypoint.0=BTG\r\n", false, false},
      {"rewritten in place, same size and times", "[flightplan]\r\ndeparture=KSEA\r\nwaypoint.0=YKM\r\n", false, true},
      {"replaced, same size and times", "[flightplan]\r\ndeparture=KSEA\r\nwaypoint.0=HQM\r\n", true, true},
      {"grown", "[flightplan]\r\ndeparture=KSEA\r\nwaypoint.0=ELN\r\nwaypoint.1=SEA\r\n", false, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    PutFile("Plans/route.pln", "[flightplan]\r\ndeparture=KSEA\r\nwaypoint.0=SEA\r\n");
    if (c.oldTimes) SetOldTimes();
    ASSERT_EQ(Read("waypoint.0"), "SEA");
    EXPECT_EQ(Read("departure"), "KSEA");  // a second read of the same version
    if (c.replaceFile) {
      PutFile("Plans/route.new", c.bytes);
      fs::rename(root_ / "Plans" / "route.new", File());
    } else {
      PutFile("Plans/route.pln", c.bytes);
    }
    if (c.oldTimes) SetOldTimes();
    EXPECT_EQ(Read("waypoint.0"), c.bytes.substr(c.bytes.find("waypoint.0=") + 11, 3));
  }
}

TEST_F(ProfileChanges, AFileRemovedBetweenReadsGivesTheDefaults) {
  EXPECT_EQ(Read("waypoint.0"), "SEA");
  fs::remove(File());
  EXPECT_EQ(Read("waypoint.0"), "Finish");
  EXPECT_EQ(GetPrivateProfileIntA("flightplan", "count", 7, kPlanPath), 7u);
  PutFile("Plans/route.pln", "[flightplan]\r\nwaypoint.0=OLM\r\n");
  EXPECT_EQ(Read("waypoint.0"), "OLM");
}

}  // namespace
