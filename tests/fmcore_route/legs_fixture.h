// The LEGS page of RTE 1 on the sample world: KSEA-KPDX with SEA, OLM, BTG,
// active, keys through the CDU's own routines.
#pragma once

#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/cdu_page_ids.h"
#include "route_fixture.h"

class LegsTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    BuildActiveRoute(1);
    OpenLegs();
  }
  void OpenLegs() {
    Show(PAGE_LEGS);
    S().legsRouteShown = 1;
    S().legsPage = 1;
    RecomputeLegGeometry(Rte(1), M().offsetPathDirty);
  }
  void Enter(const std::string& text, int row, bool right = false) {
    Type(text);
    Lsk(row, right);
  }
  // Leg names from leg 1, a discontinuity as "----".
  std::string Names(int n = 1) {
    std::string names;
    for (const RouteLeg* leg = FirstLeg(Rte(n).legs); leg != nullptr; leg = leg->next) {
      if (!names.empty()) names += ' ';
      names += leg->discontinuity ? std::string("----") : std::string(leg->name, strnlen(leg->name, 8));
    }
    return names;
  }
  RouteLeg& Leg(int i, int n = 1) { return *FindLeg(Rte(n).legs, static_cast<int16_t>(i)); }
  // CLR held: the whole scratchpad goes.
  void Clear() { Key(FK_CLR_ALL); }
  // CLR on a message: the refused entry comes back.
  void Restore() { Key(FK_CLR); }
  // The message on the scratchpad, then CLR.
  std::string MessageThenClear() {
    const std::string message = Scratchpad();
    Clear();
    return message;
  }
};
