// The FMC code on the sample world and its procedures, with a screen to build
// pages into. Keys go through the CDU's own routines: characters by the
// character rule, line-select and function keys by their actions, and a tick runs
// the modification watch before the keys as the main tick does.
#pragma once

#include <string>
#include <vector>

#include "common/fmc/route_record.h"
#include "common/systems/cdu_screen_buffer.h"
#include "fmcore/state/fmc_module_state.h"
#include "procs_fixture.h"
#include "simhost/cdu_screen_text.h"

class RouteTest : public procstest::SimFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  FmcModule& M() { return Fmc(); }
  FmcStateRecord& S() { return Fmc().fmcState; }
  RouteRecord& Rte(int n) { return Fmc().Route(n == 2 ? ROUTE_RTE2 : ROUTE_RTE1); }

  void Show(int32_t pageId) { Fmc().PageId = pageId; }
  // Each character by the key pad's character rule.
  void Type(const std::string& text);
  // Line-select key then the page's rebuild.
  void Lsk(int row, bool right);
  void Key(int32_t functionKey);
  // The modification watch and a rebuild, as one main tick and page tick.
  void Tick();
  std::string Scratchpad() const;
  std::string Cell(int row, int column);
  // A row's non-empty cells joined by " | "; boxes as '#' per box.
  std::string Row(int row);

  // Origin KSEA, destination KPDX and runway 16L typed on RTE page 1 of route n.
  void EnterKseaKpdx16L(int n = 1);
  // Those, the legs SEA OLM BTG, then ACTIVATE and EXEC.
  void BuildActiveRoute(int n = 1);

  CduScreenBuffer screen_{};
};

// The 792-byte image of the route and the 448-byte images of its legs.
std::vector<uint8_t> RouteImage(const RouteRecord& route);
