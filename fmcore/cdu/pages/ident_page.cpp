/*
 * Lays fixed labels and five stored texts out on the page and answers the two bottom keys.
 * Building only reads the module, and a key press changes nothing but the page id.
 */
#include "fmcore/cdu/pages/ident_page.h"

#include "fmcore/cdu/page_writer.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/ident_texts.h"

void BuildIdentPage(const FmcModule& m, const PageWriter& w) {
  const FmcStateRecord& s = m.fmcState;
  const IdentTexts& t = m.identTexts;
  // Right-aligned in the centre cell: the title ends at the middle of the screen.
  w.Put("IDENT", 2, 0, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  w.Put("  MODEL", 0, 1, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.Put("ENGINES  ", 4, 1, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.PutField(s.modelName, 0, 2, CDU_ALIGN_LEFT);
  w.PutField(s.engineName, 4, 2, CDU_ALIGN_RIGHT);
  w.Put("  NAV DATA", 0, 3, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.PutField(t.navData, 0, 4, CDU_ALIGN_LEFT);
  w.Put("  OP PROGRAM", 0, 7, CDU_FONT_SMALL, CDU_ALIGN_LEFT);
  w.PutField(t.opProgram, 0, 8, CDU_ALIGN_LEFT);
  w.Put("CO DATA  ", 4, 9, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
  w.PutField(t.coData, 4, 10, CDU_ALIGN_RIGHT);
  w.Put(" < INDEX", 0, 12, CDU_FONT_LARGE, CDU_ALIGN_LEFT);
  w.Put("POS INIT > ", 4, 12, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
}

// Rows 1 to 5 have no action on either side. The POS key here leaves posPage as it stands, where
// the same jump from INIT/REF INDEX sets it to 1 first.
void OnIdentLineSelect(FmcModule& m, int row, bool right) {
  if (row != 6) return;
  m.PageId = right ? PAGE_POS : PAGE_INIT_REF_INDEX;
}
