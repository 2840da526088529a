// The navigation radios as the main tick keeps them each tick, in this order.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/route_record.h"
#include "common/systems/nav_radio_panel_record.h"
#include "fmcore/nav/tuning_sources.h"

// Tuned idents, the tuning states from the autoflight record and the arrival
// ILS auto-tune (flown: the route flown, null when none).
void UpdateRadioTuning(NavRadioRecord& radio, const TuningSources& sources, const FmcStateRecord& state,
                       const RouteRecord* flown);
// Auto-tuned VOR frequencies, courses and idents from the nearby stations.
void TrackTunedStations(NavRadioRecord& radio, const TuningSources& sources);
// ADF (from the simulator's ADF frequency value and its extension) and manually
// tuned VOR frequencies and courses from the radio panel (either record null
// while not bound).
void UpdateNavRadioFromPanel(NavRadioRecord& radio, const NavRadioPanelRecord* panel, const SystemsRecord* systems,
                             uint32_t adfFrequencyBcd, uint32_t adfExtension);
