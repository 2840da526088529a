#include "route_fixture.h"

#include <cstring>

#include "common/fmc/route_leg_codec.h"
#include "common/fmc/route_record_codec.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/key_dispatcher.h"
#include "fmcore/cdu/line_select_keys.h"
#include "fmcore/cdu/page_rebuild.h"
#include "fmcore/cdu/scratchpad_edit.h"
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
  Fmc().cduScreen = nullptr;
  SimFolderTest::TearDown();
}

void RouteTest::Type(const std::string& text) {
  for (char c : text) AppendScratchpadChar(Fmc(), c);
}

void RouteTest::Lsk(int row, bool right) {
  RunLineSelectKey(row, right);
  RebuildCduPage();
}

void RouteTest::Key(int32_t functionKey) {
  RunFunctionKey(functionKey);
  RebuildCduPage();
}

void RouteTest::Tick() {
  UpdateModState(Fmc());
  Fmc().keys.execLit = Fmc().fmcState.pendingExec != 0;
  RebuildCduPage();
}

std::string RouteTest::Scratchpad() const { return std::string(Fmc().Scratchpad, strnlen(Fmc().Scratchpad, 24)); }

std::string RouteTest::Cell(int row, int column) {
  RebuildCduPage();
  const CduCell& cell = screen_.cells[row][column];
  std::string s(cell.text, strnlen(cell.text, sizeof cell.text));
  const auto first = s.empty() ? 0 : static_cast<uint8_t>(s[0]);
  if (first >= CDU_BOXES_LATLON && first <= CDU_BOXES) s = std::string(static_cast<size_t>(cell.align), '#');
  return s;
}

std::string RouteTest::Row(int row) {
  std::string text;
  for (int c = 0; c < CDU_COLUMNS; ++c) {
    const std::string s = Cell(row, c);
    if (s.empty()) continue;
    if (!text.empty()) text += " | ";
    text += s;
  }
  return text;
}

void RouteTest::BuildActiveRoute(int n) {
  Show(PAGE_RTE);
  S().rteRouteShown = n;
  Type("KSEA");
  Lsk(1, false);
  Type("KPDX");
  Lsk(1, true);
  Type("16L");
  Lsk(2, false);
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
