// The module's start and end against the systems module stand-in: what it
// publishes, the timers and hook it runs, the procedures library it loads, and
// that a failed binding leaves every slot, timer and file alone.
#include "fmcore/module/fmc_module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/systems/key_binding_calls.h"
#include "fmcore/module/guidance_timer.h"
#include "fmcore/module/main_tick.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/module/page_tick.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "host/win/state.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"

namespace fs = std::filesystem;

namespace {

// Global because the library's observer is a plain function pointer with no room for a context.
// SetUp empties it for each test.
std::vector<std::string> g_proclibCalls;
void RecordProclibCall(const char* entry) { g_proclibCalls.emplace_back(entry); }

// Looks at every byte of the object, padding included. T comes from the pointer's type, so a
// pointer to a whole table checks the whole table.
template <class T>
bool AllZero(const T* record) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(record);
  for (size_t i = 0; i < sizeof(T); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// Lists paths, directories included, and not contents: comparing two lists shows a file added or
// removed, but not one rewritten in place.
std::vector<fs::path> FilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) files.push_back(e.path());
  return files;
}

// SetUp leaves the systems peer stopped and the procedures library uninstalled, so each test
// chooses both before it calls ModuleInit. The module, the import table and the call list are
// shared by all tests and are therefore reset around each one.
class ModuleLifeCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the module uses paths relative to the current folder, so its files land
    // in the temporary one.
    root_.MakeCurrent();
    ImportTable.PANELSentry.fnptr = sim_.Panels();
    ResetFmcModule(Fmc());
    ResetKeyBindingCalls();
    g_proclibCalls.clear();
  }
  void TearDown() override {
    // Runs even when the test has already ended the module, so a repeated ModuleDeinit must do no
    // harm. It comes before the peer stops because ending the module clears tables in the peer's
    // block.
    ModuleDeinit();
    ResetFmcModule(Fmc());
    ImportTable.PANELSentry.fnptr = nullptr;
    peer_.Stop();
  }

  void InstallProclib() { root_.InstallProclib(); }

  // The procedures library as the module loaded it (null when it is not loaded).
  HMODULE Proclib() { return GetModuleHandleA("proclib.gau"); }
  template <class F>
  F ProclibEntry(const char* name) {
    // The cast checks nothing: the signature a test names in F must match the library's export,
    // and the library must be loaded.
    return reinterpret_cast<F>(GetProcAddress(Proclib(), name));
  }

  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"fmcboot"};
};

// Checks the published tables twice: slot by slot for the addresses, then through their members
// for the values another module would read.
TEST_F(ModuleLifeCycleTest, StartPublishesTheRecordsSlotBySlot) {
  InstallProclib();
  ASSERT_TRUE(peer_.Start());
  ModuleInit();
  FmcModule& m = Fmc();
  SystemsBlock& block = *peer_.Block();

  // The position in this list is the contract with other modules. Slots 5 to 7 are expected to be
  // null, and the scratchpad follows at slot 8.
  void* const expectedFmc[FMC_POINTER_COUNT] = {
      &m.routes[ROUTE_RTE1], &m.routes[ROUTE_RTE2], &m.routes[ROUTE_MOD_BACKUP], &m.fmcState,
      &m.PageId, nullptr, nullptr, nullptr, m.Scratchpad, m.savedScratchpad, &m.scratchpadLength,
      &m.perfAct, &m.fixInfo[0], &m.fixInfo[1], &m.approachRef};
  // Reading the table as a plain row of pointers makes a swapped or shifted member fail with its
  // slot number.
  auto* const* fmcSlots = reinterpret_cast<void* const*>(block.fmcPointers());
  for (int i = 0; i < FMC_POINTER_COUNT; ++i) EXPECT_EQ(fmcSlots[i], expectedFmc[i]) << "slot " << i;

  // Slot 0 is the keyboard mode, slots 1 to 12 are the line select keys and slot 13 is the
  // function key. The last slot, 17, differs from the others: it points back into the systems
  // block, at the update flag, and not into the module.
  void* const expectedInput[CDU_INPUT_POINTER_COUNT] = {
      &m.keys.keyboardMode,  &m.keys.lineSelect[0], &m.keys.lineSelect[1], &m.keys.lineSelect[2],
      &m.keys.lineSelect[3], &m.keys.lineSelect[4], &m.keys.lineSelect[5], &m.keys.lineSelect[6],
      &m.keys.lineSelect[7], &m.keys.lineSelect[8], &m.keys.lineSelect[9], &m.keys.lineSelect[10],
      &m.keys.lineSelect[11], &m.keys.functionKey, &m.keys.execLit, &m.keys.brightnessKnob,
      &m.keys.charKey,       block.cduUpdateFlag()};
  auto* const* inputSlots = reinterpret_cast<void* const*>(block.cduInput());
  for (int i = 0; i < CDU_INPUT_POINTER_COUNT; ++i) EXPECT_EQ(inputSlots[i], expectedInput[i]) << "slot " << i;

  // What another module sees through the tables.
  const FmcPointerTable& t = *block.fmcPointers();
  EXPECT_EQ(t.perfAct->transitionAltitude, 18000);
  EXPECT_EQ(t.perfAct->costIndex, 10000);
  EXPECT_EQ(t.approachRef->vref, 400);
  EXPECT_EQ(*t.pageId, PAGE_MENU);
  EXPECT_EQ(*block.cduInput()->brightnessKnob, 32);
  EXPECT_EQ(*block.cduUpdateFlag(), 1);
  EXPECT_EQ(block.cduScreen()->keyboardModeFlag, &m.keys.keyboardMode);
  EXPECT_EQ(m.fmcState.navRadio, &m.navRadio);
  EXPECT_EQ(m.fmcState.holdPath, &m.holdPath);
  EXPECT_EQ(m.moduleActive, 1);
  EXPECT_EQ(m.efisModeSource, &block.systems()->efisSettings[0].mode);
  // Exact equality needs a host clock that stands still between the start and this line.
  EXPECT_EQ(m.startTick, GetTickCount());
  EXPECT_EQ(host::HookCount(), 1u);
  EXPECT_TRUE(host::MessageBoxes().empty());

  // GetModuleHandleA adds no reference to the library, so looking it up here does not keep it
  // loaded at the end.
  ASSERT_NE(Proclib(), nullptr);
  EXPECT_EQ(ProclibEntry<int32_t (*)()>("ProclibInitCalls")(), 1);
  EXPECT_STREQ(ProclibEntry<const char* (*)()>("ProclibDatabasePath")(),
               ".\\Marovan Didededivod\\navdata\\ProceduresDB.xml");
  EXPECT_STREQ(ProclibEntry<const char* (*)()>("ProclibSchemaPath")(),
               ".\\Marovan Didededivod\\navdata\\FMC.xsd");
}

// Reads the timers from the host's own state, in the order they were created, so reordering their
// creation in ModuleInit fails this test as well.
TEST_F(ModuleLifeCycleTest, ThreeTimersRunAtTheirPeriods) {
  ASSERT_TRUE(peer_.Start());
  ModuleInit();
  const auto& timers = host::detail::State().clock.timers;
  ASSERT_EQ(timers.size(), 3u);
  struct Expected {
    TIMERPROC proc;
    UINT periodMs;
    UINT_PTR id;
  };
  const FmcModule& m = Fmc();
  const Expected expected[] = {{FmcTimerTick, 100, m.tickTimerId},
                               {CduRedrawTimerTick, 100, m.pageTimerId},
                               {GuidanceTimerTick, 500, m.guidanceTimerId}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(timers[i].proc, expected[i].proc) << i;
    EXPECT_EQ(timers[i].periodMs, expected[i].periodMs) << i;
    EXPECT_EQ(timers[i].id, expected[i].id) << i;
    EXPECT_EQ(timers[i].hwnd, nullptr) << i;
    // Without this check, a timer and a module field that were both 0 would pass as equal.
    // SetTimer returns 0 on failure.
    EXPECT_NE(timers[i].id, 0u) << i;
  }
}

// Two starts are followed by a single end. Library loads are counted, so a second load would
// survive one release and leave Proclib() non-null at the last line.
TEST_F(ModuleLifeCycleTest, SecondStartAddsNoTimerHookOrLibraryReference) {
  InstallProclib();
  ASSERT_TRUE(peer_.Start());
  ModuleInit();
  const UINT_PTR tick = Fmc().tickTimerId;
  ModuleInit();
  EXPECT_EQ(host::LiveTimerCount(), 3u);
  EXPECT_EQ(host::HookCount(), 1u);
  EXPECT_EQ(Fmc().tickTimerId, tick);
  ModuleDeinit();
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  EXPECT_EQ(host::HookCount(), 0u);
  EXPECT_EQ(Proclib(), nullptr);
}

// Gives the module something to clean up in each place first: an allocated leg in a route, a named
// exchange leg and a pointer in the peer's block. The block belongs to the peer, so it can still
// be read after the module has ended.
TEST_F(ModuleLifeCycleTest, EndLeavesNothingBehind) {
  InstallProclib();
  ASSERT_TRUE(peer_.Start());
  ModuleInit();
  // The observer can be set only once the library is loaded, so calls made during the start are
  // not recorded and the single expected entry is the one made at the end.
  ProclibEntry<void (*)(void (*)(const char*))>("ProclibSetObserver")(RecordProclibCall);
  FmcModule& m = Fmc();
  RouteLeg* leg = AppendLeg(m.routes[ROUTE_RTE1], 1.0, 2.0, 1000.0f, "LEG1");
  std::snprintf(m.XnavLeg.name, sizeof m.XnavLeg.name, "XNAV1");
  // Set by hand because no gauge runs in this test; the end of the module must clear it along with
  // the rest of the exchange table.
  peer_.Block()->xnavExchange()->leg = &m.XnavLeg;

  ModuleDeinit();
  const SystemsBlock& block = *peer_.Block();
  EXPECT_TRUE(AllZero(block.fmcPointers()));
  EXPECT_TRUE(AllZero(block.cduInput()));
  EXPECT_TRUE(AllZero(block.xnavExchange()));
  EXPECT_TRUE(AllZero(block.cduScreen()));
  EXPECT_EQ(*block.cduUpdateFlag(), 0);
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  EXPECT_EQ(host::HookCount(), 0u);
  EXPECT_EQ(m.moduleActive, 0);
  EXPECT_EQ(m.guidanceTimerId, 0u);
  EXPECT_EQ(Proclib(), nullptr);
  EXPECT_EQ(g_proclibCalls, std::vector<std::string>{"UnInitXMLFMC"});
  EXPECT_EQ(GlobalSize(leg), 0u);
  // Nothing of the run stays in the module; the exchange leg it held at the end
  // went into the state file, and the next start reads it back.
  EXPECT_STREQ(m.xnavLegSaved.name, "");
  // The saved name was empty just before, so finding XNAV1 now shows that it came from the file
  // and not from memory.
  ModuleInit();
  EXPECT_STREQ(Fmc().xnavLegSaved.name, "XNAV1");
  ModuleDeinit();
}

// The end has two stages. ShutdownFmc clears the tables and stops two of the three timers; the
// guidance timer runs on until ModuleDeinit, so its tick has to cope with cleared tables.
TEST_F(ModuleLifeCycleTest, GuidanceTimerOutlivesTheClearedTables) {
  ASSERT_TRUE(peer_.Start());
  ModuleInit();
  ShutdownFmc(Fmc());
  EXPECT_TRUE(AllZero(peer_.Block()->fmcPointers()));
  EXPECT_EQ(*peer_.Block()->cduUpdateFlag(), 0);
  const auto& timers = host::detail::State().clock.timers;
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].proc, GuidanceTimerTick);
  EXPECT_EQ(timers[0].id, Fmc().guidanceTimerId);
  ModuleDeinit();
  EXPECT_EQ(host::LiveTimerCount(), 0u);
}

// The library is not installed in the temporary folder. The module must still become active, with
// null handles and no message box, so code that uses the procedures entry has to expect null.
TEST_F(ModuleLifeCycleTest, MissingLibraryLeavesNoEntryAndNoMessage) {
  ASSERT_TRUE(peer_.Start());
  ModuleInit();
  EXPECT_EQ(Fmc().proclibHandle, nullptr);
  EXPECT_EQ(Fmc().getXmlFileInfoEntry, nullptr);
  EXPECT_EQ(Fmc().moduleActive, 1);
  EXPECT_TRUE(host::MessageBoxes().empty());
}

TEST_F(ModuleLifeCycleTest, StartTakesTheCduPowerState) {
  ASSERT_TRUE(peer_.Start());
  peer_.SetPower(0);
  ModuleInit();
  EXPECT_EQ(Fmc().cduPowerState, 0);
}

// Drives both gauges through their callbacks as the simulator would: the install call must hide
// the image, and after both gauges have had both calls the exchange must point at the module's
// leg.
TEST_F(ModuleLifeCycleTest, XnavGaugePublishesTheExchangeLegAndHidesItsImage) {
  ASSERT_TRUE(peer_.Start());
  ModuleInit();
  for (GAUGEHDR* header : {&g_fmsGaugeHeader, &g_xnavGaugeHeader}) {
    // The image, its list and the header are copied so that the flags the callback sets land in
    // the copies and the global headers stay unchanged for other tests. The list ends with a null,
    // as the original type of list does.
    ELEMENT_HEADER image = *header->elements_list[0];
    ELEMENT_HEADER* list[] = {&image, nullptr};
    GAUGEHDR instance = *header;
    instance.elements_list = list;
    instance.gauge_callback(&instance, PANEL_SERVICE_POST_INSTALL, 0);
    EXPECT_NE(image.image_flags & IMAGE_HIDDEN, 0u) << header->gauge_name;
    instance.gauge_callback(&instance, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
  }
  EXPECT_EQ(peer_.Block()->xnavExchange()->leg, &Fmc().XnavLeg);
  EXPECT_EQ(g_fmsGaugeHeader.size_x_mm, 300.0);
  EXPECT_EQ(g_xnavGaugeHeader.size_x_mm, 375.0);
}

// One way for the binding to fail: the case's name, how the peer is set up, and the exact text of
// the box it must cause.
struct BindFailure {
  const char* label;
  systems::PeerOptions options;
  const char* text;
};

class BindFailureTest : public ModuleLifeCycleTest,
                        public ::testing::WithParamInterface<BindFailure> {};

// Marks the peer's block, lets the start fail, and checks after the end that the marks are still
// there. ModuleDeinit must therefore not clear tables that a failed start did not fill.
TEST_P(BindFailureTest, OneBoxOneQuitAndNothingTouched) {
  InstallProclib();
  ASSERT_TRUE(peer_.Start(GetParam().options));
  SystemsBlock& block = *peer_.Block();
  // Values the module must leave as they are.
  *block.cduUpdateFlag() = 7;
  // A made-up address that is only compared and must not be dereferenced.
  block.fmcPointers()->rte1 = reinterpret_cast<RouteRecord*>(0x1234);
  block.xnavExchange()->exchangeWord = 9;
  std::snprintf(block.cduScreen()->cells[0][0].text, CDU_CELL_TEXT_SIZE, "KEEP");
  // Taken after the library is installed and the peer started, so a difference later can come only
  // from the module's start, run or end.
  const auto filesBefore = FilesUnder(root_);

  ModuleInit();
  ASSERT_EQ(host::MessageBoxes().size(), 1u);
  EXPECT_EQ(host::MessageBoxes()[0].text, GetParam().text);
  EXPECT_EQ(host::MessageBoxes()[0].caption, "Marovan Didededivod");
  EXPECT_EQ(host::QuitRequests().size(), 1u);
  EXPECT_EQ(host::LiveTimerCount(), 0u);
  EXPECT_EQ(host::HookCount(), 0u);
  EXPECT_EQ(Fmc().moduleActive, 0);
  EXPECT_EQ(Proclib(), nullptr);
  // Long enough for ten ticks of a 100 ms timer and two of a 500 ms one, so a timer started by
  // mistake would get its chance to disturb the marks.
  sim_.Advance(1000);

  ModuleDeinit();
  EXPECT_EQ(*block.cduUpdateFlag(), 7);
  EXPECT_EQ(block.fmcPointers()->rte1, reinterpret_cast<RouteRecord*>(0x1234));
  EXPECT_EQ(block.xnavExchange()->exchangeWord, 9);
  EXPECT_STREQ(block.cduScreen()->cells[0][0].text, "KEEP");
  EXPECT_EQ(FilesUnder(root_), filesBefore);
  EXPECT_EQ(host::MessageBoxes().size(), 1u);
  EXPECT_EQ(host::LiveTimerCount(), 0u);

  // The key services bind privately; a failure there shows its box only once.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PollKeyBinding(block.keyBindings(), 1), 0);
    EXPECT_EQ(MatchKeyBinding(block.keyBindings(), 1, 0, 'A'), 0);
  }
  // The six calls above may add one box at most to the one from the start, which gives the limit
  // of 2.
  EXPECT_LE(host::MessageBoxes().size(), 2u);
  for (const auto& box : host::MessageBoxes()) EXPECT_EQ(box.text, GetParam().text);
}

// Sets the four peer options by position: window, module registration, version, null block. The
// two arguments before and the one after the version are all bool, so swapping them still builds.
systems::PeerOptions With(bool window, bool module, int32_t version, bool nullBlock) {
  systems::PeerOptions o;
  o.createWindow = window;
  o.registerModule = module;
  o.version = version;
  o.answerNullBlock = nullBlock;
  return o;
}

// Compared character for character: this text ends with a full stop after the aircraft type, the
// version text below does not.
constexpr const char* kPanelFailure =
    "FMC: Panel Initialization Failure.\nReinstall Marovan Didededivod B767-300.";
constexpr const char* kVersionFailure =
    "FMC: Bad module version.\nReinstall Marovan Didededivod B767-300";

// Version 201 is the one case that must give the version text. The null block comes with version
// 202, as the other cases do, and must give the panel text. The labels become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindFailureTest,
    ::testing::Values(BindFailure{"NoWindow", With(false, true, 202, false), kPanelFailure},
                      BindFailure{"NoSystemsModule", With(true, false, 202, false), kPanelFailure},
                      BindFailure{"Version201", With(true, true, 201, false), kVersionFailure},
                      BindFailure{"NullBlock", With(true, true, 202, true), kPanelFailure}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
