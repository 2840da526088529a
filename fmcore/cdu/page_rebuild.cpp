#include "fmcore/cdu/page_rebuild.h"

#include "common/fmc/fixed_text.h"
#include "fmcore/cdu/cdu_painter.h"
#include "fmcore/cdu/cdu_screen_cells.h"
#include "fmcore/cdu/entry_results.h"
#include "fmcore/cdu/page_table.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/route/waypoint_select/waypoint_selection.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"

void RebuildCduPage(FmcModule& m) {
  // SELECT DESIRED WAYPOINT builds its list on its first rebuild, and a single
  // candidate completes the entry at once: the page that follows is drawn.
  if (m.PageId == PAGE_SELECT_WPT) ApplyEntryResult(m, PrepareSelectWaypointList(m));
  CduScreenBuffer* screen = m.cduScreen;
  if (!screen) return;
  ClearCduCells(screen);
  const PageWriter w{screen, CurrentCduColour(m.cduPainter)};
  if (m.keys.keyboardMode == 1) w.Put(" KA", 0, 0, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  const CduPage& page = CduPageFor(m.PageId);
  if (page.load) page.load(m);
  if (page.build) page.build(m, w);
  // A scratchpad restored from a file may lack its terminator: at most 24 characters.
  char scratchpad[SCRATCHPAD_SIZE] = {};
  fixedtext::Copy(scratchpad, m.Scratchpad, SCRATCHPAD_SIZE - 1);
  w.Put(scratchpad, 0, CDU_SCRATCHPAD_ROW, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
}
