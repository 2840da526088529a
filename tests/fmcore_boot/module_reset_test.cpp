// The module state is the module's only state, and its two clears reach all of
// what they are meant to: with every part of the state away from its start
// value (each byte of it, and the parts that own memory holding some),
// ResetFmcModule gives back, byte for byte, what a freshly built module holds
// and frees what the state owned; ClearFmc clears exactly the parts it is
// documented to clear and leaves the others as they were.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/guidance/climb_run_memos.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/nav_database.h"
#include "fmcore/nav/procedures/airport_runway_list.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/win/host.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// A byte no start value of the state holds in every place; 0xA5 bytes make
// neither a null pointer nor a flag that is 0 or 1.
constexpr unsigned char kDirt = 0xA5;

// Keeps the compiler from dropping stores to memory that a placement new then
// builds on: the bytes are read through the pointer as far as it can tell.
void KeepStores(void* p) { asm volatile("" : : "r"(p) : "memory"); }

std::span<const std::byte> BytesOf(const FmcModule& m) { return std::as_bytes(std::span(&m, 1)); }

// The parts that hold objects of their own (strings, the climb memos' storage)
// are dirtied and compared by value, not byte by byte.
std::vector<std::span<const std::byte>> ValueParts(const FmcModule& m) {
  return {std::as_bytes(std::span(&m.refusedStateFiles, 1)), std::as_bytes(std::span(&m.cduPainter, 1)),
          std::as_bytes(std::span(&m.guidance.climbMemos, 1))};
}

// Which bytes of FmcModule hold the plain members: those on which two modules
// built over differently filled memory agree, and agree again when a fresh
// module is assigned over each after the filling. The padding the compiler put
// between members and at the end of a part differs; the parts held by value
// are left out.
std::vector<bool> PlainMemberBytes() {
  std::vector<bool> member(sizeof(FmcModule), true);
  const auto probe = std::make_unique<FmcModule>();
  for (const auto part : ValueParts(*probe)) {
    const size_t offset = static_cast<size_t>(part.data() - BytesOf(*probe).data());
    for (size_t i = 0; i < part.size(); ++i) member[offset + i] = false;
  }
  const std::vector<bool> plain = member;
  auto differing = [&](const std::byte* a, const std::byte* b) {
    for (size_t i = 0; i < sizeof(FmcModule); ++i)
      if (a[i] != b[i]) member[i] = false;
  };
  for (unsigned char fill : {0x00, 0x5A}) {
    auto a = std::make_unique<std::byte[]>(sizeof(FmcModule));
    auto b = std::make_unique<std::byte[]>(sizeof(FmcModule));
    std::memset(a.get(), fill, sizeof(FmcModule));
    std::memset(b.get(), 0xFF - fill, sizeof(FmcModule));
    KeepStores(a.get());
    KeepStores(b.get());
    FmcModule* x = new (a.get()) FmcModule;
    FmcModule* y = new (b.get()) FmcModule;
    differing(a.get(), b.get());
    for (size_t i = 0; i < sizeof(FmcModule); ++i) {
      if (!plain[i]) continue;
      a[i] = std::byte{fill};
      b[i] = std::byte(0xFF - fill);
    }
    KeepStores(a.get());
    KeepStores(b.get());
    *x = FmcModule{};
    *y = FmcModule{};
    differing(a.get(), b.get());
    std::destroy_at(x);
    std::destroy_at(y);
  }
  return member;
}

bool SameRefusedFiles(const FmcModule& a, const FmcModule& b) {
  return a.refusedStateFiles.defaultFile == b.refusedStateFiles.defaultFile &&
         a.refusedStateFiles.flightFile == b.refusedStateFiles.flightFile;
}

// The member bytes where two modules differ, as offsets into FmcModule (for
// the message; offsetof names the member).
std::string DifferingMemberBytes(const FmcModule& a, const FmcModule& b, const std::vector<bool>& member) {
  const auto x = BytesOf(a), y = BytesOf(b);
  std::ostringstream out;
  int shown = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!member[i] || x[i] == y[i]) continue;
    if (shown++ < 12) out << " +" << i;
  }
  if (shown > 12) out << " and " << shown - 12 << " more";
  return out.str();
}

class ModuleResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("fmcreset-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    const fs::path navFolder = root_ / "Marovan Didededivod" / "navdata";
    fs::create_directories(navFolder);
    for (const char* name : {"wpNavAPT.txt", "wpNavAID.txt", "wpNavFIX.txt"})
      fs::copy_file(avtest::SourceDir() / "data" / "navdata" / name, navFolder / name);
    host::SetSimRoot(root_);
    ResetFmcModule(Fmc());
  }
  void TearDown() override {
    ResetFmcModule(Fmc());
    fs::remove_all(root_);
  }

  // Every byte of every plain member dirtied; then the parts that own memory
  // given some (the navigation database loaded, the departure runways listed,
  // two legs in each of the six routes, the refused files named) and the
  // painter's fonts and pens made for a screen.
  void DirtyEveryPart(FmcModule& m) {
    auto* bytes = reinterpret_cast<unsigned char*>(&m);
    for (size_t i = 0; i < sizeof m; ++i)
      if (member_[i]) bytes[i] = kDirt;
    m.refusedStateFiles.defaultFile = "C:\\FS\\FMCSTATE.dat";
    m.refusedStateFiles.flightFile = "C:\\FS\\FLIGHTS\\KSEA.FMC";
    CreateCduFonts(m.cduPainter, 320, 280);
    CreateCduPens(m.cduPainter, 0);
    m.navDb = NavDatabase{};
    LoadNavAirports(m.navDb);
    HeldClimbMemos(m.guidance.climbMemos);
    m.pageLists = ProcedurePageLists{};
    int32_t count = 0;
    m.pageLists.departureRunwayList = ListAirportRunways(m.navDb, "KSEA", &count);
    for (RouteRecord& r : m.routes) {
      std::memset(&r, kDirt, sizeof r);
      r.legs = nullptr;
      r.legCount = 0;
      AppendLeg(r, 47.0, -122.0, 0.0f, "A");
      AppendLeg(r, 46.0, -122.5, 0.0f, "B");
    }
  }

  const std::vector<bool> member_ = PlainMemberBytes();
  fs::path root_;
};

TEST_F(ModuleResetTest, EveryPartReturnsToWhatAFreshModuleHolds) {
  FmcModule& m = Fmc();
  DirtyEveryPart(m);
  const auto fresh = std::make_unique<FmcModule>();
  ASSERT_NE(m.navDb.airportRunwayList, nullptr) << "the sample airports were loaded";
  ASSERT_NE(m.pageLists.departureRunwayList, nullptr) << "KSEA's runways were listed";
  ASSERT_NE(DifferingMemberBytes(m, *fresh, member_), "");
  ASSERT_FALSE(m.cduPainter == fresh->cduPainter);
  ASSERT_FALSE(SameRefusedFiles(m, *fresh));
  ASSERT_NE(m.guidance.climbMemos.Get(), nullptr);

  ResetFmcModule(m);

  EXPECT_EQ(DifferingMemberBytes(m, *fresh, member_), "") << "member bytes (offsets into FmcModule) left as they were";
  EXPECT_TRUE(m.cduPainter == fresh->cduPainter);
  EXPECT_TRUE(SameRefusedFiles(m, *fresh));
  EXPECT_EQ(m.guidance.climbMemos.Get(), nullptr) << "the climb memos freed";
}

// A part of the module: a member, or a field of one.
struct Part {
  const char* name;
  std::span<const std::byte> (*of)(const FmcModule& m);
};
#define PART(p) \
  Part { #p, [](const FmcModule& m) { return std::as_bytes(std::span(&m.p, 1)); } }

// The parts ClearFmc clears, as the documentation of the FMC's records names
// them (the alternates are checked on their own below).
const Part kClearedParts[] = {
    PART(routes),  // the six routes' records whole, their legs freed
    PART(perfAct),      PART(perfMod),     PART(fuelInputs), PART(identMatches),
    PART(fmcState),     PART(approachRef), PART(navRadio),   PART(holdPath),
    PART(fixInfo),      PART(stateWorkArea),
    // The defaults of the power-loss reset, and the clear's own additions.
    PART(PageId),       PART(fuelBurn.lastTime), PART(fixInfoShown), PART(keys.brightnessKnob),
    PART(xnavLegSaved.legNumber), PART(alternates.altnMode), PART(alternates.shownAltn),
};

// Parts ClearFmc does not name.
const Part kKeptParts[] = {
    PART(Scratchpad), PART(savedScratchpad), PART(mainTick), PART(guidance),
    PART(identTexts), PART(windTrack),       PART(block),    PART(keyQueue),
};

class ClearFmcTest : public ModuleResetTest {
 protected:
  // Whether the member bytes of a part are the same in both modules.
  bool Same(const Part& part, const FmcModule& a, const FmcModule& b) const {
    const auto x = part.of(a), y = part.of(b);
    const size_t offset = static_cast<size_t>(x.data() - BytesOf(a).data());
    for (size_t i = 0; i < x.size(); ++i)
      if (member_[offset + i] && x[i] != y[i]) return false;
    return true;
  }
  // The module's own records hold addresses within the module: made
  // comparable with another module's.
  static void ForgetOwnAddresses(FmcModule& m) {
    m.fmcState.navRadio = nullptr;
    m.fmcState.holdPath = nullptr;
  }
};

TEST_F(ClearFmcTest, ClearsThePartsItNamesAndLeavesTheRest) {
  constexpr double kLatDeg = 47.45, kLonDeg = -122.31;
  FmcModule& m = Fmc();
  DirtyEveryPart(m);
  const ClimbRunMemos* climbMemos = m.guidance.climbMemos.Get();
  const auto before = std::make_unique<FmcModule>(m);
  // What the clear makes of a freshly built module.
  const auto cleared = std::make_unique<FmcModule>();
  ClearFmc(*cleared, kLatDeg, kLonDeg);

  ClearFmc(m, kLatDeg, kLonDeg);

  EXPECT_EQ(m.fmcState.navRadio, &m.navRadio) << "pointed at this module's records again";
  EXPECT_EQ(m.fmcState.holdPath, &m.holdPath);
  EXPECT_EQ(m.fmcState.lastPosLat, kLatDeg);
  EXPECT_EQ(m.fmcState.lastPosLon, kLonDeg);
  EXPECT_TRUE(m.pageLists == cleared->pageLists) << "the procedure lists freed";
  const auto after = std::make_unique<FmcModule>(m);
  ForgetOwnAddresses(*after);
  ForgetOwnAddresses(*cleared);
  for (const Part& part : kClearedParts) EXPECT_TRUE(Same(part, *after, *cleared)) << part.name << " cleared";
  for (const Part& part : kKeptParts) EXPECT_TRUE(Same(part, m, *before)) << part.name << " kept";
  EXPECT_TRUE(m.navDb == before->navDb) << "navigation database kept";
  EXPECT_TRUE(m.cduPainter == before->cduPainter) << "painter kept";
  EXPECT_TRUE(SameRefusedFiles(m, *before)) << "refused files kept";
  EXPECT_EQ(m.guidance.climbMemos.Get(), climbMemos) << "climb memos kept";
  // Each alternate initialised: its defaults set, its airport, position and
  // pilot entry kept.
  for (int i = 0; i < ALTN_COUNT; ++i) {
    const AltnRecord& r = m.alternates.altn[i];
    const AltnRecord& old = before->alternates.altn[i];
    SCOPED_TRACE("alternate " + std::to_string(i + 1));
    EXPECT_EQ(r.speed, 400.0f);
    EXPECT_EQ(r.startLeg.legNumber, 0);
    EXPECT_EQ(r.startLeg.name[0], '\0');
    EXPECT_EQ(r.eta, -1.0f);
    EXPECT_EQ(r.altitude, -9999.0f);
    EXPECT_EQ(r.enteredFlags, 0u);
    EXPECT_EQ(r.speedMode, 0);
    EXPECT_EQ(r.windSpeed, -1);
    EXPECT_EQ(r.altOatTemperature, -2000);
    EXPECT_EQ(std::memcmp(r.icao, old.icao, sizeof r.icao), 0);
    EXPECT_EQ(std::memcmp(&r.lat, &old.lat, sizeof r.lat), 0);
    EXPECT_EQ(std::memcmp(&r.lon, &old.lon, sizeof r.lon), 0);
    EXPECT_EQ(r.pilotEntered, old.pilotEntered);
  }
}

}  // namespace
