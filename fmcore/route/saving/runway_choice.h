// The runways a saved SID or STAR serves: a list whose first entry is "<All>"
// and whose others are the airport's runway designators; `selected` marks the
// chosen entries. The CHOOSE SID RWYS and CHOOSE STAR RWYS pages keep it in
// sidList and starList.
#pragma once

#include <cstdint>
#include <string>

#include "common/procedures/proclib_interface.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/state/fmc_module_state.h"

// The library keeps at most this many characters of a runway text.
inline constexpr size_t kRunwayTextChars = PROCLIB_TEXT_BYTES - 1;

// "<All>" (selected) then the airport's runway designators (first 3 characters)
// in ascending byte order. *count := the entries, "<All>" included. Null, count
// 0, for an airport without runway records. Designates the first runway entry.
ProcedureListNode* BuildRunwayChoiceList(const NavDatabase& db, const char* airport, int32_t* count);

// "All" for no list or a list whose "<All>" is selected; otherwise the selected
// designators in list order joined by ",", cut only between whole designators so
// that it stays within kRunwayTextChars.
std::string RunwayChoiceText(ProcedureListNode* list);

// Row 1-5 of CHOOSE SID RWYS (sidList, depPage) or CHOOSE STAR RWYS (starList,
// arrPage): flips a runway, or selects "<All>" alone. arrRightCount counts the
// selected entries; a choice left empty selects "<All>" again.
EntryResult ToggleSidRunwayChoice(FmcModule& m, int32_t row);
EntryResult ToggleStarRunwayChoice(FmcModule& m, int32_t row);
