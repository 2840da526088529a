// Writing cells of the CDU screen buffer and the CDU green.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmcore/cdu/cdu_screen_cells.h"

namespace {

TEST(ScreenCellsTest, TextIsCutTo39AndZeroFilled) {
  CduScreenBuffer screen{};
  std::memset(&screen.cells[3][2], 0xAB, sizeof(CduCell));
  const std::string long45(45, 'X');
  SetCell(&screen, long45.c_str(), 2, 3, 0x1200, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  const CduCell& cell = screen.cells[3][2];
  EXPECT_EQ(std::string(cell.text), std::string(39, 'X'));
  EXPECT_EQ(cell.text[39], 0);
  EXPECT_EQ(cell.colour, 0x1200u);
  EXPECT_EQ(cell.font, CDU_FONT_SMALL);
  EXPECT_EQ(cell.align, CDU_ALIGN_RIGHT);

  SetCell(&screen, "AB", 2, 3, 0, CDU_FONT_LARGE, 0);
  for (int i = 2; i < CDU_CELL_TEXT_SIZE; ++i) EXPECT_EQ(cell.text[i], 0) << i;
}

TEST(ScreenCellsTest, OutsideTheScreenWritesNothing) {
  CduScreenBuffer screen{};
  const CduScreenBuffer before = screen;
  for (auto [c, r] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 14}, {100000, 100000}})
    SetCell(&screen, "X", c, r, 0, 0, 0);
  SetCell(nullptr, "X", 0, 0, 0, 0, 0);
  EXPECT_EQ(std::memcmp(&screen, &before, sizeof screen), 0);
}

TEST(ScreenCellsTest, ClearingKeepsTheTwoWordsAfterTheCells) {
  CduScreenBuffer screen{};
  int32_t flag = 0;
  screen.keyboardModeFlag = &flag;
  screen.activeWindow = reinterpret_cast<HWND>(0x1234);
  SetCell(&screen, "MENU", 2, 0, 1, 0, 6);
  ClearCduCells(&screen);
  EXPECT_EQ(screen.cells[0][2].text[0], 0);
  EXPECT_EQ(screen.keyboardModeFlag, &flag);
  EXPECT_EQ(screen.activeWindow, reinterpret_cast<HWND>(0x1234));
}

TEST(ScreenCellsTest, GreenFollowsBrightnessWithinItsByte) {
  const struct {
    double brightness;
    uint32_t colour;
  } cases[] = {{32, 0xFF00}, {5, 39u << 8}, {16, 127u << 8}, {0, 0}, {40, 0xFF00}, {-3, 0}, {1000, 0xFF00}};
  for (const auto& c : cases) EXPECT_EQ(CduGreen(c.brightness), c.colour) << c.brightness;
}

}  // namespace
