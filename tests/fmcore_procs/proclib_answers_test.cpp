// The procedures library's answers to bad airport codes and bad files: empty
// results, never a crash.
#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "fmcore/core/fmc_module_state.h"
#include "fmcore/core/procedures/proclib_queries.h"
#include "fmcore/core/procedures/procedure_legs.h"
#include "fmcore/core/procedures/procedure_lists.h"
#include "fmcore/core/route_model.h"
#include "procs_fixture.h"

namespace {

class ProclibAnswerTest : public procstest::SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    LoadProcedures();
  }
  void Airport(const char* icao, const std::string& xml) {
    WriteFile(std::string("Marovan Didededivod/navdata/") + icao + ".xml", xml);
  }
};

TEST_F(ProclibAnswerTest, BadCodesAndFilesGiveEmptyResults) {
  Airport("KBAD", "<Airport><Sid Name=\"X\"><Leg Name=\"A\"");
  Airport("KNUL", "");
  Airport("KGAR", std::string("\x00\xff\x10garbage", 10));
  Airport("KOTH", "<Other><Sid Name=\"X\"/></Other>");
  const char* codes[] = {"KBAD", "KNUL", "KGAR", "KOTH", "KXXX", "..\\X", "KS/A", "", "K\x01XY"};
  for (const char* code : codes) {
    int32_t count = -1;
    ProcedureListNode* list = GetProcedureList(code, 1, &count);
    EXPECT_EQ(list, nullptr) << code;
    EXPECT_EQ(count, 0) << code;
    RouteRecord work{};
    EXPECT_EQ(LoadSidLegs(work, code, "X", 0), 0) << code;
    char text[PROCLIB_TEXT_BYTES];
    QueryRunwayText(PROCLIB_SID_RUNWAYS, code, "X", text);
    EXPECT_STREQ(text, "") << code;
  }
}

TEST_F(ProclibAnswerTest, LongNamesAreCutAndLegsCappedAtTwoHundred) {
  std::string legs;
  for (int i = 0; i < 260; ++i) legs += "<Leg Name=\"FIXNAMETOOLONG" + std::to_string(i) + "\" Lat=\"999\" Lon=\"nan\"/>";
  Airport("KLNG", "<Airport><Sid Name=\"AVERYLONGPROCEDURENAME\" Runways=\"" + std::string(400, '9') + "\">" + legs +
                      "</Sid></Airport>");
  int32_t count = 0;
  ProcedureListNode* list = GetProcedureList("KLNG", 1, &count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(list->name, "AVERYLONGPR");
  FreeProcedureList(list);

  RouteRecord work{};
  EXPECT_EQ(LoadSidLegs(work, "KLNG", "AVERYLONGPR", 0), 0);  // the cut name names nothing
  Airport("KLNG", "<Airport><Sid Name=\"S1\">" + legs + "</Sid></Airport>");
  EXPECT_EQ(LoadSidLegs(work, "KLNG", "S1", 0), MAX_ROUTE_LEGS);
  EXPECT_STREQ(FirstLeg(work.legs)->name, "FIXNAME");
  EXPECT_EQ(FirstLeg(work.legs)->lat, 0.0);
  ClearRoute(work);

  Airport("KLNG", "<Airport><Sid Name=\"S1\" Runways=\"" + std::string(400, '9') + "\"/></Airport>");
  char text[PROCLIB_TEXT_BYTES];
  QueryRunwayText(PROCLIB_SID_RUNWAYS, "KLNG", "S1", text);
  EXPECT_EQ(std::strlen(text), static_cast<size_t>(PROCLIB_TEXT_BYTES - 1));
}

TEST_F(ProclibAnswerTest, DatabaseIsReadAtStart) {
  auto airports = reinterpret_cast<int32_t (*)()>(GetProcAddress(Fmc().proclibHandle, "ProclibDatabaseAirportCount"));
  ASSERT_NE(airports, nullptr);
  EXPECT_EQ(airports(), 2);
}

}  // namespace
