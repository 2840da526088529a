/*
 * Builds a running CDU for the tests and works it as a pilot would. The constructor lays out a
 * simulator folder, starts the systems peer, loads the module and opens both gauges; the
 * destructor takes this down again. Key methods build on one another: Enter uses Type and Press,
 * and Press is a Click followed by a tick. What the module shows is read back through the peer's
 * shared block.
 */
#include "cdu_harness.h"

#include <gtest/gtest.h>

#include "common/sim/sim_tokens.h"
#include "host/sim/sim_root.h"
#include "host/win/host.h"
#include "simhost/cdu_commands.h"
#include "simhost/cdu_screen_text.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

// Setup failures are recorded with EXPECT because gtest's ASSERT macros return from the function,
// which a constructor does not allow.
CduHarness::CduHarness(CduWorld world) {
  if (world == CduWorld::kSample) {
    std::string layoutError;
    EXPECT_TRUE(sim::LayOutSimRoot(root_, avtest::SourceDir() / "data", avtest::ModuleDir(), &layoutError))
        << layoutError;
  } else {
    fs::create_directories(root_.NavFolder());
    fs::copy_file(avtest::SourceDir() / "data" / "fmc_ident.txt", root_.NavFolder() / "fmc_ident.txt");
  }
  root_.MakeCurrent();
  EXPECT_TRUE(peer_.Start());
  std::string error;
  EXPECT_NE(sim_.LoadModule(avtest::ModuleDir() / "fmcore.so", &error), nullptr) << error;
  // The block keeps a pointer to the harness's own record, so values a test writes through
  // AirData() are seen there without copying.
  Block().systems()->airData = &airData_;
  sim_.SetPanelWindowVisible(51, true);
  sim_.SetToken(simtoken::kOnGround.id, 1);
  SetPosition(47.45, -122.31);
  EXPECT_NE(sim_.OpenGauge("fmcore", "CDU", "CDU", "", sim::CanvasKind::kRecording, &error), nullptr) << error;
  EXPECT_NE(sim_.OpenGauge("fmcore", "Keyboard", "KEYPAD", "", sim::CanvasKind::kRecording, &error), nullptr)
      << error;
  Tick();
}

CduHarness::~CduHarness() {
  // The gauges close before their module is unloaded, and the peer that owns the shared block
  // stops last.
  sim_.CloseGauge("CDU");
  sim_.CloseGauge("KEYPAD");
  sim_.UnloadModule("fmcore");
  peer_.Stop();
}

void CduHarness::SetPosition(double lat, double lon) {
  sim_.SetToken(simtoken::kLatitude.id, lat * 111130.40236);
  // West longitudes are moved into the 0 to 360 range before scaling: -122.31 becomes 237.69.
  sim_.SetToken(simtoken::kLongitude.id, (lon < 0 ? lon + 360.0 : lon) * 781874922259.2);
}

void CduHarness::LoadFuel() {
  SetToken(simtoken::kFuelTank1, 6000);
  SetToken(simtoken::kFuelTank3, 2000);
  SetToken(simtoken::kFuelTank2, 2000);
  SetToken(simtoken::kFuelDensity, 10);
}

void CduHarness::Click(const std::string& key) {
  auto point = sim::CduKeypadPoint(key);
  // A failed ASSERT leaves only Click; Press still ticks and the calling test goes on.
  ASSERT_TRUE(point) << "no key " << key;
  ASSERT_TRUE(sim_.Click("KEYPAD", point->first, point->second)) << "no rectangle under " << key;
}

void CduHarness::Press(const std::string& key) {
  Click(key);
  Tick();
}

// Any character other than a space or a minus is used as the key's name itself, so one without a
// key fails in Click.
void CduHarness::Type(const std::string& text) {
  // The key pad's +/- key gives "-" after a character.
  for (char c : text) Press(c == ' ' ? "SP" : c == '-' ? "+/-" : std::string(1, c));
}

void CduHarness::Enter(const std::string& text, const std::string& lineSelectKey) {
  Type(text);
  Press(lineSelectKey);
}

// Needs CduWorld::kSample, since the other world has no company routes.
void CduHarness::ActivateCompanyRoute(const std::string& name) {
  Press("RTE");
  Enter(name, "3R");
  Press("6R");
  Press("EXEC");
}

void CduHarness::EnterPerfInit(const std::string& grossWeight, const std::string& reserves,
                               const std::string& costIndex, const std::string& cruiseAltitude) {
  Press("INIT_REF");
  Enter(grossWeight, "1L");
  Enter(reserves, "4L");
  Enter(costIndex, "2R");
  Enter(cruiseAltitude, "1R");
}

void CduHarness::ClickScreen() {
  ASSERT_TRUE(sim_.Click("CDU", 10, 10));
  Tick();
}

std::string CduHarness::Cell(int r, int c) { return sim::CduCellText(Block().cduScreen()->cells[r][c]); }

std::string CduHarness::Row(int r) { return sim::CduRowText(*Block().cduScreen(), r); }

std::string CduHarness::Screen() {
  std::string all;
  for (int r = 0; r < CDU_ROWS; ++r) all += std::to_string(r) + ": " + Row(r) + "\n";
  return all;
}
