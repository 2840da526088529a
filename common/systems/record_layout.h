// Layout checks for the records of the systems block: the checks shared with
// the FMC's records, plus minimum sizes and pointer tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fmc/record_layout.h"

#ifndef AV_ASSERT_MIN_SIZE
#define AV_ASSERT_MIN_SIZE(Type, size) \
  static_assert(sizeof(Type) >= (size), #Type " is smaller than " #size " bytes")
#endif

// Pointer tables: field n is pointer n on every build.
#ifndef AV_ASSERT_POINTER_SLOT
#define AV_ASSERT_POINTER_SLOT(Type, field, slot)                    \
  static_assert(offsetof(Type, field) == (slot) * sizeof(void*), \
                #Type "." #field " is not pointer " #slot)
#endif
