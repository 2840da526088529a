// The screen rows as scenarios print and check them: 24 columns laid out by
// cell and alignment.
#include <gtest/gtest.h>

#include <cstring>

#include "common/systems/cdu_screen_buffer.h"
#include "host/sim/cdu_commands.h"

namespace {

void Put(CduScreenBuffer& s, int row, int column, const char* text, int32_t align) {
  CduCell& cell = s.cells[row][column];
  std::strncpy(cell.text, text, sizeof cell.text - 1);
  cell.align = align;
}

TEST(ScreenLayoutTest, CellsByPositionAndAlignment) {
  CduScreenBuffer s{};
  Put(s, 0, 2, "MENU", CDU_ALIGN_CENTER);
  Put(s, 1, 2, "IDENT", CDU_ALIGN_RIGHT);
  Put(s, 2, 0, " < FMC", CDU_ALIGN_RIGHT);  // cell 0 is always left
  Put(s, 2, 4, "NAV DATA > ", CDU_ALIGN_LEFT);  // cell 4 is always right
  Put(s, 3, 1, "AB", CDU_ALIGN_QUARTER_CENTER);
  Put(s, 3, 3, "CD", CDU_ALIGN_LEFT);
  Put(s, 4, 0, "\x7F", 4);
  Put(s, 4, 4, "\x7E", 3);
  Put(s, 5, 2, "\x7F", 5);  // boxes only at the edges
  const struct {
    int row;
    const char* text;
  } rows[] = {{0, "          MENU"},
              {1, "       IDENT"},
              {2, " < FMC       NAV DATA >"},
              {3, "        AB        CD"},
              {4, "####               ###.#"},
              {5, ""},
              {13, ""}};
  for (const auto& r : rows) EXPECT_EQ(sim::CduScreenRow(s, r.row), r.text) << "row " << r.row;
  EXPECT_EQ(sim::CduScreenRow(s, 14), "");
}

TEST(ScreenLayoutTest, LongTextIsClippedToTheScreen) {
  CduScreenBuffer s{};
  Put(s, 6, 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", CDU_ALIGN_RIGHT);
  EXPECT_EQ(sim::CduScreenRow(s, 6), "MNOPQRSTUVWXYZ0123456789");
}

}  // namespace
