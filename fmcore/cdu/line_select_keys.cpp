/*
 * Hands a line-select press to the current page's handler, dropping bad rows and, while a message
 * shows, rows 1-5 beyond the page's keysUnderMessage limit.
 */
#include "fmcore/cdu/line_select_keys.h"

#include "fmcore/cdu/page_table.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

bool PassesMessageGuard(const CduPageRules& rules, int row) { return row == 6 || row <= rules.keysUnderMessage; }

}  // namespace

void RunLineSelectKey(FmcModule& m, int row, bool right) {
  if (row < 1 || row > 6) return;
  const CduPage& page = CduPageFor(m.PageId);
  if (m.fmcState.messageShown && !PassesMessageGuard(page.rules, row)) return;
  if (page.onLineSelect) page.onLineSelect(m, row, right);
}
