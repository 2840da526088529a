/*
 * Plays the pilot and the main tick for the route tests: keys and characters reach the FMC module
 * through the CDU's own routines, and pages are read back as text. SetUp loads the sample world
 * and clears the routes, and the helpers then work on the one module Fmc() returns, so state
 * carries from key to key within a test. Lsk, Key, Cell and Row rebuild the page themselves; Type
 * does not.
 */
#include "route_fixture.h"

#include <cstring>

#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/key_dispatcher.h"
#include "fmcore/cdu/line_select_keys.h"
#include "fmcore/cdu/page_rebuild.h"
#include "fmcore/cdu/scratchpad_edit.h"
#include "fmcore/cdu/shown_page.h"
#include "fmcore/module/fmc_records.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/record_defaults.h"

void RouteTest::SetUp() {
  SimFolderTest::SetUp();
  LoadSampleWorld();
  LoadProcedures();
  FmcModule& m = Fmc();
  SetFmcStateDefaults(m.fmcState);
  SetPerfDefaults(m.perfAct);
  for (RouteRecord& route : m.routes) ClearRoute(route);
  m.fmcState.onGround = 1;
  m.cduScreen = &screen_;
}

void RouteTest::TearDown() {
  // The module points at screen_, which belongs to this fixture and dies with it, so the pointer
  // is dropped here.
  Fmc().cduScreen = nullptr;
  SimFolderTest::TearDown();
}

void RouteTest::Type(const std::string& text) {
  for (char c : text) AppendScratchpadChar(Fmc(), c);
}

void RouteTest::Lsk(int row, bool right) {
  RunLineSelectKey(Fmc(), row, right);
  RebuildCduPage(Fmc());
}

void RouteTest::Key(int32_t functionKey) {
  RunFunctionKey(Fmc(), functionKey);
  RebuildCduPage(Fmc());
}

void RouteTest::Tick() {
  UpdateModState(Fmc(), ShownPageOf(Fmc()));
  // Read after the watch, so a change the watch makes to pendingExec reaches the EXEC light in the
  // same tick.
  Fmc().keys.execLit = Fmc().fmcState.pendingExec != 0;
  RebuildCduPage(Fmc());
}

// The length is bounded at 24, so text that fills the field without a terminator still ends.
std::string RouteTest::Scratchpad() const { return std::string(Fmc().Scratchpad, strnlen(Fmc().Scratchpad, 24)); }

std::string RouteTest::Cell(int row, int column) {
  RebuildCduPage(Fmc());
  return sim::CduCellText(screen_.cells[row][column]);
}

std::string RouteTest::Row(int row) {
  RebuildCduPage(Fmc());
  return sim::CduRowText(screen_, row);
}

void RouteTest::EnterKseaKpdx16L(int n) {
  Show(PAGE_RTE);
  // Chosen before typing, because the line-select keys fill the route being shown.
  S().rteRouteShown = n;
  Type("KSEA");
  Lsk(1, false);
  Type("KPDX");
  Lsk(1, true);
  Type("16L");
  Lsk(2, false);
}

void RouteTest::BuildActiveRoute(int n) {
  EnterKseaKpdx16L(n);
  AppendLeg(Rte(n), 47.4354, -122.3097, 116.8f, "SEA");
  AppendLeg(Rte(n), 46.9714, -122.9024, 113.4f, "OLM");
  AppendLeg(Rte(n), 45.7477, -122.5922, 116.6f, "BTG");
  Lsk(6, true);
  Key(FK_EXEC);
}

std::vector<uint8_t> RouteImage(const RouteRecord& route) {
  const auto head = EncodeRouteRecord(route);
  std::vector<uint8_t> image(head.begin(), head.end());
  for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
    const auto bytes = EncodeRouteLeg(*leg);
    image.insert(image.end(), bytes.begin(), bytes.end());
  }
  return image;
}
