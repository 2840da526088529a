// The texts and warning colours of the main form's weight labels after a
// recalculation, so the window only copies them into its labels.
#pragma once

#include <string>

#include "setupdesk/core/load_state.h"

namespace setupdesk {

struct LabelText {
  std::string text;
  bool warning = false;  // shown in the warning colour
};

struct FormLabels {
  LabelText dow, paxCrew, maxAllow, maxFuel, zfw, gross, mac, proposedFuel;
  // lbl_ZoneA, lbl_ZoneB, lbl_ZoneE, lbl_ZoneC, lbl_ZoneD: zone counts in the
  // passenger view (E empty), the weights of holds 1 to 5 in the cargo view.
  LabelText zoneA, zoneB, zoneE, zoneC, zoneD;
};

FormLabels BuildFormLabels(const LoadState& s);

}  // namespace setupdesk
