// The systems module's key assignment services as the gauge modules call them.
// Each call binds a private copy of the systems block on first use (minimum
// version 202) and returns 0 while that copy has no services record.
#pragma once

#include <cstdint>

// Non-zero once per press of the key assigned to the KeyBindingTable entry.
int32_t PollKeyBinding(void* entry, int32_t one);
// Non-zero when the keystroke (KeyModifierBits, virtual key) is the entry's assignment.
int32_t MatchKeyBinding(void* entry, int32_t one, int32_t modifiers, int32_t vk);

// Prefix of the error texts should a private binding fail ("FMC: " in fmcore,
// "" elsewhere). At most 15 characters are kept.
void SetSystemsTextPrefix(const char* prefix);

// Forget the private bindings (module end; tests).
void ResetKeyBindingCalls();
