// The FMC state file through the loaded module: what an unload writes and a load
// reads back, the per-flight file's name, values of a file that would index or
// size something, and a module started while a loaded flight is reported.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cdu_harness.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_legs_in_test.h"
#include "common/fmc/fmc_constants.h"
#include "host/win/host.h"
#include "tests/support/bytes.h"
#include "tests/support/state_file_writer.h"

namespace {

namespace fs = std::filesystem;

enum class StateFileKindUnderTest { kDefault, kFlight };

class StateFileTest : public ::testing::Test {
 protected:
  StateFileTest() : cdu(CduWorld::kSample) {}

  // A file of the simulator folder by its Windows path (folders in any case).
  static fs::path Native(const char* winPath) { return host::ResolvePath(winPath).value_or(fs::path()); }

  fs::path DefaultFile() { return cdu.Root() / "Marovan Didededivod" / "B767-300" / "FMCSTATE.dat"; }

  void Reload() {
    cdu.Sim().CloseGauge("CDU");
    cdu.Sim().CloseGauge("KEYPAD");
    ASSERT_TRUE(cdu.Sim().UnloadModule("fmcore"));
    LoadAgain();
  }
  // The module loaded and its two gauges opened again, without a tick.
  void LoadAgain() {
    std::string error;
    ASSERT_NE(cdu.Sim().LoadModule(avtest::ModuleDir() / "fmcore.so", &error), nullptr) << error;
    ASSERT_NE(cdu.Sim().OpenGauge("fmcore", "CDU", "CDU", "", sim::CanvasKind::kRecording, &error), nullptr) << error;
    ASSERT_NE(cdu.Sim().OpenGauge("fmcore", "Keyboard", "KEYPAD", "", sim::CanvasKind::kRecording, &error), nullptr)
        << error;
  }

  // KSEA-KPDX on SEAPDX3, activated, and "ABC" in the scratchpad on RTE page 1.
  void BuildRoute() {
    cdu.Press("RTE");
    cdu.Enter("KSEA", "1L");
    cdu.Enter("KPDX", "1R");
    cdu.Enter("16L", "2L");
    cdu.Enter("SEAPDX3", "3R");
    cdu.Press("6R");
    cdu.Press("EXEC");
    cdu.Type("ABC");
    ASSERT_EQ(cdu.State().activeRouteState, 1) << cdu.Screen();
  }

  std::vector<std::string> Rte1Names() { return RouteLegNames(*cdu.Block().fmcPointers()->rte1); }

  // A flight file written by the test-side writer, loaded as the simulator does.
  void LoadFlight(const avtest::TestStateFile& f) {
    ASSERT_TRUE(avtest::WriteFileBytes(Native("Flights\\B.FMC"), avtest::WriteTestStateFile(f)));
    ASSERT_TRUE(cdu.Peer().RequestFlightLoad("Flights\\B.FLT"));
    cdu.Tick();
    ASSERT_EQ(cdu.Block().systems()->flightLoadedFlag, 0);
  }

  CduHarness cdu;
};

TEST_F(StateFileTest, UnloadWritesTheWholeStateAndALoadThenSaveGivesTheSameBytes) {
  BuildRoute();
  ASSERT_FALSE(fs::exists(DefaultFile()));
  Reload();
  const std::string first = avtest::ReadFileBytes(DefaultFile());
  ASSERT_EQ(first.size(), 9038u + 4 * 448u);
  const auto bytes = avtest::AsBytes(first);
  EXPECT_EQ(avtest::U32At(bytes, 0), 0xEE200029u);
  EXPECT_EQ(first.substr(4, 4), std::string("ABC\0", 4));
  EXPECT_EQ(avtest::I32At(bytes, 54), 3);
  EXPECT_EQ(avtest::I32At(bytes, 58), 8);
  EXPECT_EQ(avtest::I32At(bytes, 74 + 116), 1);  // activeRouteState
  EXPECT_EQ(avtest::I32At(bytes, 2602), 4);
  EXPECT_EQ(first.substr(2626, 5), std::string("KSEA\0", 5));
  EXPECT_EQ(first.substr(2626 + 792, 4), std::string("SEA\0", 4));

  EXPECT_EQ(cdu.PageId(), PAGE_RTE);
  EXPECT_EQ(cdu.Scratchpad(), "ABC");
  EXPECT_EQ(Rte1Names(), (std::vector<std::string>{"SEA", "OLM", "BTG", "RW10R"}));
  // No tick between the load and the next save: the same bytes.
  ASSERT_TRUE(cdu.Sim().UnloadModule("fmcore"));
  EXPECT_EQ(avtest::ReadFileBytes(DefaultFile()), first);
  LoadAgain();
}

struct NameCase {
  const char* flightPath;
  const char* stateFile;  // in the simulator folder; null: none written
  const char* notWritten;
};

TEST_F(StateFileTest, TheFlightsFileIsNamedAfterTheLastPathComponent) {
  BuildRoute();
  const NameCase cases[] = {
      {"Flights\\Trip.FLT", "Flights/Trip.FMC", nullptr},
      // Fault pinned: the name was cut at the last "." of the whole path.
      {"My.Flights\\Trip", "My.Flights/Trip.FMC", "My.FMC"},
      {"A.B/C.D.FLT", "A.B/C.D.FMC", "A.FMC"},
      // Fault pinned: a path without any "." gave ".FMC" alone.
      {"Trip", "Trip.FMC", ".FMC"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.flightPath);
    ASSERT_TRUE(cdu.Peer().RequestFlightSave(c.flightPath));
    cdu.Tick();
    EXPECT_EQ(cdu.Block().systems()->flightSavedFlag, 0);
    const fs::path written = Native(c.stateFile);
    ASSERT_TRUE(fs::exists(written));
    EXPECT_EQ(fs::file_size(written), 9038u + 4 * 448u);
    if (c.notWritten) { EXPECT_FALSE(fs::exists(Native(c.notWritten))); }
  }
  EXPECT_EQ(cdu.Scratchpad(), "ABC");
}

// Fault pinned: a path filling its whole field was read past its end.
TEST_F(StateFileTest, AFlightPathWithoutTerminatorIsNoPath) {
  SystemsRecord& systems = *cdu.Block().systems();
  std::memset(systems.flightFilePath, 'T', sizeof systems.flightFilePath);
  systems.flightSavedFlag = 1;
  cdu.Tick();
  EXPECT_EQ(systems.flightSavedFlag, 0);
  EXPECT_EQ(cdu.Scratchpad(), "ERROR SAVING DATA");
  for (const auto& entry : fs::directory_iterator(cdu.Root()))
    EXPECT_NE(entry.path().extension(), ".FMC") << entry.path();

  cdu.Press("CLR");
  cdu.Press("RTE");
  cdu.Enter("KSEA", "1L");
  systems.flightLoadedFlag = 1;
  cdu.Tick();
  EXPECT_EQ(systems.flightLoadedFlag, 0);
  EXPECT_STREQ(cdu.Block().fmcPointers()->rte1->origin, "KSEA");  // kept: no file to load
}

// A state file that a load refuses is never lost: the next save to it moves it
// aside to NAME.refused (over an older kept copy) and says so in one debug line;
// a missing file starts empty, says nothing and keeps nothing.
enum class Refusal { kMissing, kCut, kOldLayout };
struct RefusedCase {
  const char* label;
  StateFileKindUnderTest kind;
  Refusal refusal;
};

class RefusedStateFileTest : public StateFileTest, public ::testing::WithParamInterface<RefusedCase> {
 protected:
  bool Default() const { return GetParam().kind == StateFileKindUnderTest::kDefault; }
  std::string WinPath() const {
    return Default() ? ".\\Marovan Didededivod\\B767-300\\FMCSTATE.dat" : "Flights\\B.FMC";
  }
  fs::path File() { return Default() ? DefaultFile() : Native("Flights\\B.FMC"); }
  fs::path KeptFile() { return fs::path(File()) += ".refused"; }

  // The module's save of the file under test (the default file at unload).
  void Save() {
    if (Default()) {
      Unload();
      LoadAgain();
    } else {
      ASSERT_TRUE(cdu.Peer().RequestFlightSave("Flights\\B.FLT"));
      cdu.Tick();
    }
  }
  void Unload() {
    cdu.Sim().CloseGauge("CDU");
    cdu.Sim().CloseGauge("KEYPAD");
    ASSERT_TRUE(cdu.Sim().UnloadModule("fmcore"));
  }
  // The file as the case spoils it; its bytes afterwards.
  std::string Spoil() {
    const fs::path file = File();
    switch (GetParam().refusal) {
      case Refusal::kMissing: fs::remove(file); return {};
      case Refusal::kCut: fs::resize_file(file, 10000); break;
      case Refusal::kOldLayout: {
        std::string bytes = avtest::ReadFileBytes(file);
        bytes[0] = 0x20;  // version 0xEE200020, the newest layout not read
        avtest::WriteFileBytes(file, bytes);
        break;
      }
    }
    avtest::WriteFileBytes(KeptFile(), "an older kept copy");
    return avtest::ReadFileBytes(file);
  }
  static ::testing::AssertionResult SameBytes(const fs::path& file, const std::string& bytes) {
    if (!fs::exists(file)) return ::testing::AssertionFailure() << file << " is missing";
    const std::string held = avtest::ReadFileBytes(file);
    if (held == bytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << " holds other bytes (" << held.size() << " bytes, expected "
                                         << bytes.size() << ")";
  }
  std::vector<std::string> DebugLinesSince(size_t mark) {
    const auto& lines = host::DebugOutput();
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end());
  }
};

TEST_P(RefusedStateFileTest, TheNextSaveKeepsTheRefusedFile) {
  const bool missing = GetParam().refusal == Refusal::kMissing;
  BuildRoute();
  std::string spoilt;
  if (Default()) {
    Unload();
    spoilt = Spoil();
    LoadAgain();
  } else {
    Save();
    ASSERT_EQ(fs::file_size(File()), 9038u + 4 * 448u);
    spoilt = Spoil();
    ASSERT_TRUE(cdu.Peer().RequestFlightLoad("Flights\\B.FLT"));
  }
  cdu.Tick();
  if (missing) { EXPECT_NE(cdu.Scratchpad(), "ERROR LOADING DATA"); }
  else EXPECT_EQ(cdu.Scratchpad(), "ERROR LOADING DATA");
  EXPECT_EQ(cdu.Block().fmcPointers()->rte1->legCount, 0);
  if (!missing) { EXPECT_TRUE(SameBytes(File(), spoilt)); }  // the load changes nothing

  size_t mark = host::DebugOutput().size();
  Save();
  EXPECT_EQ(fs::file_size(File()), 9038u);  // the empty FMC
  if (missing) {
    EXPECT_FALSE(fs::exists(KeptFile()));
    EXPECT_EQ(DebugLinesSince(mark), std::vector<std::string>{});
  } else {
    EXPECT_TRUE(SameBytes(KeptFile(), spoilt));
    EXPECT_EQ(DebugLinesSince(mark), std::vector<std::string>{"FMC: refused state file kept as " + WinPath() +
                                                              ".refused\n"});
  }
  EXPECT_FALSE(fs::exists(fs::path(File()) += ".tmp"));

  // Kept once: the next save writes over the file it wrote itself.
  mark = host::DebugOutput().size();
  Save();
  EXPECT_EQ(fs::file_size(File()), 9038u);
  if (!missing) { EXPECT_TRUE(SameBytes(KeptFile(), spoilt)); }
  EXPECT_EQ(DebugLinesSince(mark), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedStateFileTest,
    ::testing::Values(RefusedCase{"DefaultMissing", StateFileKindUnderTest::kDefault, Refusal::kMissing},
                      RefusedCase{"DefaultCut", StateFileKindUnderTest::kDefault, Refusal::kCut},
                      RefusedCase{"DefaultOldLayout", StateFileKindUnderTest::kDefault, Refusal::kOldLayout},
                      RefusedCase{"FlightMissing", StateFileKindUnderTest::kFlight, Refusal::kMissing},
                      RefusedCase{"FlightCut", StateFileKindUnderTest::kFlight, Refusal::kCut},
                      RefusedCase{"FlightOldLayout", StateFileKindUnderTest::kFlight, Refusal::kOldLayout}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.label); });

struct BoundCase {
  const char* label;
  int32_t pageId, brightness, scratchpadLength, subPage;
  int32_t expectedPageId, expectedBrightness, expectedLength, expectedSubPage;
};

// Fault pinned: values that index the page table, the scratchpad and the sub-pages
// and the brightness were taken from the file as they stood, and texts filling
// their fields ran into the next ones.
TEST_F(StateFileTest, ValuesThatIndexOrSizeThingsAreBroughtIntoRange) {
  const BoundCase cases[] = {
      {"as saved", 9, 20, 3, 2, 9, 20, 3, 2},
      {"page 99", 99, 20, 3, 1, 7, 20, 3, 1},
      {"blank page", 4, 20, 3, 1, 7, 20, 3, 1},
      {"negative page", -1, 20, 3, 1, 7, 20, 3, 1},
      {"length 300", 8, 20, 300, 1, 8, 20, 5, 1},
      {"negative length", 8, 20, -5, 1, 8, 20, 5, 1},
      {"bright", 8, 99, 0, 0, 8, 32, 0, 1},
      {"dark", 8, -3, 0, -4, 8, 0, 0, 1},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.label);
    avtest::TestStateFile f;
    f.scratchpad = "HELLO";
    f.pageId = c.pageId;
    f.brightness = c.brightness;
    f.scratchpadLength = c.scratchpadLength;
    f.state.progressPage = c.subPage;
    f.state.legsPage = c.subPage;
    f.state.rteRouteShown = 1;
    f.state.legsRouteShown = 7;
    std::memset(f.state.flightNumber, 'F', sizeof f.state.flightNumber);
    std::memset(f.routes[0].origin, 'O', sizeof f.routes[0].origin);
    RouteLeg leg = avtest::TestLeg("X", 1, 2);
    std::memset(leg.name, 'N', sizeof leg.name);
    f.legs[0] = {leg};
    LoadFlight(f);
    const FmcStateRecord& s = cdu.State();
    EXPECT_EQ(cdu.PageId(), c.expectedPageId);
    EXPECT_EQ(*cdu.Input().brightnessKnob, c.expectedBrightness);
    EXPECT_EQ(cdu.ScratchpadLength(), c.expectedLength);
    EXPECT_EQ(s.progressPage, c.expectedSubPage);
    EXPECT_GE(s.legsPage, 1);
    EXPECT_EQ(s.legsRouteShown, 1);
    EXPECT_EQ(strnlen(s.flightNumber, sizeof s.flightNumber), sizeof s.flightNumber - 1);
    const RouteRecord& rte1 = *cdu.Block().fmcPointers()->rte1;
    EXPECT_EQ(strnlen(rte1.origin, sizeof rte1.origin), sizeof rte1.origin - 1);
    ASSERT_EQ(rte1.legCount, 1);
    EXPECT_EQ(strnlen(rte1.legs->name, sizeof rte1.legs->name), sizeof rte1.legs->name - 1);
  }
}

TEST_F(StateFileTest, ALoadedFlightIsReadAtStartAndWhileRunningAndPublishesItsLeg) {
  avtest::TestStateFile f;
  f.pageId = PAGE_LEGS;
  std::strcpy(f.routes[0].origin, "KPDX");
  f.legs[0] = {avtest::TestLeg("BTG", 45.7, -122.6), avtest::TestLeg("OLM", 46.9, -122.9)};
  f.state.activeRouteState = 1;
  std::strcpy(f.xnavLeg.name, "XLEG");
  ASSERT_TRUE(avtest::WriteFileBytes(Native("Flights\\B.FMC"), avtest::WriteTestStateFile(f)));

  BuildRoute();
  cdu.Sim().CloseGauge("CDU");
  cdu.Sim().CloseGauge("KEYPAD");
  ASSERT_TRUE(cdu.Sim().UnloadModule("fmcore"));
  ASSERT_TRUE(cdu.Peer().RequestFlightLoad("Flights\\B.FLT"));
  LoadAgain();
  // Read at start: FMCSTATE.dat's route is replaced by the flight's.
  EXPECT_EQ(cdu.Block().systems()->flightLoadedFlag, 0);
  EXPECT_EQ(Rte1Names(), (std::vector<std::string>{"BTG", "OLM"}));
  EXPECT_EQ(cdu.PageId(), PAGE_LEGS);
  EXPECT_EQ(cdu.State().navRadio, cdu.Block().fmcPointers()->fmcState->navRadio);
  EXPECT_NE(cdu.State().navRadio, nullptr);
  EXPECT_NE(cdu.State().holdPath, nullptr);

  std::string error;
  ASSERT_NE(cdu.Sim().OpenGauge("fmcore", "XNAV", "XNAV", "", sim::CanvasKind::kRecording, &error), nullptr) << error;
  cdu.Tick(2);
  const RouteLeg* published = cdu.Block().xnavExchange()->leg;
  ASSERT_NE(published, nullptr);
  EXPECT_STREQ(published->name, "XLEG");

  // A flight loaded while the module runs publishes its own leg in turn.
  std::strcpy(f.xnavLeg.name, "YLEG");
  f.legs[0] = {avtest::TestLeg("SEA", 47.4, -122.3)};
  LoadFlight(f);
  cdu.Tick();
  EXPECT_STREQ(cdu.Block().xnavExchange()->leg->name, "YLEG");
  EXPECT_EQ(Rte1Names(), (std::vector<std::string>{"SEA"}));
}

}  // namespace

namespace {

// Files of layouts that kept no alternates start them afresh (the shown one the
// first, no entries); a file of today's layout leaves them as they are. KBFI is
// entered (slot 4) with a wind, then a flight of the layout is loaded.
class StateFileAlternatesTest : public StateFileTest {
 protected:
  // The title's sub-page after the load, and alternate 4's wind.
  void LoadWithWindEntered(uint32_t version, std::string* shown, std::string* wind) {
    BuildRoute();
    cdu.Press("SP");
    cdu.Press("5R");
    cdu.Enter("KBFI", "1L");
    cdu.Press("4R");
    ASSERT_EQ(cdu.PageId(), PAGE_ALTN_DETAIL) << cdu.Screen();
    cdu.Enter("270/45", "3R");
    ASSERT_EQ(cdu.Cell(6, 4), "270/45") << cdu.Screen();
    avtest::TestStateFile f;
    f.version = version;
    f.pageId = PAGE_ALTN_DETAIL;
    f.legs[0] = {avtest::TestLeg("SEA", 47.4, -122.3), avtest::TestLeg("OLM", 46.9, -122.9)};
    f.state.activeRouteState = 1;
    LoadFlight(f);
    cdu.Tick();
    ASSERT_EQ(cdu.PageId(), PAGE_ALTN_DETAIL) << cdu.Screen();
    *shown = cdu.Cell(0, 4);
    while (cdu.Cell(0, 4) != "4/4    ") cdu.Press("NEXT_PAGE");
    *wind = cdu.Cell(6, 4);
  }
};

TEST_F(StateFileAlternatesTest, TodaysLayoutKeepsThem) {
  std::string shown, wind;
  LoadWithWindEntered(0xEE200029u, &shown, &wind);
  EXPECT_EQ(shown, "4/4    ");
  EXPECT_EQ(wind, "270/45");
}

TEST_F(StateFileAlternatesTest, AnOlderLayoutStartsThemAfresh) {
  std::string shown, wind;
  LoadWithWindEntered(0xEE200026u, &shown, &wind);
  EXPECT_EQ(shown, "1/4    ");
  EXPECT_EQ(wind, "- - - / - -");
}

}  // namespace
