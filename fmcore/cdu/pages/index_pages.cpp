/*
 * Draws three menu-like pages straight into the module's screen cells and moves between pages by
 * setting the page id. The functions take no module: they reach the shared one through Fmc(), so
 * builders and key handlers work on the same state. Some keys also prepare state for the page they
 * open, and do so along with the change of page id.
 */
#include "fmcore/cdu/pages/index_pages.h"

#include <cstring>

#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/ident_texts.h"

namespace {

// Adds the shared screen and the current colour to every cell, so the builders pass only text,
// place, font and alignment.
void Put(const char* text, int column, int row, int32_t font, int32_t align) {
  SetCell(Fmc().cduScreen, text, column, row, CurrentCduColour(), font, align);
}

// A record text that may fill its array without a terminator.
template <size_t N>
void PutField(const char (&field)[N], int column, int row, int32_t align) {
  // One byte more than the field, all zero, so the copy ends in a terminator even when the field
  // is full: eight characters in an array of eight leave text[8] as zero.
  char text[N + 1] = {};
  std::memcpy(text, field, strnlen(field, N));
  Put(text, column, row, CDU_FONT_LARGE, align);
}

}  // namespace

void BuildInitRefIndexPage() {
  Put("INIT/REF INDEX", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  Put(" < IDENT", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  Put("NAV DATA > ", 4, 2, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  Put(" < POS", 0, 4, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  Put(" < PERF", 0, 6, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  Put(" < TAKEOFF", 0, 8, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  Put(" < APPROACH", 0, 10, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}

void BuildIdentPage() {
  const FmcStateRecord& s = Fmc().fmcState;
  const IdentTexts& t = Fmc().identTexts;
  // Right-aligned in the centre cell: the title ends at the middle of the screen.
  Put("IDENT", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  Put("  MODEL", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  Put("ENGINES  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  PutField(s.modelName, 0, 2, CDU_ALIGN_LEFT);
  PutField(s.engineName, 4, 2, CDU_ALIGN_RIGHT);
  Put("  NAV DATA", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  PutField(t.navData, 0, 4, CDU_ALIGN_LEFT);
  Put("  OP PROGRAM", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  PutField(t.opProgram, 0, 8, CDU_ALIGN_LEFT);
  Put("CO DATA  ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  PutField(t.coData, 4, 10, CDU_ALIGN_RIGHT);
  Put(" < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  Put("POS INIT > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void BuildMenuPage() {
  Put("MENU", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  Put(" < FMC", 0, 2, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  Put("<ACT>", 2, 2, CDU_FONT_LARGE, CDU_ALIGN_CENTER);
  Put("SAVE ROUTE > ", 4, 10, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  Put("DEL PROC > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

void OnInitRefIndexLineSelect(int row, bool right) {
  FmcModule& m = Fmc();
  // The right side has a single key, 1R for the navigation data. Other right keys return without
  // falling into the left side's switch.
  if (right) {
    if (row == 1) m.PageId = PAGE_REF_NAV_DATA;
    return;
  }
  switch (row) {
    case 1: m.PageId = PAGE_IDENT; break;
    case 2:
      // POS is opened at its first sub-page, whichever one was shown before.
      m.fmcState.posPage = 1;
      m.PageId = PAGE_POS;
      break;
    case 3: m.PageId = PAGE_PERF_INIT; break;
    case 4: m.PageId = PAGE_TAKEOFF_REF; break;
    case 5: m.PageId = PAGE_APPROACH_REF; break;
    default: break;
  }
}

void OnIdentLineSelect(int row, bool right) {
  // Only the bottom row has prompts on this page.
  if (row != 6) return;
  Fmc().PageId = right ? PAGE_POS : PAGE_INIT_REF_INDEX;
}

void OnMenuLineSelect(int row, bool right) {
  FmcModule& m = Fmc();
  FmcStateRecord& s = m.fmcState;
  if (!right) {
    if (row == 1) m.PageId = PAGE_IDENT;
    return;
  }
  if (row == 5) {
    // Starts the save page at its first sub-page.
    s.saveRoutePage = 1;
    m.PageId = PAGE_SAVE_ROUTE;
  } else if (row == 6) {
    // Selection, name and pending save are reset before the page opens, so nothing left by earlier
    // use carries over into it.
    s.arrRightCount = 0;  // the DELETE PROCEDURE selection
    // Clears the whole array rather than the first character, so no old characters remain behind a
    // shorter name.
    std::memset(s.rte1SaveName, 0, sizeof s.rte1SaveName);
    s.pendingSave = 0;
    m.PageId = PAGE_DELETE_PROCEDURE;
  }
}
