// The navigation radios as the main tick keeps them each tick, in this order.
#pragma once

// Tuned idents, the tuning states from the autoflight record and the arrival
// ILS auto-tune.
void UpdateRadioTuning();
// Auto-tuned VOR frequencies, courses and idents from the nearby stations.
void TrackTunedStations();
// ADF and manually tuned VOR frequencies and courses from the radio panel.
void UpdateNavRadioFromPanel();
