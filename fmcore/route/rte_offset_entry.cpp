/*
 * Reads the OFFSET entry and stores it as one signed number, left positive and right negative. An
 * empty scratchpad copies the present offset down, while DELETE or a zero clears it. Every refusal
 * comes before StartRouteModification, so a refused entry changes neither the route nor its
 * backup.
 */
#include "fmcore/route/rte_offset_entry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/lateral_offset.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

EntryResult EnterRteOffset(FmcModule& m, int n) {
  FmcStateRecord& s = m.fmcState;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (s.messageShown) return EntryResult::Stay();  // the scratchpad holds a message, not an entry
  RouteRecord& route = NumberedRoute(m.routes, n);
  const std::string t(sp.View());
  if (t.empty()) {
    if (route.offset == 0) return EntryResult::Stay();
    char text[8];
    // An offset of -8 is shown as "R08"; the remainder keeps the number to two digits.
    std::snprintf(text, sizeof text, route.offset > 0 ? "L%2.2d" : "R%2.2d", std::abs(route.offset) % 100);
    return EntryResult::CopiedDown(text, sizeof text - 1);
  }
  const bool none = t == "DELETE" || t == "0" || t == "L0" || t == "R0";
  const bool sideAndDigits = t.size() == 3 && (t[0] == 'L' || t[0] == 'R') &&
                             std::isdigit(static_cast<unsigned char>(t[1])) &&
                             std::isdigit(static_cast<unsigned char>(t[2]));
  if (!none && !sideAndDigits) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // An offset with nothing ahead to fly it on is refused, not taken and dropped.
  const bool nonZero = sideAndDigits && (t[1] != '0' || t[2] != '0');
  if (nonZero && !OffsetCanBeFlownFrom(route)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // Runs before route.offset is written, so that the backup can be taken from the route as it was.
  StartRouteModification(route, m.Route(ROUTE_MOD_BACKUP), s);
  if (none) {
    route.offset = 0;
  } else {
    const int value = (t[1] - '0') * 10 + (t[2] - '0');
    // "R15" gives 15 and is stored as -15, "L08" as 8.
    route.offset = t[0] == 'R' ? -value : value;
    ComputeOffsetPath(route, nullptr, s.fmcLat, s.fmcLon, s.courseToActive);
  }
  return EntryResult::Accepted();
}
