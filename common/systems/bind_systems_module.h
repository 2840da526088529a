// Binding a gauge module to the systems module: find the simulator's main
// window, check that the systems module is loaded, ask its interface version and
// copy its block of record pointers.
#pragma once

#include <cstdint>

struct SystemsBlock;

// Fills *block with the systems module's block. Returns 1 on success. On any
// failure (window or module missing, no block, version below minVersion) the
// block is left all null, one error box is shown (its text begins with
// textPrefix, "" for none) and the simulator is asked to quit; returns 0.
int32_t BindSystemsModule(SystemsBlock* block, int32_t minVersion, const char* textPrefix);

// Error texts of a failed binding (without the caller's prefix).
extern const char* const SYSTEMS_BIND_FAILURE_TEXT;
extern const char* const SYSTEMS_VERSION_FAILURE_TEXT;
extern const char* const SYSTEMS_BIND_CAPTION;
