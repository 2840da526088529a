// RTE 1 KSEA-KPDX on the sample world shown on the RTE VIA/TO pages, with keys
// through the CDU's own routines, and the legs read back by name.
#pragma once

#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/cdu/page_data.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"

class ViaToTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    // The FMC position at KSEA, which SELECT DESIRED WAYPOINT measures from.
    S().fmcLat = 47.45;
    S().fmcLon = -122.31;
    Show(PAGE_RTE);
    S().rteRouteShown = 1;
    Type("KSEA");
    Lsk(1, false);
    Type("KPDX");
    Lsk(1, true);
    OpenViaTo();
  }
  void OpenViaTo(int page = 1) {
    Show(PAGE_RTE_VIA_TO);
    S().rtePage = page;
  }
  // The tick between two keys lets go of what belongs to a page no longer
  // shown (the SELECT DESIRED WAYPOINT list among them).
  void Between() { ReleasePageData(M()); }
  void Via(const std::string& text, int row) {
    Between();
    Type(text);
    Lsk(row, false);
  }
  void To(const std::string& text, int row) {
    Between();
    Type(text);
    Lsk(row, true);
  }
  // Leg names from leg 1: a discontinuity "----", an airway-join leg "<VIA>@NAME".
  std::string Names(int n = 1) {
    std::string names;
    for (const RouteLeg* leg = FirstLeg(Rte(n).legs); leg != nullptr; leg = leg->next) {
      if (!names.empty()) names += ' ';
      const std::string name(leg->name, strnlen(leg->name, 8));
      if (leg->discontinuity) names += "----";
      else if (leg->legKind == LEG_AIRWAY_JOIN) names += std::string(leg->via, strnlen(leg->via, 16)) + "@" + name;
      else names += name;
    }
    return names;
  }
  RouteLeg& Leg(int i, int n = 1) { return *FindLeg(Rte(n).legs, static_cast<int16_t>(i)); }
  // The message on the scratchpad, then CLR held twice: the message ends, then
  // the entry it gave back goes.
  std::string MessageThenClear() {
    const std::string message = Scratchpad();
    Key(FK_CLR_ALL);
    Key(FK_CLR_ALL);
    return message;
  }
  // RTE 1 given runway 16L and made active by ACTIVATE and EXEC.
  void Activate() {
    Show(PAGE_RTE);
    Type("16L");
    Lsk(2, false);
    Lsk(6, true);
    Key(FK_EXEC);
    OpenViaTo();
  }
};
