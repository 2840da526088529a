// A flight plan read again after it changed: every read of a plan sees the plan
// as it is then, whether it was changed on disk or through the profile functions,
// and a read leaves no hold on the file behind it, however it ended.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/sim_flight_plan.h"
#include "host/win/windows.h"
#include "procs_fixture.h"

namespace planchanges {
namespace {

using procstest::LegNames;
using Names = std::vector<std::string>;
constexpr const char* kPlnPath = "\\FLIGHTS\\Marovan Didededivod B767-300ER\\P.pln";
constexpr const char* kPlnFile = "FLIGHTS/Marovan Didededivod B767-300ER/P.pln";

std::string Plan(const std::string& first, const std::string& second) {
  return "[flightplan]\r\ndeparture_id=KSEA, N47* 26.95', W122* 18.47', +000433.00\r\n"
         "destination_id=KPDX, N45* 35.32', W122* 35.81', +000031.00\r\n"
         "waypoint.0=" + first + ", V, N46* 30.00', W122* 30.00', +000000.00\r\n"
         "waypoint.1=" + second + ", V, N46* 00.00', W122* 40.00', +000000.00\r\n";
}

class FlightPlanChanges : public procstest::SimFolderTest {
 protected:
  Names ReadPlan() {
    RouteRecord route{};
    ReadSimFlightPlan(kPlnPath, route);
    Names names = LegNames(route);
    ClearRoute(route);
    return names;
  }
  // The same old times on every version, so that only the bytes tell them apart.
  void SetOldTimes() {
    timespec times[2] = {{1'500'000'000, 0}, {1'500'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Root() / kPlnFile).c_str(), times, 0), 0);
  }
};

TEST_F(FlightPlanChanges, ARewriteOnDiskOfTheSameSizeAndTimesIsSeenByTheNextRead) {
  WriteFile(kPlnFile, Plan("SEA", "OLM"));
  SetOldTimes();
  EXPECT_EQ(ReadPlan(), (Names{"SEA", "OLM"}));
  WriteFile(kPlnFile, Plan("BTG", "YKM"));
  SetOldTimes();
  EXPECT_EQ(ReadPlan(), (Names{"BTG", "YKM"}));
}

TEST_F(FlightPlanChanges, AWriteThroughTheProfileFunctionsIsSeenByTheNextRead) {
  WriteFile(kPlnFile, Plan("SEA", "OLM"));
  EXPECT_EQ(ReadPlan(), (Names{"SEA", "OLM"}));
  ASSERT_TRUE(WritePrivateProfileStringA("flightplan", "waypoint.2", "HQM, V, N45* 50.00', W122* 50.00'", kPlnPath));
  EXPECT_EQ(ReadPlan(), (Names{"SEA", "OLM", "HQM"}));
}

// A read that gives up on a bad waypoint still lets the next reads look at the file.
TEST_F(FlightPlanChanges, AReadThatStopsEarlyHoldsNothingAfterIt) {
  WriteFile(kPlnFile, Plan("SEA", "OLM") + "waypoint.2=BAD\r\n");
  EXPECT_EQ(ReadPlan(), (Names{"SEA", "OLM"}));
  WriteFile(kPlnFile, Plan("ELN", "PAE"));
  char value[64];
  GetPrivateProfileStringA("flightplan", "waypoint.2", "Finish", value, sizeof value, kPlnPath);
  EXPECT_STREQ(value, "Finish");
  EXPECT_EQ(ReadPlan(), (Names{"ELN", "PAE"}));
}

}  // namespace
}  // namespace planchanges
