// The two probes of the aircraft's panel and model files at start.
#pragma once

#include "setupdesk/core/load_state.h"

namespace setupdesk {

class FileStore;

// panelResolution: 0 without a value, 1 for a "512" VC panel, else 2.
void ReadPanelResolution(LoadState& s, FileStore& store);
// modelChoice by the model name; an unknown name leaves it.
void ReadModelChoice(LoadState& s, FileStore& store);

}  // namespace setupdesk
