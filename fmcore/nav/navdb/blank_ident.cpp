/*
 * Rejects blank idents before lookups, reading at most chars characters.
 */
#include "fmcore/nav/navdb/blank_ident.h"

bool IsBlankIdent(const char* ident, size_t chars) {
  if (ident == nullptr) return true;
  for (size_t i = 0; i < chars && ident[i] != '\0'; ++i)
    if (ident[i] != ' ') return false;
  return true;
}
