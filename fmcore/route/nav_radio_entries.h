// NAV RADIO entries: a VOR receiver tuned by ident, frequency or frequency and
// course, and the two PRESELECT texts. They change only the NavRadioRecord; the
// receivers follow it through the other modules.
#pragma once

#include <cstdint>

#include "common/fmc/nav_radio_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/nav_database_state.h"

enum NavRadioSide : int32_t { NAV_RADIO_LEFT = 0, NAV_RADIO_RIGHT = 1 };

// VOR L (side 0) or VOR R (side 1) line; an ident is looked up near the FMC
// position (sp.fmc).
EntryResult EnterNavRadioVor(NavRadioRecord& radio, const EntryScratchpad& sp, const NavDatabase& db, int32_t side);
EntryResult EnterNavRadioVorLeft(NavRadioRecord& radio, const EntryScratchpad& sp, const NavDatabase& db);
EntryResult EnterNavRadioVorRight(NavRadioRecord& radio, const EntryScratchpad& sp, const NavDatabase& db);
// PRESELECT line of the side: the text is kept as typed.
EntryResult EnterNavRadioPreselect(NavRadioRecord& radio, const EntryScratchpad& sp, int32_t side);
