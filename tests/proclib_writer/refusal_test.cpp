// Calls the save entry refuses: the airport's file stays byte for byte as it was
// and nothing else appears beside it.
#include <gtest/gtest.h>

#include "writer_fixture.h"

namespace {

using writertest::MakeLeg;
using writertest::NamedLegs;
using writertest::TestRoute;

// Holds one SID named S1 and no STAR. The rows about a missing SID or STAR depend on this, so
// adding entries here can turn a refused call into a valid one.
const char kExisting[] =
    "<?xml version=\"1.0\"?>\n<Airport ICAO=\"KSEA\">\n  <Sid Name=\"S1\" Runways=\"All\">\n"
    "    <Leg Name=\"A1\" Lat=\"46\" Lon=\"-122\" />\n  </Sid>\n</Airport>\n";

// Arguments for a single call of the save entry, passed on as they stand, nulls included.
struct BadCall {
  const char* label;
  const char* icao;
  const char* name;
  const char* second;
  const char* runways;
  int32_t op;
  int route;  // 0 none, 1 legs, 2 no legs, 3 discontinuity only
};

// Each row runs twice, once beside kExisting and once in an empty folder, and must be refused both
// times. The airport with a control character is written as two literals because a hex escape
// takes in all hex digits after it, and E and A are such digits.
const BadCall kBadCalls[] = {
    {"null airport", nullptr, "S1", nullptr, "All", PROCLIB_DECLARE_SID, 0},
    {"empty airport", "", "S1", nullptr, "All", PROCLIB_DECLARE_SID, 0},
    {"short airport", "KSE", "S1", nullptr, "All", PROCLIB_WRITE_SID, 1},
    {"long airport", "KSEAX", "S1", nullptr, "All", PROCLIB_WRITE_SID, 1},
    {"path in airport", "..\\A", "S1", nullptr, "All", PROCLIB_DECLARE_SID, 0},
    {"slash in airport", "K/EA", "S1", nullptr, "All", PROCLIB_DECLARE_SID, 0},
    {"control in airport", "K\x01" "EA", "S1", nullptr, "All", PROCLIB_DECLARE_SID, 0},
    {"null name", "KSEA", nullptr, nullptr, "All", PROCLIB_WRITE_SID, 1},
    {"empty name", "KSEA", "", nullptr, "All", PROCLIB_WRITE_STAR, 1},
    {"quote in name", "KSEA", "S\"1", nullptr, "All", PROCLIB_DECLARE_SID, 0},
    {"apostrophe in name", "KSEA", "S'1", nullptr, "All", PROCLIB_DECLARE_SID, 0},
    {"less than in name", "KSEA", "S<1", nullptr, nullptr, PROCLIB_WRITE_APPROACH, 1},
    {"greater than in name", "KSEA", "S>1", nullptr, nullptr, PROCLIB_DECLARE_STAR, 0},
    {"ampersand in name", "KSEA", "S&1", nullptr, nullptr, PROCLIB_DECLARE_STAR, 0},
    {"line end in name", "KSEA", "S\n1", nullptr, nullptr, PROCLIB_DECLARE_APPROACH, 0},
    {"delete in name", "KSEA", "S\x7F", nullptr, nullptr, PROCLIB_DECLARE_APPROACH, 0},
    {"non ascii name", "KSEA", "S\xC3\xA9", nullptr, nullptr, PROCLIB_DECLARE_APPROACH, 0},
    {"null transition", "KSEA", "S1", nullptr, nullptr, PROCLIB_WRITE_SID_TRANSITION, 1},
    {"empty transition", "KSEA", "S1", "", nullptr, PROCLIB_DECLARE_SID_TRANSITION, 0},
    {"quote in transition", "KSEA", "S1", "T\"1", nullptr, PROCLIB_DECLARE_SID_TRANSITION, 0},
    {"null runway", "KSEA", "S1", nullptr, nullptr, PROCLIB_DECLARE_SID_RUNWAY_LEGS, 0},
    {"markup in runway", "KSEA", "S1", "1<", nullptr, PROCLIB_WRITE_SID_RUNWAY_LEGS, 1},
    {"markup in runway text", "KSEA", "S1", nullptr, "16L,\"16R", PROCLIB_DECLARE_SID, 0},
    {"control in runway text", "KSEA", "S1", nullptr, "16L\n", PROCLIB_WRITE_SID, 1},
    {"unknown op", "KSEA", "S1", nullptr, "All", 17, 1},
    {"query op", "KSEA", "S1", nullptr, "All", PROCLIB_SID_LEGS, 1},
    {"zero op", "KSEA", "S1", nullptr, "All", 0, 0},
    {"legs without route", "KSEA", "S1", nullptr, "All", PROCLIB_WRITE_SID, 0},
    {"route without legs", "KSEA", "S1", nullptr, "All", PROCLIB_WRITE_STAR, 2},
    {"only a discontinuity", "KSEA", "S1", nullptr, "All", PROCLIB_WRITE_APPROACH, 3},
    {"transition of a missing sid", "KSEA", "NONE", "T1", nullptr, PROCLIB_DECLARE_SID_TRANSITION, 0},
    {"legs of a missing star's transition", "KSEA", "S1", "T1", nullptr, PROCLIB_WRITE_STAR_TRANSITION, 1},
    {"runway part of a missing star", "KSEA", "S1", "10R", nullptr, PROCLIB_DECLARE_STAR_RUNWAY_LEGS, 0},
};

// Runs one row of kBadCalls per test and keeps the route that the row asks for.
class RefusalTest : public writertest::WriterTest, public ::testing::WithParamInterface<BadCall> {
 protected:
  // Fills route_ again and returns its record, so the pointer is good only until the next call.
  // Kind 2 gives a record whose leg pointer is null, which is a different case from kind 0, where
  // there is no record at all.
  const RouteRecord* RouteFor(int kind) {
    RouteLeg disco = MakeLeg("", 0.0, 0.0);
    // The leg is in the list but marks a gap instead of a point, so a route made of it alone has
    // nothing to save.
    disco.discontinuity = 1;
    switch (kind) {
      case 1: route_.Set(NamedLegs({"B1", "C1"})); return route_.record();
      case 2: route_.Set({}); return route_.record();
      case 3: route_.Set({disco}); return route_.record();
      default: return nullptr;
    }
  }
  // A member and not a local of RouteFor, since the returned record and its legs must outlive that
  // call.
  TestRoute route_;
};

TEST_P(RefusalTest, FileIsLeftAsItWas) {
  const BadCall& c = GetParam();
  WriteAirportFile("KSEA", kExisting);
  // Uses Write and not SavePair, so the zero comes from the very operation named in the row. With
  // a pair, either half could have caused it.
  EXPECT_EQ(Write(c.icao, c.name, c.second, c.runways, c.op, RouteFor(c.route)), 0);
  // Compares bytes, so a file written again with the same entries but other spacing would fail as
  // well.
  EXPECT_EQ(ReadAirportFile("KSEA"), kExisting);
  EXPECT_EQ(NavFolderFiles(), std::vector<std::string>{"KSEA.xml"});
}

TEST_P(RefusalTest, NoFileIsCreated) {
  const BadCall& c = GetParam();
  EXPECT_EQ(Write(c.icao, c.name, c.second, c.runways, c.op, RouteFor(c.route)), 0);
  // The fixture creates the folder but no airport file, so a file or temporary left by the refused
  // call would show up here.
  EXPECT_TRUE(NavFolderFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusalTest, ::testing::ValuesIn(kBadCalls),
                         [](const ::testing::TestParamInfo<BadCall>& info) {
                           // Spaces and apostrophes are not allowed in a test name and become
                           // underscores: "null airport" turns into null_airport. Labels must
                           // still differ after this change, because googletest rejects duplicate
                           // names.
                           std::string name;
                           for (const char* p = info.param.label; *p != '\0'; ++p)
                             name += *p == ' ' || *p == '\'' ? '_' : *p;
                           return name;
                         });

class BadFileTest : public writertest::WriterTest {};

TEST_F(BadFileTest, UnreadableOrForeignFilesAreNotOverwritten) {
  // The third entry gives its length, 10, because it begins with a zero byte; built from the bare
  // literal, the string would end before its first character.
  const std::string files[] = {
      "<Airport ICAO=\"KSEA\"><Sid Name=\"S1\"><Leg",  // cut short
      "<Other><Sid Name=\"S1\"/></Other>",             // not an airport's file
      std::string("\x00\xff\x10garbage", 10),
      "",
  };
  TestRoute route(NamedLegs({"A1"}));
  for (const std::string& bytes : files) {
    WriteAirportFile("KSEA", bytes);
    // S2 is in none of these files, so the save is refused because of the file and not because of
    // the name. Both calls of the pair meet the same bytes.
    EXPECT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S2", nullptr, "All", route.record()), 0);
    EXPECT_EQ(ReadAirportFile("KSEA"), bytes);
    EXPECT_EQ(NavFolderFiles(), std::vector<std::string>{"KSEA.xml"});
  }
}

TEST_F(BadFileTest, FailedWriteLeavesTheFileWhole) {
  WriteAirportFile("KSEA", kExisting);
  // The temporary file cannot be made where a folder of its name stands.
  std::filesystem::create_directory(NavFolder() / "KSEA.new");
  TestRoute route(NamedLegs({"A1"}));
  // The same save would be valid without the folder in its way. Since the new content goes to
  // KSEA.new first, a failure there comes before KSEA.xml is touched.
  EXPECT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S2", nullptr, "All", route.record()), 0);
  EXPECT_EQ(ReadAirportFile("KSEA"), kExisting);
  // The airport's name taken by a folder: nothing is written.
  std::filesystem::create_directory(NavFolder() / "KPDX.xml");
  EXPECT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KPDX", "S2", nullptr, "All", route.record()), 0);
  // The folder must still be there: a save may not remove it to make room for its file.
  EXPECT_TRUE(std::filesystem::is_directory(NavFolder() / "KPDX.xml"));
}

TEST_F(BadFileTest, MissingNavdataFolderIsNotCreated) {
  // Has to follow SetUp, which creates the folder and starts the library with paths inside it. The
  // folder therefore disappears while the library is already running.
  std::filesystem::remove_all(NavFolder());
  TestRoute route(NamedLegs({"A1"}));
  EXPECT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S1", nullptr, "All", route.record()), 0);
  // An airport file that is missing gets created, but the folder around it does not; the save
  // fails instead.
  EXPECT_FALSE(std::filesystem::exists(NavFolder()));
}

}  // namespace
