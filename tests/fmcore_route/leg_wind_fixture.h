// LEGS WIND of the active RTE 1 (SEA, OLM, BTG), reached as the pilot does:
// LEGS 6R RTE DATA, then the leg's right key there.
#pragma once

#include <string>

#include "common/fmc/fmc_constants.h"
#include "fmcore/cdu/function_key_codes.h"
#include "legs_fixture.h"

class LegWindTest : public LegsTest {
 protected:
  void SetUp() override {
    LegsTest::SetUp();
    Lsk(6, true);  // RTE DATA
  }
  // RTE DATA's right key of line `row`.
  void OpenWindOfLine(int row) {
    Show(PAGE_RTE_DATA);
    Lsk(row, true);
  }
  // The message on the scratchpad; CLR held twice (the refused text comes
  // back, then goes).
  std::string Refusal() {
    const std::string message = Scratchpad();
    Clear();
    Clear();
    return message;
  }
  // The font of a cell as the page was last built.
  int32_t Font(int row, int column) {
    Cell(row, column);
    return screen_.cells[row][column].font;
  }
  // Legs appended to the flown route before any wind work (a longer route).
  void AppendLegs(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "WPT" + std::to_string(i + 4);
      AppendLeg(Rte(1), 45.5 - 0.1 * i, -122.6, 0.0f, name.c_str());
    }
    RecomputeLegGeometry(Rte(1), M().offsetPathDirty);
  }
  // "ddd/ss" of the leg's wind entry k, "-" without a speed.
  std::string WindOf(int leg, int k) {
    const LegWind& w = Leg(leg).winds[k];
    if (w.speed == WIND_SPEED_NONE) return "-";
    return std::to_string(w.direction) + "/" + std::to_string(w.speed);
  }
};
