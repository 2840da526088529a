// Idents that name no record. Blank lines and lines cut short in the navigation
// data files still become records, with empty or blank codes; a lookup by an
// empty ident must not land on them.
#pragma once

#include <cstddef>

// True when the ident is null, or empty or all blanks within the first `chars`
// characters that a lookup compares.
bool IsBlankIdent(const char* ident, size_t chars);
