// What an entry that names a database item earns: accepted, or the scratchpad
// message to post. The refused values are the CDU's message ids, so a caller
// passes them straight to EntryResult::Refused. Every other check of this folder
// answers 0/1, and its callers post "INVALID ENTRY" for a 0.
#pragma once

#include <cstdint>

#include "fmcore/state/nav_database_state.h"

enum EntryVerdict : int32_t {
  ENTRY_ACCEPTED = -1,
  ENTRY_INVALID = 0,          // "INVALID ENTRY"
  ENTRY_NOT_IN_DATABASE = 1,  // "NOT IN DATABASE"
};

// The message text of a refused verdict; "" for ENTRY_ACCEPTED.
const char* EntryVerdictText(EntryVerdict verdict);

// An ident (1-5 letters or digits) that names a navaid, an airport or a fix.
EntryVerdict CheckIdentEntry(const NavDatabase& db, const char* text);
// An ICAO code of an airport in the database.
EntryVerdict CheckAirportEntry(const NavDatabase& db, const char* text);
