/*
 * Combines the format checks with database lookups, form first, so a malformed text is refused as
 * invalid and is never searched for.
 */
#include "fmcore/route/entry_parsing/entry_verdict.h"

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/route/entry_parsing/entry_checks.h"

const char* EntryVerdictText(EntryVerdict verdict) {
  switch (verdict) {
    case ENTRY_INVALID: return "INVALID ENTRY";
    case ENTRY_NOT_IN_DATABASE: return "NOT IN DATABASE";
    // Any value outside the two refusals also lands here, so the result is never null.
    default: return "";
  }
}

EntryVerdict CheckIdentEntry(const NavDatabase& db, const char* text) {
  if (!IsIdentEntry(text)) return ENTRY_INVALID;
  return IsIdentInDatabase(db, text) ? ENTRY_ACCEPTED : ENTRY_NOT_IN_DATABASE;
}

EntryVerdict CheckAirportEntry(const NavDatabase& db, const char* text) {
  if (!IsIcaoCode(text)) return ENTRY_INVALID;
  return FindAirport(db, text) ? ENTRY_ACCEPTED : ENTRY_NOT_IN_DATABASE;
}
